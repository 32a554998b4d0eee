/*
 * Shows the dialog that offers to resume the endless game or begin a new one. Both buttons end in
 * startEndless, which leaves the choice in the session and replaces the running scene;
 * GamePlayLayer::init then reads that choice.
 */
#include "Layers/ContinueLayer.h"

#include "Common/SceneTags.h"
#include "Common/VariableCell.h"
#include "Game/GamePlayLayer.h"
#include "Layers/DialogLinks.h"
#include "Recommend/RecommendIcon.h"
#include "engine/Director.h"

using engine::ui::TouchEventType;

ContinueLayer* ContinueLayer::create() {
    auto* layer = new ContinueLayer();
    return engine::finishCreate(layer, layer->init());
}

bool ContinueLayer::init() {
    if (!initWithColor(engine::Color4B(0, 0, 0, 100), 0, 0)) return false;
    // The language sheet holds the dialog's title ribbon.
    sheets_.load({{"winlose", true}, {layers::languageSheet("other"), true}});
    sheets_.purgeOnRelease(true);
    layout_.load(this, "continueLayer.ExportJson", true);
    layout_.centreRoot();
    layout_.bind(this, {{"btnContinue", &ContinueLayer::ContinueGameCallback}, {"btnRestart", &ContinueLayer::NewGameCallback}});
    layout_.fillTexts({{"blRestart", "FontNameBtn1", "NewGame"},
                       {"blContinue", "FontNameBtn1", "ContinueGame"},
                       {"blContent", "FontName", "NewGameConfirm"}});
    DialogLinks::centreLines(layout_, "blContent"); // its two lines centred, as the other dialogs' texts
    layout_.popIn();
    return true;
}

void ContinueLayer::startEndless(engine::Ref* sender, bool resume) {
    layers::playClick(sender);
    // Must come before GamePlayLayer::scene(), which runs the layer's init and reads the flag
    // there; set afterwards, the previous choice would decide.
    VariableCell::sharedBank()->setIsContinue(resume);
    RecommendIcon::shared()->removeDisplay(layers::runningSceneChild(SceneTags::kTagMainMenu));
    // If the game scene cannot be made, the current scene stays.
    if (engine::Scene* game = GamePlayLayer::scene()) engine::Director::getInstance()->replaceScene(game);
}

// A touch reports several phases; acting on the end alone starts the game once per tap.
void ContinueLayer::ContinueGameCallback(engine::Ref* sender, TouchEventType type) {
    if (layers::isTouchEnded(type)) startEndless(sender, true);
}

void ContinueLayer::NewGameCallback(engine::Ref* sender, TouchEventType type) {
    if (layers::isTouchEnded(type)) startEndless(sender, false);
}
