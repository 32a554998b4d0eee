#pragma once
// Prepares the engine for the page and launches the game: resource roots in the packed files,
// the writable directory on IndexedDB, codecs, the software render device showing its frames
// in the canvas, Web Audio, then the game's application object, which runs the splash.
#include "PageSettings.h"

namespace web {

// False (with a log line) when the game cannot start.
bool launchGame(const PageSettings& settings);
// The page changed size: a frame of the new size, the fit policy for it, every picture
// uploaded again to the new device.
void resizeFrame(int width, int height);

} // namespace web
