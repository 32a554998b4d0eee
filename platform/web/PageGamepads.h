#pragma once
// The browser's gamepads (those with the standard button layout), read once a frame: a button
// going down or up is pressed or released on the player's controls, the left stick's
// horizontal axis turns the aim. A gamepad that goes away releases everything it held.
#include "Game/PlayerControls.h"

namespace web {

void pollGamepads(PlayerControls& controls);

} // namespace web
