#pragma once
// What the dialogs of this folder share beyond the screen skeleton: the dim shade they are
// drawn on, the way they find the game layer, the game-volume controls of the pause and
// settings dialogs, and the interstitial request by language.
#include <string>

#include "Layers/LayerSkeleton.h"
#include "engine/Layer.h"

class GamePlayLayer;

namespace DialogLinks {

// The translucent black behind every dialog (alpha out of 255).
constexpr engine::Color4B kShade{0, 0, 0, 100};

// Sets `layer` up as a colour layer of the visible size with `colour`.
bool initShade(engine::LayerColor* layer, const engine::Color4B& colour = kShade);

// The game layer a dialog works on: the child with tag 1 of the dialog's parent, else of the
// running scene; null over a screen without a game.
GamePlayLayer* gameLayerBeside(const engine::Node* dialog);

// Asks for an interstitial with a percentage chance, from the advertising network of the
// session's language.
void requestInterstitial(int percent);

// A check box button `name` of the layout showing "checkboxOn.png" or "checkboxOff.png".
void showCheckbox(const layers::ScreenLayout& layout, const char* name, bool on);

// The shoot-button switch of the pause and settings dialogs: "btnLineBtnUse" shows the
// profile's setting; its caption and description come from the string table and the shoot
// button's picture moves to the right of the caption.
void setUpShootSwitch(const layers::ScreenLayout& layout);
// Inverts the profile's shoot-button setting, shows it and saves the profile; the new value.
bool toggleShootSwitch(const layers::ScreenLayout& layout);

// The music and effect sliders: each shows the whole part of its stored position.
void setUpVolumeSliders(const layers::ScreenLayout& layout);
// The slider's new position, sent through the volume curve to the audio device and stored in
// the profile, which is saved at once when the position changed.
void applyMusicSlider(engine::Ref* slider);
void applySoundSlider(engine::Ref* slider);

// Centres each line of a multi-line bitmap-font label under the others.
void centreLines(const layers::ScreenLayout& layout, const char* name);

// "text" with its first "%d" replaced by `value` (a table text used as a format, read without
// printf so a stray conversion in the table cannot misread memory).
std::string formatNumber(const std::string& text, int value);

}  // namespace DialogLinks
