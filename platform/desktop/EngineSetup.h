#pragma once
// Prepares the engine for a run of the program: resource roots, writable directory, codecs,
// texture-archive key, the SDL render device (window or offscreen), audio, resolution.
#include <string>

#include "CommandLine.h"

namespace desktop {

// False, with `error` set, when the run cannot start (a bad directory, no video).
bool setUpEngine(const Options& options, std::string& error);
// A new render device like the first one, for a device that was reset (its GL context lost):
// installed, then every engine resource rebuilt and every texture reloaded. False when no new
// device could be made.
bool recreateRenderDevice();
// Stops every scene, the device and audio.
void tearDownEngine();

} // namespace desktop
