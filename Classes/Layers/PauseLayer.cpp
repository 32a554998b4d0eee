/*
 * Holds the director paused for the lifetime of the dialog and offers the ways out of it. Resume,
 * restart and menu share closing_, so the first of them to run shuts out the others. The shoot
 * switch and the sliders act at once and leave the dialog open. Destruction saves the profile and
 * lets the director run again, whichever way the dialog ended.
 */
#include "Layers/PauseLayer.h"

#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "Game/GamePlayLayer.h"
#include "Layers/DialogLinks.h"
#include "Layers/MainMenu.h"
#include "engine/Director.h"

using engine::ui::TouchEventType;

namespace {
constexpr int kInterstitialShare = 10;
}

PauseLayer* PauseLayer::create() {
    auto* layer = new PauseLayer();
    return engine::finishCreate(layer, layer->init());
}

// The pause belongs to the constructor and the resume to the destructor, so they stay paired even
// when init fails and the layer is destroyed without being shown.
PauseLayer::PauseLayer() { engine::Director::getInstance()->pause(); }

PauseLayer::~PauseLayer() {
    VariableBank::sharedBank()->saveInfoToFile();
    engine::Director::getInstance()->resume();
}

bool PauseLayer::init() {
    if (!DialogLinks::initShade(this)) return false;
    sheets_.load({{"winlose"}, {layers::languageSheet("other")}});
    sheets_.purgeOnRelease(true);
    if (!layout_.load(this, "pauselayer.ExportJson", true)) return false;
    layout_.centreRoot();
    layout_.bind<PauseLayer>(this, {{"btnMenu", &PauseLayer::MenuCallback},
                                    {"btnPlay", &PauseLayer::PlayCallback},
                                    {"btnRetry", &PauseLayer::RePlayCallback},
                                    {"btnLineBtnUse", &PauseLayer::UseShootBtnCallback}});
    DialogLinks::setUpShootSwitch(layout_);
    DialogLinks::setUpVolumeSliders(layout_);
    // The listeners are attached after the sliders have been set up, so values placed during
    // set-up are not handled as changes by the player.
    if (auto* music = layout_.find<engine::ui::Slider>("sldMusic"))
        music->addEventListenerSlider([this](engine::Ref* s, engine::ui::SliderEventType t) { musicSliderCallback(s, t); });
    if (auto* sound = layout_.find<engine::ui::Slider>("sldSound"))
        sound->addEventListenerSlider([this](engine::Ref* s, engine::ui::SliderEventType t) { soundSliderCallback(s, t); });
    DialogLinks::requestInterstitial(kInterstitialShare);
    return true;
}

void PauseLayer::PlayCallback(engine::Ref* sender, TouchEventType type) {
    if (!layers::isTouchEnded(type) || closing_) return;
    closing_ = true;
    layers::playClick(sender);
    // With no game layer beside the dialog there is nothing to resume, but the dialog still
    // closes.
    if (GamePlayLayer* game = DialogLinks::gameLayerBeside(this)) game->enterGame();
    removeFromParentAndCleanup(true);
}

void PauseLayer::RePlayCallback(engine::Ref* sender, TouchEventType type) {
    if (!layers::isTouchEnded(type) || closing_) return;
    closing_ = true;
    layers::playClick(sender);
    if (GamePlayLayer* game = DialogLinks::gameLayerBeside(this)) {
        // The session's mode picks the restart: endless mode starts over with StartEndless, any
        // other mode replays through StartLevel.
        if (VariableCell::sharedBank()->getCurrentGameMode() == GameModeEndless)
            game->StartEndless();
        else
            game->StartLevel();
        // Play is entered after the restart, so it resumes on the new board rather than the old
        // one.
        game->enterGame();
    }
    removeFromParentAndCleanup(true);
}

void PauseLayer::MenuCallback(engine::Ref* sender, TouchEventType type) {
    if (!layers::isTouchEnded(type) || closing_) return;
    closing_ = true;
    layers::playClick(sender);
    // The game is saved while its layer is still in the scene, because the replacement below
    // discards it. The dialog is not removed by hand: it goes with the old scene, and its
    // destructor then resumes the director.
    if (GamePlayLayer* game = DialogLinks::gameLayerBeside(this)) game->saveData();
    engine::Director::getInstance()->replaceScene(MainMenu::scene());
}

void PauseLayer::UseShootBtnCallback(engine::Ref* sender, TouchEventType type) {
    if (!layers::isTouchEnded(type)) return;
    layers::playClick(sender);
    const bool on = DialogLinks::toggleShootSwitch(layout_);
    VariableCell* session = VariableCell::sharedBank();
    // The switch in the layout has already been flipped here; without the aim line, the session
    // setting and the game's button are left as they are.
    if (!session->getIsEnableAimLine()) return;
    session->setIsUseShootButton(on);
    if (GamePlayLayer* game = DialogLinks::gameLayerBeside(this)) {
        if (on)
            game->ShowShootButton();
        else
            game->HideShootButton();
    }
}

void PauseLayer::musicSliderCallback(engine::Ref* sender, engine::ui::SliderEventType type) {
    if (type == engine::ui::SliderEventType::PercentChanged) DialogLinks::applyMusicSlider(sender);
}

void PauseLayer::soundSliderCallback(engine::Ref* sender, engine::ui::SliderEventType type) {
    if (type == engine::ui::SliderEventType::PercentChanged) DialogLinks::applySoundSlider(sender);
}
