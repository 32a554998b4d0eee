#pragma once
// The `bubble` program's command line: what it accepts, and its help text.
#include <string>
#include <vector>

namespace desktop {

struct Options {
    int frameWidth = 540;   // window (or offscreen frame) size in pixels
    int frameHeight = 960;
    bool sizeGiven = false; // --size: a window of that size, wherever it was before
    bool headless = false;  // offscreen, no window, dummy audio
    long frames = 0;        // stop after this many frames; 0 = no limit
    std::string resources;  // resource root searched before the built-in ones
    std::string writable;   // writable directory
    int language = -1;      // engine language code; -1 = from the system locale
    std::string server;     // server base URL; empty = BUBBLE_SERVER or the build setting
    std::string inputFile;  // scripted input
    std::string screenshot; // PNG written after the last frame
    std::string dumpTree;   // JSON node tree written after the last frame
    std::string sample;     // sample scene to start ("list" prints the names)
    bool colourBlind = false;
    int level = 0;          // --level N: start straight in stage level N (1-400); 0 = not asked
    bool endless = false;   // --endless: start an endless game
    bool continueGame = false; // --continue (with --endless): resume the saved endless game
    std::string dumpState;  // JSON state of the game written after the last frame
    bool autoplay = false;  // --autoplay: the bot plays the game by touches
    std::string report;     // --report FILE: the bot's one-line JSON results (default: standard output)
    long soak = 0;          // --soak N: N games in a row under the soundness checks
    long endlessFrames = 0; // --endless-frames N: the bot's frame limit for an endless game; 0 = as --frames
    long saveEvery = 0;     // --save-every N: with --autoplay, save the game in play every N frames
    long seed = 0;          // --seed N: the random generator's seed for the game (a soak's game k: N + k)
    bool seedGiven = false;
    std::string screen;     // --screen NAME: start on a menu screen or result dialog
    std::string renderer;   // --renderer software|gl; empty = BUBBLE_RENDERER or by the machine
    bool help = false;
    bool version = false;
};

struct ParsedCommandLine {
    bool ok = false;
    std::string error; // one line, when !ok
    Options options;
};

// Parses argv (without argv[0]). `serverFromEnvironment` is BUBBLE_SERVER or null; the option
// wins over it.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args, const char* serverFromEnvironment);

// The text --help prints.
std::string helpText();

} // namespace desktop
