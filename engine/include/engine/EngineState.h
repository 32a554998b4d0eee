#pragma once
// One reset of every process-wide engine value, for test harnesses and for a program that
// starts the engine over: the director (scenes, scheduler, actions, dispatchers, device, design
// resolution), the sprite-frame, texture, font and shader caches, the GL error flag and line
// drawing state, the particle seed stream, the label default font, the HTTP client (pending
// requests dropped), the audio device (back to a recording one), the clock source, the file
// search roots, search paths and writable directory (cleared), the user-default store
// (reloaded) and the test hooks (log echo to stderr included). The log sink stays: it belongs to whoever installed it.
// Main thread only.

namespace engine {

void resetState();

} // namespace engine
