/*
 * Turns the argument list into an Options value, or into a one-line error that names what was
 * wrong and what is accepted. A loop first stores the arguments one by one: plain flags are
 * handled in place, while options with a value go through a table of setters that parse and check
 * it. A row of checks then refuses combinations that contradict each other; as they run after the
 * loop, the order of the options does not matter to them. The help text is a separate literal that
 * repeats the table's names and ranges by hand.
 */
#include "CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <map>

#include "MenuScreens.h"

namespace desktop {
namespace {

// Bounds both sides of --size and fits an int, which parseSize relies on when it narrows its long
// values. The --size message in the table spells the number out, so the two must change together.
constexpr int kMaxFrameSide = 16384;
// Seeds stay below 2^31 so that a soak's per-game seeds (seed + game) never wrap onto others.
constexpr long kMaxSeed = 2147483647L;

// Accepts a decimal number that fills the whole text and lies within min and max, both included.
// `out` is written only on success, so a refused value leaves the caller's default in place.
bool parseLong(const std::string& text, long min, long max, long& out) {
    // strtol itself would accept a leading plus or space. A minus sign is let through and left to
    // the range test: with min 1, "-5" parses to -5 and is refused there.
    if (text.empty() || text[0] == '+' || text[0] == ' ') return false;
    // strtol sets errno on overflow but never clears it, so an error left by an earlier call would
    // make a good number look bad.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // `end` stops at the first character that is not a digit, so "12px" is refused at the p. The
    // errno test is needed beside the range test: an overflow returns the largest long, which
    // equals kMaxSeed where long has 32 bits.
    if (errno != 0 || *end != '\0' || value < min || value > max) return false;
    out = value;
    return true;
}

// Splits at the first x: "540x960" gives 540 and 960. In "1x2x3" the second part is "2x3", which
// parseLong refuses. Width and height are set together or not at all.
bool parseSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    long w = 0, h = 0;
    // For "540x" the second substr starts exactly at the end of the text, which is allowed and
    // yields an empty string; parseLong then refuses it.
    if (x == std::string::npos || !parseLong(text.substr(0, x), 1, kMaxFrameSide, w) ||
        !parseLong(text.substr(x + 1), 1, kMaxFrameSide, h))
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool isHttpUrl(const std::string& url) {
    return (url.rfind("http://", 0) == 0 && url.size() > 7) || (url.rfind("https://", 0) == 0 && url.size() > 8);
}

// Each option with a value: how to store it; false = the value is not acceptable.
using ValueSetter = std::function<bool(const std::string&, Options&)>;

// Maps an option's name to its setter and to the words that complete "expected ..." in an error.
// The table is built on the first call and lives until the program ends, so references into it
// stay valid. Several setters store the value before judging it, which is why the options of a
// failed parse must not be used.
const std::map<std::string, std::pair<ValueSetter, const char*>>& valueOptions() {
    static const std::map<std::string, std::pair<ValueSetter, const char*>> table = {
        {"--size", {[](const std::string& v, Options& o) { return o.sizeGiven = parseSize(v, o.frameWidth, o.frameHeight); },
                    "WxH with sides from 1 to 16384, e.g. 540x960"}},
        {"--frames", {[](const std::string& v, Options& o) { return parseLong(v, 1, 1000000000L, o.frames); },
                      "a whole number of frames from 1"}},
        {"--language", {[](const std::string& v, Options& o) {
                            long code = 0;
                            if (!parseLong(v, 0, 99, code)) return false;
                            o.language = static_cast<int>(code);
                            return true;
                        },
                        "an engine language code (0 English, 1 Chinese, 9 Japanese)"}},
        {"--server", {[](const std::string& v, Options& o) { o.server = v; return isHttpUrl(v); },
                      "an http:// or https:// URL"}},
        {"--resources", {[](const std::string& v, Options& o) { o.resources = v; return !v.empty(); }, "a directory"}},
        {"--writable", {[](const std::string& v, Options& o) { o.writable = v; return !v.empty(); }, "a directory"}},
        {"--renderer", {[](const std::string& v, Options& o) { o.renderer = v; return v == "software" || v == "gl"; },
                        "software or gl"}},
        {"--input", {[](const std::string& v, Options& o) { o.inputFile = v; return !v.empty(); }, "a file"}},
        {"--screenshot", {[](const std::string& v, Options& o) { o.screenshot = v; return !v.empty(); }, "a file"}},
        {"--dump-tree", {[](const std::string& v, Options& o) { o.dumpTree = v; return !v.empty(); }, "a file"}},
        {"--level", {[](const std::string& v, Options& o) {
                         // parseLong writes a long while the field is an int, hence the local; the
                         // upper bound of 400 makes the cast exact. The lower bound of 1 keeps 0
                         // free to mean that no level was asked for.
                         long level = 0;
                         if (!parseLong(v, 1, 400, level)) return false;
                         o.level = static_cast<int>(level);
                         return true;
                     },
                     "a stage level from 1 to 400"}},
        {"--dump-state", {[](const std::string& v, Options& o) { o.dumpState = v; return !v.empty(); }, "a file"}},
        {"--report", {[](const std::string& v, Options& o) { o.report = v; return !v.empty(); }, "a file"}},
        {"--soak", {[](const std::string& v, Options& o) { return parseLong(v, 1, 1000000, o.soak); },
                    "a number of games from 1 to 1000000"}},
        {"--endless-frames", {[](const std::string& v, Options& o) { return parseLong(v, 1, 100000000, o.endlessFrames); },
                              "a whole number of frames from 1"}},
        {"--save-every", {[](const std::string& v, Options& o) { return parseLong(v, 1, 100000000, o.saveEvery); },
                          "a whole number of frames from 1"}},
        {"--seed", {[](const std::string& v, Options& o) {
                        // 0 is both the default seed and a valid one, so the number cannot show
                        // whether --seed was given; this flag can.
                        o.seedGiven = true;
                        return parseLong(v, 0, kMaxSeed, o.seed);
                    },
                    "a whole number from 0 to 2147483647"}},
        {"--sample", {[](const std::string& v, Options& o) { o.sample = v; return !v.empty(); },
                      "a sample name, or list"}},
        {"--screen", {[](const std::string& v, Options& o) {
                          o.screen = v;
                          // The accepted names come from the menu code's own list, not from a copy
                          // here. The help text does repeat them, and the error message sends the
                          // user there, so a new screen needs a line in helpText too.
                          const auto& names = menuScreenNames();
                          return std::find(names.begin(), names.end(), v) != names.end();
                      },
                      "a screen or dialog named in --help"}},
    };
    return table;
}

} // namespace

// `ok` stays false until the last step, so each early return after setting `error` reports a
// failure. When an option is repeated, the last value wins.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args, const char* serverFromEnvironment) {
    ParsedCommandLine result;
    Options& options = result.options;
    // An empty variable counts as unset. A bad one ends the parse before any argument is read,
    // even if --server is among them.
    if (serverFromEnvironment && *serverFromEnvironment) {
        if (!isHttpUrl(serverFromEnvironment)) {
            result.error = "BUBBLE_SERVER must be an http:// or https:// URL";
            return result;
        }
        // Stored before the loop so that a --server option overwrites it.
        options.server = serverFromEnvironment;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            // Help is only noted here and parsing goes on, so a later unknown option still makes
            // the result an error.
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--sample" && (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0)) {
            // This branch must come before the table lookup, which also knows --sample and would
            // insist on a value. In "--sample --headless" the next argument stays unread and is
            // handled as an option on the next turn, while "--sample list" falls through to the
            // table.
            options.sample = "browser"; // --sample alone opens the sample browser
        } else if (arg == "--colour-blind") {
            options.colourBlind = true;
        } else if (arg == "--endless") {
            options.endless = true;
        } else if (arg == "--continue") {
            options.continueGame = true;
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (valueOptions().count(arg)) {
            const auto& [setter, expected] = valueOptions().at(arg);
            // Only a missing argument is caught here. One that looks like an option is taken as
            // the value, so "--input --headless" names a file called --headless.
            if (i + 1 >= args.size()) {
                result.error = arg + " needs a value: " + expected;
                return result;
            }
            // Advancing i consumes the value, so the loop does not read it again as an option.
            const std::string& value = args[++i];
            if (!setter(value, options)) {
                result.error = arg + " " + value + ": expected " + expected;
                return result;
            }
        } else {
            result.error = "unknown option " + arg + " (see --help)";
            return result;
        }
    }
    // Level 0 means not asked for, since the setter accepts nothing below 1.
    if (options.level > 0 && options.endless) {
        result.error = "--level and --endless start different games: give one of them";
        return result;
    }
    if (options.continueGame && !options.endless) {
        result.error = "--continue resumes an endless game: give it with --endless";
        return result;
    }
    if ((options.level > 0 || options.endless) && !options.sample.empty()) {
        result.error = "--sample starts a sample, not a game: leave out --level and --endless";
        return result;
    }
    // A soak is turned into an ordinary autoplay game here, ahead of the checks that ask for
    // autoplay or a game. "--soak 5 --seed 7" therefore passes them with autoplay on and level 1.
    if (options.soak > 0) {
        options.autoplay = true;
        if (options.level == 0 && !options.endless) options.level = 1; // the soak starts at level 1
    }
    if (options.autoplay && options.soak == 0 && options.level == 0 && !options.endless) {
        result.error = "--autoplay plays a game: give --level N or --endless (or --soak N)";
        return result;
    }
    // A soak passes this check and the next two because autoplay was switched on for it above.
    if (!options.report.empty() && !options.autoplay) {
        result.error = "--report holds the bot's results: give it with --autoplay or --soak";
        return result;
    }
    if (options.endlessFrames > 0 && !options.autoplay) {
        result.error = "--endless-frames limits the bot's endless games: give it with --autoplay or --soak";
        return result;
    }
    if (options.saveEvery > 0 && !options.autoplay) {
        result.error = "--save-every saves the bot's game: give it with --autoplay or --soak";
        return result;
    }
    // Testing seedGiven rather than the seed also catches "--seed 0" without a game.
    if (options.seedGiven && options.level == 0 && !options.endless) {
        result.error = "--seed seeds a game's random generator: give it with --level, --endless or --soak";
        return result;
    }
    // A soak is refused here as well, since by now it has either a level or endless set.
    if (!options.screen.empty() && (options.level > 0 || options.endless || !options.sample.empty())) {
        result.error = "--screen starts on a menu screen: leave out --level, --endless and --sample";
        return result;
    }
    result.ok = true;
    return result;
}

// Adjacent literals join into one string. Names, ranges and defaults are not taken from the table
// or from Options, so a change there has to be repeated here.
std::string helpText() {
    return
        "Usage: bubble [options]\n"
        "\n"
        "Runs the bubble game in a window (or headless): the splash, then the main menu.\n"
        "--sample opens the sample browser instead, a menu of every sample scene of the engine;\n"
        "click one to open it, Escape or Backspace (the Back key) returns to the menu.\n"
        "The mouse is one finger. Frames advance by a fixed 1/60 s. Minimising the window sends\n"
        "the game to the background (a game in progress is saved); closing it, Ctrl+C or\n"
        "SIGTERM save it too before the program ends.\n"
        "\n"
        "Options:\n"
        "  --size WxH        window (frame) size in pixels; default: a window as it was last, or as\n"
        "                    large as fits the screen; 540x960 with --headless\n"
        "  --headless        no window and no sound: draw offscreen (for tests and screenshots)\n"
        "  --frames N        stop after N frames (headless default: the last scripted frame, or 1)\n"
        "  --resources DIR   resource root searched before the built-in ones\n"
        "  --writable DIR    writable directory (saves), default ~/.local/share/bubble/\n"
        "  --language CODE   engine language code: 0 English, 1 Chinese, 9 Japanese\n"
        "                    (default from the system locale)\n"
        "  --server URL      the game server's base URL (also BUBBLE_SERVER; default: build setting)\n"
        "  --input FILE      scripted input, one event per line: FRAME EVENT ARGS with\n"
        "                    down X Y | move X Y | up X Y | tap X Y | press NAME | press #TAG |\n"
        "                    back | menu | screenshot FILE |\n"
        "                    background | foreground | quit | dump FILE (the game's state as JSON,\n"
        "                    as --dump-state writes it)\n"
        "                    (frames from 1, design units, origin bottom left, # comments)\n"
        "  --screenshot FILE\n"
        "                    write the last frame as a PNG\n"
        "  --renderer NAME   software (drawn by the CPU, no OpenGL) or gl (SDL's OpenGL renderer);\n"
        "                    also BUBBLE_RENDERER. Default: a window is drawn by software when the\n"
        "                    machine has no GPU (no /dev/dri/renderD*) or its OpenGL is a software\n"
        "                    rasteriser (llvmpipe, softpipe, swrast), else by gl; --headless by gl\n"
        "  --dump-tree FILE  write the running scene's node tree as JSON after the last frame\n"
        "  --level N         start straight in stage level N (1-400) of the stored profile\n"
        "  --endless         start an endless game; with --continue, resume the saved one\n"
        "  --dump-state FILE write the game's state as JSON after the last frame\n"
        "  --autoplay        with --level N or --endless: the bot plays by touches until the round\n"
        "                    ends (or --frames N), then prints one JSON line: level, won, shots,\n"
        "                    score, stars, propsUsed, frames, seed, bosses\n"
        "  --report FILE     append the bot's JSON lines to FILE instead of standard output\n"
        "  --soak N          the bot plays N games in a row (stage levels in turn from --level or 1,\n"
        "                    every fifth an endless game) and checks the board after every frame;\n"
        "                    a broken rule stops the run with its frame, level and a state dump\n"
        "  --endless-frames N\n"
        "                    the bot's frame limit for an endless game (default: --frames)\n"
        "  --save-every N    with --autoplay or --soak: save the game in play every N frames (as the\n"
        "                    background does), each save announced first as a JSON line of the\n"
        "                    report: save (frame), score, bubbles, board (FNV-1a 64 of the snapshot)\n"
        "  --seed N          with a game or --soak: seed the random generator (the launcher's\n"
        "                    colours, endless rows) with N instead of 0; a soak's game k (from 0)\n"
        "                    starts from N + k, which its JSON line records as \"seed\"\n"
        "  --sample [NAME]   start the named sample scene, or the sample browser (alone or\n"
        "                    \"browser\"); --sample list prints the samples\n"
        "  --screen NAME     start on a menu screen or dialog: menu, continue, worlds, levels,\n"
        "                    won, lost-stage, lost-endless, pause, settings, help, wheel,\n"
        "                    wheel-prize, store, no-coins, rate, rate-reward, link-notice,\n"
        "                    first-advance, daily-bonus, daily-bonus-week\n"
        "  --colour-blind    use the colour-blind bubble pictures\n"
        "  --version         print the version and the resource folders in use\n"
        "  --help            this text\n";
}

} // namespace desktop
