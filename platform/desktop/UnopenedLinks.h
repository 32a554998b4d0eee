#pragma once
// A link, the store page or the contact mail that the desktop could not open is shown to the
// player instead: the game's notice with the address, copied to the clipboard when the
// desktop's clipboard takes it.

namespace desktop {

// From now on every unopened address opens the notice on the main thread.
void showUnopenedLinksInTheGame();

} // namespace desktop
