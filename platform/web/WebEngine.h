#pragma once
// Prepares the engine for the page and launches the game: resource roots in the packed files,
// the writable directory on IndexedDB, codecs, the software render device showing its frames
// in the canvas, Web Audio, then the game's application object, which runs the splash.
#include "PageSettings.h"

namespace web {

// False (with a log line) when the game cannot start.
bool launchGame(const PageSettings& settings);
// The page changed size: the frame takes it, and the screens' laid-out area is shown as large as
// fits, as a resized desktop window shows it.
void resizeFrame(int width, int height);

} // namespace web
