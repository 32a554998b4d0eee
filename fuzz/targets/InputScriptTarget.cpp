// Scripted input files (--input): any text is either refused with "LINE: what is wrong" and no
// events, or read into events in frame order, each on a frame from 1, with finite coordinates,
// the file or name it needs, and the line it came from; a tap or press is a pair on two frames.
#include <cmath>
#include <map>

#include "FuzzTarget.h"
#include "InputScript.h"

namespace {

using Kind = desktop::ScriptedEvent::Kind;

void setUp() {}

void run(const uint8_t* data, std::size_t size) {
    const std::string text = fuzz::text(data, size);
    const desktop::ParsedScript script = desktop::parseInputScript(text);
    if (!script.ok) {
        FUZZ_EXPECT(script.events.empty());
        const std::size_t colon = script.error.find(": ");
        FUZZ_EXPECT(colon != std::string::npos && colon > 0);
        FUZZ_EXPECT(script.error.find_first_not_of("0123456789") == colon);
        return;
    }
    FUZZ_EXPECT(script.error.empty());
    long lines = 1;
    for (char c : text) lines += c == '\n';
    long lastFrame = 1;
    std::map<int, int> downs, ups; // per line: a tap's or a press's two halves
    for (const desktop::ScriptedEvent& e : script.events) {
        FUZZ_EXPECT(e.frame >= lastFrame);
        lastFrame = e.frame;
        FUZZ_EXPECT(e.line >= 1 && e.line <= lines);
        FUZZ_EXPECT(std::isfinite(e.x) && std::isfinite(e.y));
        if (e.kind == Kind::Screenshot || e.kind == Kind::Dump) FUZZ_EXPECT(!e.file.empty());
        if (e.kind == Kind::Press || e.kind == Kind::PressUp || e.kind == Kind::Key || e.kind == Kind::KeyUp)
            FUZZ_EXPECT(!e.target.empty());
        if (e.kind == Kind::Press) ++downs[e.line];
        if (e.kind == Kind::PressUp) ++ups[e.line];
    }
    FUZZ_EXPECT(downs == ups);
}

} // namespace

BUBBLE_FUZZ_TARGET(input_script, setUp, run)
