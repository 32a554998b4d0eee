#pragma once
// Where the program's window opens. The first time: the design's shape, as large as fits in the
// display's usable area with room for the window's frame. After that: the size, position and
// fullscreen state it had when the program last ended, kept in the writable directory
// ("window.plist"), checked against today's displays (a place off every display is dropped, a
// size larger than the display shrinks to fit).
#include <string>
#include <vector>

namespace desktop {

struct ScreenRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct WindowPlace {
    int width = 0, height = 0; // the window's inside, when not fullscreen
    bool positioned = false;   // x and y hold its top-left corner
    int x = 0, y = 0;
    bool fullscreen = false;
};

// Room kept around the window for its title bar and borders, in each direction.
constexpr int kWindowFrameMargin = 64;

// The largest window of the design's shape (designWidth : designHeight) inside `usable` less the
// margin, centred in it; never larger than `usable` (at least 1 x 1).
WindowPlace fittingPlace(const ScreenRect& usable, float designWidth, float designHeight);

// A remembered place for today's displays (their usable areas, the first the main one): a
// place whose window would not show at least a corner of its title bar on any display loses its
// position; a size larger than its display (or the main one) shrinks to fit it, keeping its
// shape. Without displays the place stays as it is.
WindowPlace checkedPlace(WindowPlace remembered, const std::vector<ScreenRect>& displays);

// The remembered place in the file; false when there is none or it is not a whole place
// (sides from 1 to 16384).
bool readWindowPlace(const std::string& path, WindowPlace& place);
// Writes it (atomically); false when it cannot be written.
bool writeWindowPlace(const std::string& path, const WindowPlace& place);

// The file's path in the writable directory.
std::string windowPlacePath();

} // namespace desktop
