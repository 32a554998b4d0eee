#pragma once
// The program's window (the render device's): its title and icon, fullscreen, and its size,
// which the frame follows.
#include <string>

struct SDL_Window;

namespace desktop {

// The window the render device shows its frames in; null without one (headless runs).
SDL_Window* programWindow();
// The frame follows the window's size in pixels (after SDL_WINDOWEVENT_SIZE_CHANGED, a change
// of display or of its scale): the screens keep their layout, shown as large as fits.
void followWindowSize(SDL_Window* window);
// Desktop fullscreen on or off.
void toggleFullscreen(SDL_Window* window);
// The title from the string table of the session's language, and the generated icon
// (icon/bubble.png in the resources); a missing icon leaves the window without one.
void nameWindow(SDL_Window* window);

} // namespace desktop
