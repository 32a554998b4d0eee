#pragma once
// The program's frame loop: window input (when there is a window), scripted input, one
// director step of exactly 1/60 s, scripted screenshots. While the director's animation is
// stopped (the game is in the background) a window waits for events instead of stepping.
#include <functional>
#include <string>
#include <vector>

#include "InputScript.h"

namespace desktop {

struct LoopSettings {
    long frames = 0;        // stop after this many frames; 0 = until the window closes
    bool window = true;     // poll window events and pace to the display
    std::vector<ScriptedEvent> events;
    // Writes the state dump of a "dump FILE" event; false when it cannot be written.
    std::function<bool(const std::string& file)> dump;
    // Called before each frame's input and after its step; false ends the loop.
    std::function<bool()> beforeFrame, afterFrame;
};

struct LoopResult {
    std::vector<std::string> failures; // screenshots and dumps that could not be written
    bool quit = false; // the program was asked to end: window closed, a signal, a quit event
};

LoopResult runFrameLoop(const LoopSettings& settings);

// Reads the finished frame and writes it as a PNG; false when either fails.
bool writeScreenshot(const std::string& path);

} // namespace desktop
