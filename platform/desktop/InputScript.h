#pragma once
// Scripted input for `--input FILE`: one event per line, "FRAME EVENT ARGS", frames counted
// from 1, coordinates in design units with the origin at the bottom left, '#' starts a comment.
#include <string>
#include <vector>

namespace desktop {

struct ScriptedEvent {
    // Press / PressUp: a tap on the widget named `target` (or "#TAG"), found when it goes down.
    // Key / KeyUp: the key named `target` goes down / up (Game/PlayerControls.h names them).
    // Hover: the pointer moves to (x, y) with no button held. Resize: the frame becomes x by y
    // pixels, as a window's new size makes it.
    enum class Kind { Down, Move, Up, Back, Menu, Screenshot, Press, PressUp, Background, Foreground, Quit, Dump,
                      Key, KeyUp, Hover, Resize };
    long frame = 0;     // applied before that frame is updated (Screenshot: after it is drawn)
    Kind kind = Kind::Down;
    float x = 0, y = 0; // touches and Hover; Resize: the width and height
    std::string file;   // Screenshot and Dump only (both written after the frame is drawn)
    std::string target; // Press and PressUp: NAME or #TAG; Key and KeyUp: the key's name
    int line = 0;       // where it came from
};

struct ParsedScript {
    bool ok = false;
    std::string error; // "LINE: what is wrong", when !ok
    std::vector<ScriptedEvent> events; // in frame order; a line's order kept within a frame
};

// "tap X Y" becomes a down at FRAME and an up at FRAME + 1, as does "press NAME" (Press and
// PressUp, sharing their line number).
ParsedScript parseInputScript(const std::string& text);

} // namespace desktop
