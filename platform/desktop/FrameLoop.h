#pragma once
// The program's frame loop: window input (when there is a window), scripted input, one
// director step of exactly 1/60 s, scripted screenshots.
#include <string>
#include <vector>

#include "InputScript.h"

namespace desktop {

struct LoopSettings {
    long frames = 0;        // stop after this many frames; 0 = until the window closes
    bool window = true;     // poll window events and pace to the display
    std::vector<ScriptedEvent> events;
};

struct LoopResult {
    std::vector<std::string> failures; // screenshots that could not be written
};

LoopResult runFrameLoop(const LoopSettings& settings);

// Reads the finished frame and writes it as a PNG; false when either fails.
bool writeScreenshot(const std::string& path);

} // namespace desktop
