#pragma once
// What the program hands to the first scene: the choices the command line made that the game
// reads at launch.
#include <string>

namespace desktop {

struct LaunchSettings {
    int language = 0;      // the engine language code (0 English, 1 Chinese, 9 Japanese)
    std::string serverUrl; // the game server's base URL
    long seed = 0;         // the random generator's seed for a game started straight away
};

} // namespace desktop
