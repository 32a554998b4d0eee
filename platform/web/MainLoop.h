#pragma once
// The page's frame loop: called at the display's rate (requestAnimationFrame), it reads the
// gamepads and steps the player's controls and the director by exactly 1/60 s for every 1/60 s
// that passed (at most four steps a call, so a
// stalled tab does not race to catch up), nothing while the game is in the background. With a
// frame limit (tests) it stops stepping after that many frames.
namespace web {

void startMainLoop(long frameLimit);
// Frames stepped since the start.
long framesStepped();

} // namespace web
