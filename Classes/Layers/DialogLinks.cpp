/*
 * Helpers that tie the dialogs' widgets to the profile in VariableBank, to the audio device and to
 * the game layer. Set-up functions copy the profile's values into the widgets; the toggle and
 * slider functions carry a change back and save the profile straight away. Widgets are looked up
 * by name and skipped when a layout lacks them, so dialogs with different layouts can share the
 * code.
 */
#include "Layers/DialogLinks.h"

#include "BriagePlatform.h"
#include "Common/CommonFunction.h"
#include "Common/LocalizedString.h"
#include "Common/SceneTags.h"
#include "Common/VariableBank.h"
#include "Game/GamePlayLayer.h"
#include "engine/AudioDevice.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"

namespace DialogLinks {
namespace {

// -1 marks a sender that is not a slider, so the callers can tell it from a real position of 0.
int sliderPercent(engine::Ref* sender) {
    auto* slider = dynamic_cast<engine::ui::Slider*>(sender);
    return slider ? slider->getPercent() : -1;
}

// A volume is saved as soon as it changes: the profile is read again from its files when the
// app comes back from the background, and a value kept only in memory would be lost then.
void storeVolume(float stored, void (VariableBank::*set)(float), int percent) {
    // A slider event that leaves the whole percentage unchanged returns before the save, which
    // spares a file write.
    const float value = static_cast<float>(percent);
    if (stored == value) return;
    VariableBank* bank = VariableBank::sharedBank();
    (bank->*set)(value);
    bank->saveInfoToFile();
}

}  // namespace

void showCheckbox(const layers::ScreenLayout& layout, const char* name, bool on) {
    if (auto* box = layout.find<engine::ui::Button>(name)) {
        const char* frame = on ? "checkboxOn.png" : "checkboxOff.png";
        box->loadTextures(frame, frame, "", engine::ui::TextureSource::Frame);
    }
}

bool initShade(engine::LayerColor* layer, const engine::Color4B& colour) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    return layer->initWithColor(colour, visible.width, visible.height);
}

// Looks beside the dialog first, so the dialog works on the game in its own parent; a dialog not
// yet added to a parent goes straight to the running game.
GamePlayLayer* gameLayerBeside(const engine::Node* dialog) {
    if (dialog && dialog->getParent())
        if (auto* game = dynamic_cast<GamePlayLayer*>(dialog->getParent()->getChildByTag(SceneTags::kTagGamePlayLayer)))
            return game;
    return GamePlayLayer::running();
}

void requestInterstitial(int percent) {
    if (layers::isChineseSession())
        BriagePlatform::addMogoInterintitialAd(percent);
    else
        BriagePlatform::addInterintitialAd(percent);
}

void setUpShootSwitch(const layers::ScreenLayout& layout) {
    showCheckbox(layout, "btnLineBtnUse", VariableBank::sharedBank()->getIsUseShootButtonByDefault());
    layout.fillTexts({{"blUseLine", "FontName", "UseShootButton"}, {"blUseContent", "FontName", "UseShootButtonDes"}});
    // Measured after fillTexts, because the caption's width depends on the session's language: a
    // caption at x 100 and 200 wide puts the picture at 320.
    auto* caption = layout.find<engine::ui::LabelBMFont>("blUseLine");
    auto* aim = layout.find<engine::ui::ImageView>("imgAim");
    if (caption && aim)
        aim->setPosition(engine::Point(caption->getPositionX() + caption->getSize().width + 20, aim->getPositionY()));
}

// The value is saved here, so a dialog calling this needs no save of its own.
bool toggleShootSwitch(const layers::ScreenLayout& layout) {
    VariableBank* bank = VariableBank::sharedBank();
    const bool on = !bank->getIsUseShootButtonByDefault();
    bank->setIsUseShootButtonByDefault(on);
    showCheckbox(layout, "btnLineBtnUse", on);
    bank->saveInfoToFile();
    return on;
}

void setUpVolumeSliders(const layers::ScreenLayout& layout) {
    VariableBank* bank = VariableBank::sharedBank();
    if (auto* music = layout.find<engine::ui::Slider>("sldMusic")) music->setPercent(static_cast<int>(bank->getMusicVolume()));
    if (auto* sound = layout.find<engine::ui::Slider>("sldSound")) sound->setPercent(static_cast<int>(bank->getEffectVolume()));
}

void applyMusicSlider(engine::Ref* slider) {
    const int percent = sliderPercent(slider);
    if (percent < 0) return;
    // The device gets the position after the volume curve, while the profile keeps the raw
    // position; storing the curved value would make the slider come back somewhere else when the
    // dialog is opened again.
    engine::Audio::device().setBackgroundMusicVolume(CommonFunction::getSoundPercent(percent));
    storeVolume(VariableBank::sharedBank()->getMusicVolume(), &VariableBank::setMusicVolume, percent);
}

// Same path as the music slider, but for the effects volume and its own profile value.
void applySoundSlider(engine::Ref* slider) {
    const int percent = sliderPercent(slider);
    if (percent < 0) return;
    engine::Audio::device().setEffectsVolume(CommonFunction::getSoundPercent(percent));
    storeVolume(VariableBank::sharedBank()->getEffectVolume(), &VariableBank::setEffectVolume, percent);
}

void centreLines(const layers::ScreenLayout& layout, const char* name) {
    // The alignment is set on the label's inner renderer, which may be null, hence the second
    // check.
    if (auto* label = layout.find<engine::ui::LabelBMFont>(name))
        if (engine::LabelBMFont* text = label->getRenderer()) text->setAlignment(engine::TextAlignment::Center);
}

// "Day %d" with 9 gives "Day 9"; a text without "%d" comes back unchanged, and a second "%d" stays
// as it is.
std::string formatNumber(const std::string& text, int value) {
    const std::size_t at = text.find("%d");
    if (at == std::string::npos) return text;
    return text.substr(0, at) + std::to_string(value) + text.substr(at + 2);
}

}  // namespace DialogLinks
