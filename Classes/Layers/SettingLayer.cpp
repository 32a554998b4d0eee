/*
 * Runs the settings dialog: the shoot-button switch, the colour-blind switch, the two volume
 * sliders, and the ways to rating, mail and help. The shoot switch and the sliders work through
 * DialogLinks, while the colour-blind setting is held by ColourBlindBubbles and redrawn from
 * there. Rating and help open as further dialogs on the running scene, leaving this one in place.
 * The profile is saved when the dialog is destroyed, not at each change.
 */
#include "Layers/SettingLayer.h"

#include "BriagePlatform.h"
#include "Common/ColourBlindBubbles.h"
#include "Common/SceneTags.h"
#include "Common/VariableBank.h"
#include "Layers/DialogLinks.h"
#include "Layers/HelpLayer.h"
#include "Layers/RateLayer.h"

using engine::ui::TouchEventType;

SettingLayer* SettingLayer::create() {
    auto* layer = new SettingLayer();
    return engine::finishCreate(layer, layer->init());
}

// Runs however the dialog goes, whether by its close button or together with its scene, so the
// profile is written in either case.
SettingLayer::~SettingLayer() { VariableBank::sharedBank()->saveInfoToFile(); }

bool SettingLayer::init() {
    if (!DialogLinks::initShade(this)) return false;
    sheets_.load({{"winlose"}, {layers::languageSheet("other")}});
    sheets_.purgeOnRelease(true);
    if (!layout_.load(this, "settinglayer.ExportJson", true)) return false;
    layout_.centreRoot();
    layout_.bind<SettingLayer>(this, {{"btnClose", &SettingLayer::CloseCallback},
                                      {"btnRate", &SettingLayer::menuRateCallback},
                                      {"btnMail", &SettingLayer::menuMailCallback},
                                      {"btnHelp", &SettingLayer::HelpCallback},
                                      {"btnLineBtnUse", &SettingLayer::UseShootBtnCallback},
                                      {"btnColourBlind", &SettingLayer::ColourBlindCallback}});
    // The layout contains this button, but the dialog binds no handler to it and keeps it hidden.
    if (auto* wechat = layout_.find<engine::ui::Button>("btnWechat")) wechat->setVisible(false);
    DialogLinks::setUpShootSwitch(layout_);
    DialogLinks::setUpVolumeSliders(layout_);
    layout_.fillTexts({{"blColourBlind", "FontName", "ColourBlindBubbles"}});
    // Shows the stored state at once, using the same method that runs after each toggle.
    showColourBlindSwitch();
    // The listeners are attached after the sliders have been set up, so setting their starting
    // values cannot reach these handlers. The lambdas capture this, so they must not outlive the
    // layer.
    if (auto* music = layout_.find<engine::ui::Slider>("sldMusic"))
        music->addEventListenerSlider([this](engine::Ref* s, engine::ui::SliderEventType t) { musicSliderCallback(s, t); });
    if (auto* sound = layout_.find<engine::ui::Slider>("sldSound"))
        sound->addEventListenerSlider([this](engine::Ref* s, engine::ui::SliderEventType t) { soundSliderCallback(s, t); });
    return true;
}

void SettingLayer::CloseCallback(engine::Ref* sender, TouchEventType type) {
    if (!layers::isTouchEnded(type)) return;
    layers::playClick(sender);
    // Nothing may touch the layer after this call, as it may be the one that destroys it and so
    // triggers the save.
    removeFromParentAndCleanup(true);
}

// A player already marked as rated goes straight to the store page; anyone else gets the plain
// prompt, which pays no coins.
void SettingLayer::menuRateCallback(engine::Ref* sender, TouchEventType type) {
    if (!layers::isTouchEnded(type)) return;
    layers::playClick(sender);
    if (VariableBank::sharedBank()->getIsRated()) {
        BriagePlatform::rateUs();
        return;
    }
    if (layers::runningSceneChild(SceneTags::kTagRateLayer)) return; // one prompt at a time
    layers::addToRunningScene(RateLayer::create(RatingEnterTypeMenu), SceneTags::kZDialog, SceneTags::kTagRateLayer);
}

void SettingLayer::menuMailCallback(engine::Ref* sender, TouchEventType type) {
    if (!layers::isTouchEnded(type)) return;
    layers::playClick(sender);
    BriagePlatform::sendContactMail();
}

void SettingLayer::HelpCallback(engine::Ref* sender, TouchEventType type) {
    if (!layers::isTouchEnded(type)) return;
    layers::playClick(sender);
    // One help dialog at a time, found by its tag in the running scene.
    if (layers::runningSceneChild(SceneTags::kTagHelpLayer)) return;
    layers::addToRunningScene(HelpLayer::create(), SceneTags::kZDialog, SceneTags::kTagHelpLayer);
}

// The layout is handed over so that the switch on screen can change along with the setting.
void SettingLayer::UseShootBtnCallback(engine::Ref* sender, TouchEventType type) {
    if (!layers::isTouchEnded(type)) return;
    layers::playClick(sender);
    DialogLinks::toggleShootSwitch(layout_);
}

void SettingLayer::ColourBlindCallback(engine::Ref* sender, TouchEventType type) {
    if (!layers::isTouchEnded(type)) return;
    layers::playClick(sender);
    // The new state has to be set before the redraw, because showColourBlindSwitch() reads it back
    // through isOn().
    ColourBlindBubbles::set(!ColourBlindBubbles::isOn());
    showColourBlindSwitch();
}

// Called from init() and after each toggle. The sample's frame name is the same in both states, so
// it has to be loaded again each time to show the current look.
void SettingLayer::showColourBlindSwitch() {
    DialogLinks::showCheckbox(layout_, "btnColourBlind", ColourBlindBubbles::isOn());
    // A bubble of the chosen look beside the caption (with its symbol when the switch is on).
    if (auto* sample = layout_.find<engine::ui::ImageView>("imgColourBlind"))
        sample->loadTexture("bubbles_1.png", engine::ui::TextureSource::Frame);
}

// Other slider events are ignored; the sender is passed on as the slider to read.
void SettingLayer::musicSliderCallback(engine::Ref* sender, engine::ui::SliderEventType type) {
    if (type == engine::ui::SliderEventType::PercentChanged) DialogLinks::applyMusicSlider(sender);
}

void SettingLayer::soundSliderCallback(engine::Ref* sender, engine::ui::SliderEventType type) {
    if (type == engine::ui::SliderEventType::PercentChanged) DialogLinks::applySoundSlider(sender);
}
