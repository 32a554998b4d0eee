#pragma once
// The page's input, mapped as on the desktop: the left mouse button and one finger of a touch
// screen are the finger; the pointer moving with no button held hovers and the wheel scrolls;
// keys go to the player's controls (Game/PlayerControls.h: Escape, Backspace and the browser's
// Back key are the Back key, F1 and the context-menu key the Menu key, the others aim, fire,
// swap, pause and use props), as does the browser's history back while the game runs (the page
// keeps one history entry of its own for it).
#include "Game/PlayerControls.h"

namespace web {

void listenToInput();
// What keys, the wheel, hovering and gamepads (PageGamepads.h) drive; the frame loop steps it.
PlayerControls& controls();
// The game ended (quit from the main menu): the page's own history entry is given up, so the
// browser's next Back leaves the page, and the page says how to play again.
void gameEnded();

} // namespace web
