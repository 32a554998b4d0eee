/*
 * Finds the render device's window and keeps the frame, the window's place and its looks in step
 * with it. At the start a place is chosen from the stored one or the displays, then applied to the
 * new window. Later moves and resizes are noted in one shared variable, which is written out for
 * the next start, so a place must be noted before it can be remembered.
 */
#include "DesktopWindow.h"

#include <SDL.h>

#include <vector>

#include "Common/LocalizedString.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/SdlRenderDevice.h"
#include "engine/SoftwareRenderDevice.h"

namespace desktop {
namespace {

WindowPlace lastWindowed; // width 0 until a window was placed

} // namespace

std::vector<ScreenRect> usableDisplays() {
    std::vector<ScreenRect> displays;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect r;
        // A display that gives no usable area is skipped, so positions in the list may differ from
        // SDL's display indices. If SDL reports an error, count is negative and the list stays
        // empty.
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) displays.push_back({r.x, r.y, r.w, r.h});
    }
    return displays;
}

SDL_Window* programWindow() {
    engine::RenderDevice* device = engine::Director::getInstance()->getRenderDevice();
    if (auto* software = dynamic_cast<engine::SoftwareRenderDevice*>(device)) return software->window();
    if (auto* sdl = dynamic_cast<engine::SdlRenderDevice*>(device)) return sdl->window();
    return nullptr;
}

void followWindowSize(SDL_Window* window) {
    if (!window) return;
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(window, &width, &height);
    engine::Director* director = engine::Director::getInstance();
    const engine::Size frame = director->getFrameSize();
    // An unchanged size ends here, so repeated window events do not resize the frame again.
    if (width == int(frame.width) && height == int(frame.height)) return;
    director->resizeFrame(width, height);
}

void toggleFullscreen(SDL_Window* window) {
    if (!window) return;
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

WindowPlace startingPlace(const std::vector<ScreenRect>& displays, float designWidth, float designHeight) {
    WindowPlace place;
    place.width = int(designWidth);
    place.height = int(designHeight);
    WindowPlace remembered;
    // A remembered place is checked against the current displays, which may have changed since it
    // was written.
    if (readWindowPlace(windowPlacePath(), remembered)) return checkedPlace(remembered, displays);
    return displays.empty() ? place : fittingPlace(displays.front(), designWidth, designHeight);
}

void placeWindow(SDL_Window* window, const WindowPlace& place) {
    if (!window) return;
    if (place.positioned) SDL_SetWindowPosition(window, place.x, place.y);
    // Must come before fullscreen is set: noteWindowPlace ignores a fullscreen window, and the
    // windowed place would be lost.
    noteWindowPlace(window);
    if (place.fullscreen) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void noteWindowPlace(SDL_Window* window) {
    // SDL's desktop fullscreen flag contains the SDL_WINDOW_FULLSCREEN bit, so this mask covers
    // both kinds.
    if (!window || (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED))) return;
    WindowPlace place;
    SDL_GetWindowSize(window, &place.width, &place.height);
    SDL_GetWindowPosition(window, &place.x, &place.y);
    place.positioned = true;
    if (place.width > 0 && place.height > 0) lastWindowed = place;
}

bool rememberWindowPlace(SDL_Window* window) {
    if (!window || lastWindowed.width <= 0) return false;
    // Works on a copy, so the noted place itself never carries the fullscreen flag.
    WindowPlace place = lastWindowed;
    place.fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    return writeWindowPlace(windowPlacePath(), place);
}

void nameWindow(SDL_Window* window) {
    if (!window) return;
    SDL_SetWindowTitle(window, LocalizedString("WindowTitle", nullptr));
    engine::FileUtils& files = engine::FileUtils::getInstance();
    if (!files.isFileExist("icon/bubble.png")) return;
    const std::string path = files.fullPathForFilename("icon/bubble.png");
    engine::Image icon;
    if (!engine::decodeImage(path, files.getFileData(path), icon)) return;
    // The surface borrows the icon's pixels, so `icon` must outlive it. A row takes 4 bytes per
    // pixel: 64 pixels make 256 bytes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32,
                                                              icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface); // SDL keeps its own copy
    SDL_FreeSurface(surface);
}

} // namespace desktop
