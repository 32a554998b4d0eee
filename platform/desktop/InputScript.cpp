/*
 * Turns the text of an input script into a list of events ordered by frame. Each line is cut into
 * words, checked against a table of event shapes and turned into one event, or two for a tap or
 * press. Arguments are checked here, before the run starts, and the first bad line discards the
 * whole script.
 */
#include "InputScript.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "Game/PlayerControls.h"
#include "WidgetPress.h"

namespace desktop {
namespace {

constexpr long kMaxFrame = 1000000000L;

// strtol alone would accept a sign or leading blanks, so only digits are let through: "+5" and
// "-1" fail, "007" is frame 7. errno catches numbers too large for a long.
bool parseFrame(const std::string& token, long& frame) {
    if (token.empty() || token.find_first_not_of("0123456789") != std::string::npos) return false;
    errno = 0;
    frame = std::strtol(token.c_str(), nullptr, 10);
    return errno == 0 && frame >= 1 && frame <= kMaxFrame;
}

bool parseCoordinate(const std::string& token, float& value) {
    errno = 0;
    char* end = nullptr;
    const double parsed = std::strtod(token.c_str(), &end);
    // The empty test is needed because strtod leaves end at the terminator for an empty word too.
    // "12px" fails on the rest of the word, "nan" and "inf" on isfinite, and value is then left
    // untouched.
    if (token.empty() || *end != '\0' || errno != 0 || !std::isfinite(parsed) || std::fabs(parsed) > 1e7) return false;
    value = static_cast<float>(parsed);
    return true;
}

// The words of a line up to its comment. A '#' starts the comment, except at the start of the
// argument of "press" ("FRAME press #TAG").
std::vector<std::string> tokens(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string t; in >> t;) {
        // Two words are already stored when the argument of press is read. So "10 press #7 # note"
        // gives 10, press and #7, while in "5 up 10 20#x" the last word is cut to 20.
        const bool pressTag = out.size() == 2 && out[1] == "press" && t[0] == '#';
        const std::size_t comment = t.find('#', pressTag ? 1 : 0);
        if (comment != std::string::npos) t.erase(comment);
        if (!t.empty()) out.push_back(t);
        if (comment != std::string::npos) break;
    }
    return out;
}

// What an event word needs: its kind, the number of words after it, and the form quoted in the
// error text.
struct EventShape {
    ScriptedEvent::Kind kind;
    std::size_t arguments;
    const char* usage;
};

const std::map<std::string, EventShape>& shapes() {
    using K = ScriptedEvent::Kind;
    // "tap" is listed as a Down; parseLine adds the Up that belongs to it.
    static const std::map<std::string, EventShape> table = {
        {"down", {K::Down, 2, "down X Y"}},   {"move", {K::Move, 2, "move X Y"}},
        {"up", {K::Up, 2, "up X Y"}},         {"tap", {K::Down, 2, "tap X Y"}},
        {"back", {K::Back, 0, "back"}},       {"menu", {K::Menu, 0, "menu"}},
        {"screenshot", {K::Screenshot, 1, "screenshot FILE"}}, {"dump", {K::Dump, 1, "dump FILE"}},
        {"background", {K::Background, 0, "background"}}, {"foreground", {K::Foreground, 0, "foreground"}},
        {"quit", {K::Quit, 0, "quit"}},
        {"press", {K::Press, 1, "press NAME (or press #TAG)"}},
        {"key", {K::Key, 1, "key NAME"}},     {"keyup", {K::KeyUp, 1, "keyup NAME"}},
        {"hover", {K::Hover, 2, "hover X Y"}},     {"resize", {K::Resize, 2, "resize WIDTH HEIGHT"}},
    };
    return table;
}

// Parses one non-empty line into one or two events; an error text otherwise.
std::string parseLine(const std::vector<std::string>& t, int lineNumber, std::vector<ScriptedEvent>& out) {
    ScriptedEvent event;
    event.line = lineNumber;
    // Reads the first word without a size check: the caller skips lines that have no words.
    if (!parseFrame(t[0], event.frame)) return "frame \"" + t[0] + "\" is not a whole number from 1";
    if (t.size() < 2) return "an event is missing after the frame";
    const auto shape = shapes().find(t[1]);
    if (shape == shapes().end())
        return "unknown event \"" + t[1] +
               "\" (down, move, up, tap, press, key, keyup, hover, resize, back, menu, screenshot, background, foreground, quit, "
               "dump)";
    // The two extra words are the frame and the event name, so "down" needs four words in all.
    if (t.size() != 2 + shape->second.arguments) return std::string("expected FRAME ") + shape->second.usage;
    event.kind = shape->second.kind;
    if (shape->second.arguments == 2 &&
        (!parseCoordinate(t[2], event.x) || !parseCoordinate(t[3], event.y)))
        return "coordinates \"" + t[2] + " " + t[3] + "\" are not numbers";
    if (event.kind == ScriptedEvent::Kind::Screenshot || event.kind == ScriptedEvent::Kind::Dump) event.file = t[2];
    // Parsed only to report a bad target before the run; the text is what gets stored, and it is
    // parsed again when the press happens.
    if (event.kind == ScriptedEvent::Kind::Press) {
        PressTarget target;
        std::string error;
        if (!parsePressTarget(t[2], target, error)) return error;
        event.target = t[2];
    }
    if (event.kind == ScriptedEvent::Kind::Resize &&
        !(event.x >= 1 && event.x <= 16384 && event.y >= 1 && event.y <= 16384 && event.x == std::floor(event.x) &&
          event.y == std::floor(event.y)))
        return "a frame of \"" + t[2] + "x" + t[3] + "\" pixels: each side a whole number from 1 to 16384";
    if (event.kind == ScriptedEvent::Kind::Key || event.kind == ScriptedEvent::Kind::KeyUp) {
        if (controlForKey(t[2]) == PlayerControl::None)
            return "unknown key \"" + t[2] + "\" (Left, Right, Up, Down, A, D, X, P, Space, Return, Tab, Escape, Backspace, 1-4, F1, Menu)";
        event.target = t[2];
    }
    out.push_back(event);
    // The same event is changed and added again, so both halves share line, position and target.
    // "10 tap 5 6" gives a Down at frame 10 and an Up at frame 11, both at (5, 6).
    if (t[1] == "tap" || t[1] == "press") {
        // The first half is already in the list at this point; the caller clears the list on any
        // error.
        if (event.frame >= kMaxFrame) return std::string("a ") + t[1] + " needs a following frame";
        event.kind = t[1] == "tap" ? ScriptedEvent::Kind::Up : ScriptedEvent::Kind::PressUp;
        ++event.frame;
        out.push_back(event);
    }
    return {};
}

} // namespace

ParsedScript parseInputScript(const std::string& text) {
    ParsedScript result;
    std::istringstream in(text);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        // Files with Windows line ends leave a carriage return here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> t = tokens(line);
        if (t.empty()) continue;
        const std::string error = parseLine(t, lineNumber, result.events);
        if (!error.empty()) {
            result.events.clear();
            result.error = std::to_string(lineNumber) + ": " + error;
            return result;
        }
    }
    // The sort must be stable. With "10 tap 5 6" followed by "11 tap 7 8", the first tap's Up and
    // the second's Down both fall on frame 11, and the Up has to stay first.
    std::stable_sort(result.events.begin(), result.events.end(),
                     [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
    result.ok = true;
    return result;
}

} // namespace desktop
