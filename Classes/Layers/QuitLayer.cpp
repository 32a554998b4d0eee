/*
 * Asks whether to leave the game or stay, over a half-transparent black shade. Both answers act
 * only when the touch has ended: one ends the director, the other just removes the dialog.
 */
#include "Layers/QuitLayer.h"

#include "Layers/DialogLinks.h"
#include "engine/Director.h"

using engine::ui::TouchEventType;

QuitLayer* QuitLayer::create() {
    auto* layer = new QuitLayer();
    return engine::finishCreate(layer, layer->init());
}

bool QuitLayer::init() {
    if (!initWithColor(engine::Color4B(0, 0, 0, 100), 0, 0)) return false;
    sheets_.load({{"winlose", true}, {layers::languageSheet("other"), true}});
    sheets_.purgeOnRelease(true);
    // A layout that fails to load makes init() fail, and with it create().
    if (!layout_.load(this, "quitlayer.ExportJson", true)) return false;
    layout_.centreRoot();
    layout_.bind(this, {{"btnQuit", &QuitLayer::QuitCallback}, {"btnStay", &QuitLayer::StayCallback}});
    layout_.fillTexts({{"blQuit", "FontNameBtn1", "Quit"},
                       {"blStay", "FontNameBtn1", "QuitStay"},
                       {"blQuestion", "FontName", "QuitQuestion"}});
    // Has to follow fillTexts(), since the lines to centre are those of the question just set.
    DialogLinks::centreLines(layout_, "blQuestion");
    layout_.popIn();
    return true;
}

void QuitLayer::QuitCallback(engine::Ref* sender, TouchEventType type) {
    if (!layers::isTouchEnded(type)) return;
    layers::playClick(sender);
    engine::Director::getInstance()->end();
}

void QuitLayer::StayCallback(engine::Ref* sender, TouchEventType type) {
    if (!layers::isTouchEnded(type)) return;
    layers::playClick(sender);
    // Last step, because removal may destroy the dialog.
    removeFromParent();
}
