#pragma once
// `--dump-state FILE` and the input event `dump FILE`: the running scene's children, the
// session, the profile, the game screen's board and counters, and the sounds, as one JSON
// object (keys listed in the README).
#include <string>

namespace desktop {

// The JSON text of the state now.
std::string gameStateJson();
// Writes it to `path`; false when the file cannot be written.
bool writeGameState(const std::string& path);

} // namespace desktop
