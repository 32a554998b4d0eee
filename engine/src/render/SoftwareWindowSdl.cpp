// The software device's window on the desktop: SDL's window surface, into which the frame is
// drawn directly when its pixels are laid out as the frame, and whose changed rectangles are
// shown.
#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/Log.h"
#include "engine/SoftwareRenderDevice.h"

namespace engine {

struct SoftwareRenderDevice::Window {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr; // the window's surface, as last asked for
    bool direct = false;            // the frame is drawn into the surface itself
    bool shownWhole = true;         // a new surface: the next frame shows all of it
    bool videoStarted = false;
    std::vector<SDL_Rect> rects;
    ~Window() {
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

void SoftwareRenderDevice::WindowDeleter::operator()(Window* window) const { delete window; }

bool SoftwareRenderDevice::openWindow(const SoftwareDeviceOptions& options) {
    window_.reset(new Window());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("render: SDL video cannot start: %s", SDL_GetError());
        return false;
    }
    window_->videoStarted = true;
    // SDL would otherwise back the window surface with one of its renderers (OpenGL), which
    // is the very library this device exists to avoid.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const Uint32 visibility = options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_,
                                       height_, visibility);
    if (!window_->window) {
        log("render: cannot open a window: %s", SDL_GetError());
        return false;
    }
    return true;
}

bool SoftwareRenderDevice::chooseTarget() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_->window);
    if (!surface) {
        log("render: the window has no surface: %s", SDL_GetError());
    } else if (surface == window_->surface) {
        return false;
    }
    window_->surface = surface;
    window_->shownWhole = true;
    uint32_t* const before = target_;
    // The surface's own pixels when they are laid out as the frame (RGB888 ignores the top
    // byte, so the frame's alpha stays as drawn): drawn into directly, nothing copied to show them.
    const bool direct = surface && !SDL_MUSTLOCK(surface) && surface->format->BytesPerPixel == 4 &&
                        (surface->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                         surface->format->format == SDL_PIXELFORMAT_RGB888) &&
                        surface->pitch % 4 == 0 && surface->w >= width_ && surface->h >= height_;
    if (direct) {
        target_ = static_cast<uint32_t*>(surface->pixels);
        stride_ = std::size_t(surface->pitch / 4);
        frame_ = std::vector<uint32_t>(); // not needed while the surface holds the frame
    } else {
        if (frame_.empty()) frame_.assign(std::size_t(width_) * std::size_t(height_), 0xFF000000u);
        target_ = frame_.data();
        stride_ = std::size_t(width_);
    }
    window_->direct = direct;
    return direct || target_ != before;
}

void SoftwareRenderDevice::show() {
    if (!window_->surface) return;
    SDL_Surface* surface = window_->surface;
    std::vector<PixelRect> areas = changed_;
    if (areas.empty() || window_->shownWhole) areas.assign(1, PixelRect{0, 0, width_, height_});
    const PixelRect within{0, 0, std::min(width_, surface->w), std::min(height_, surface->h)};
    window_->rects.clear();
    if (!window_->direct && SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    for (const PixelRect& area : areas) {
        const PixelRect r = area.intersection(within);
        if (r.empty()) continue;
        if (!window_->direct) {
            const uint32_t* src = rowOf(r.y) + std::size_t(r.x);
            uint8_t* dst = static_cast<uint8_t*>(surface->pixels) + std::size_t(r.y) * std::size_t(surface->pitch) +
                           std::size_t(r.x) * surface->format->BytesPerPixel;
            const Uint32 format = surface->format->format;
            if (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888) {
                for (int y = 0; y < r.h; ++y)
                    std::memcpy(dst + std::size_t(y) * std::size_t(surface->pitch), src + std::size_t(y) * stride_,
                                std::size_t(r.w) * 4);
            } else {
                SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_ARGB8888, src, int(stride_ * 4), format, dst, surface->pitch);
            }
        }
        window_->rects.push_back(SDL_Rect{r.x, r.y, r.w, r.h});
    }
    if (!window_->direct && SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    window_->shownWhole = false;
    if (!window_->rects.empty() &&
        SDL_UpdateWindowSurfaceRects(window_->window, window_->rects.data(), int(window_->rects.size())) == 0)
        ++framesShown_;
}

} // namespace engine
