#pragma once
// The page's input, mapped as on the desktop: the left mouse button and one finger of a touch
// screen are the finger; Escape, Backspace and the browser's Back key are the Back key, as is
// the browser's history back while the game runs (the page keeps one history entry of its own
// for it); F1 and the context-menu key are the Menu key.
namespace web {

void listenToInput();
// The game ended (Back in the main menu): the page's own history entry is given up, so the
// browser's next Back leaves the page.
void gameEnded();

} // namespace web
