#include "DesktopWindow.h"

#include <SDL.h>

#include "Common/LocalizedString.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/SdlRenderDevice.h"
#include "engine/SoftwareRenderDevice.h"

namespace desktop {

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
    if (width == int(frame.width) && height == int(frame.height)) return;
    director->resizeFrame(width, height);
}

void toggleFullscreen(SDL_Window* window) {
    if (!window) return;
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void nameWindow(SDL_Window* window) {
    if (!window) return;
    SDL_SetWindowTitle(window, LocalizedString("WindowTitle", nullptr));
    engine::FileUtils& files = engine::FileUtils::getInstance();
    if (!files.isFileExist("icon/bubble.png")) return;
    const std::string path = files.fullPathForFilename("icon/bubble.png");
    engine::Image icon;
    if (!engine::decodeImage(path, files.getFileData(path), icon)) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32,
                                                              icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface); // SDL keeps its own copy
    SDL_FreeSurface(surface);
}

} // namespace desktop
