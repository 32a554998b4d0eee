#pragma once
// The program's window (the render device's): its title and icon, fullscreen, and its size,
// which the frame follows.
#include <string>
#include <vector>

#include "WindowPlace.h"

struct SDL_Window;

namespace desktop {

// The window the render device shows its frames in; null without one (headless runs).
SDL_Window* programWindow();
// The frame follows the window's size in pixels (after SDL_WINDOWEVENT_SIZE_CHANGED, a change
// of display or of its scale): the screens keep their layout, shown as large as fits.
void followWindowSize(SDL_Window* window);
// Desktop fullscreen on or off.
void toggleFullscreen(SDL_Window* window);

// The usable areas of the displays SDL's video (started) knows, the main one first.
std::vector<ScreenRect> usableDisplays();
// Where the first window opens (WindowPlace.h): the remembered place checked against the
// displays' usable areas, else the design's shape as large as fits on the main display; a size
// of designWidth x designHeight without displays.
WindowPlace startingPlace(const std::vector<ScreenRect>& displays, float designWidth, float designHeight);
// Puts the new window at the place's position (when it has one) and in fullscreen (when asked).
void placeWindow(SDL_Window* window, const WindowPlace& place);
// The window moved or changed size: its place outside fullscreen (and maximised) is noted.
void noteWindowPlace(SDL_Window* window);
// Writes the last noted place and whether the window is fullscreen now, for the next start;
// false when it cannot be written.
bool rememberWindowPlace(SDL_Window* window);
// The title from the string table of the session's language, and the generated icon
// (icon/bubble.png in the resources); a missing icon leaves the window without one.
void nameWindow(SDL_Window* window);

} // namespace desktop
