#pragma once
// Prepares the engine for a run of the program: resource roots, writable directory, codecs,
// texture-archive key, the SDL render device (window or offscreen), audio, resolution.
#include <string>

#include "CommandLine.h"

namespace desktop {

// False, with `error` set, when the run cannot start (a bad directory, no video).
bool setUpEngine(const Options& options, std::string& error);
// Stops every scene, the device and audio.
void tearDownEngine();

} // namespace desktop
