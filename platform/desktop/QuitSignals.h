#pragma once
// SIGINT and SIGTERM ask the program to end like a closed window: the frame loop sees the
// request, the game goes to the background (a game in progress is saved) and the program
// exits cleanly.
namespace desktop {

// Replaces the handlers of both signals (SDL's included) with one that only sets a flag.
void installQuitSignals();
// True once either signal arrived since installQuitSignals().
bool quitSignalled();

} // namespace desktop
