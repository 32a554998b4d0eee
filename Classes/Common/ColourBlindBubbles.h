#pragma once
// The colour-blind bubbles: the player's choice, kept in the user-default store beside the
// profile (a profile saved before the choice existed reads as "off"), and its effect: the
// generated resources' colour-blind folder, which holds the bubble sheet with a symbol on each
// colour, searched before every other folder. Main thread only.
#include <string>
#include <vector>

namespace ColourBlindBubbles {

constexpr const char* kUserDefaultKey = "ColourBlindBubbles";
// Under each resource root: where the colour-blind copy of "bubbles.plist" and its texture lie.
constexpr const char* kSearchPath = "colourblind/packer";

// The stored choice.
bool isOn();
// `paths` with the colour-blind folder first when the choice is on, and nowhere when it is off.
void placeSearchPath(std::vector<std::string>& paths);
// Stores the choice (flushed at once), changes the search paths and reloads the bubble sheet,
// so every bubble created from now on has the chosen look.
void set(bool on);

} // namespace ColourBlindBubbles
