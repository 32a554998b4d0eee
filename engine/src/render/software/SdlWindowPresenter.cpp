#include "render/software/SdlWindowPresenter.h"
#include "render/software/WindowPresenter.h"
#include "engine/SoftwareRenderDevice.h"

#include <algorithm>
#include <cstring>

#include "engine/Log.h"

namespace engine {

// Beside the SDL presenter, so the device itself needs no SDL (a browser's build has none).
SDL_Window* SoftwareRenderDevice::window() const {
    auto* shown = dynamic_cast<softdraw::SdlWindowPresenter*>(presenter_.get());
    return shown ? shown->window() : nullptr;
}

namespace softdraw {

std::unique_ptr<FramePresenter> openWindowPresenter(const std::string& title, int width, int height, bool hidden,
                                                    bool resizable) {
    return SdlWindowPresenter::open(title, width, height, hidden, resizable);
}

std::unique_ptr<SdlWindowPresenter> SdlWindowPresenter::open(const std::string& title, int width, int height,
                                                             bool hidden, bool resizable) {
    std::unique_ptr<SdlWindowPresenter> p(new SdlWindowPresenter());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("render: SDL video cannot start: %s", SDL_GetError());
        return nullptr;
    }
    p->videoStarted_ = true;
    // SDL would otherwise back the window surface with one of its renderers (OpenGL), which
    // is the very library the software device exists to avoid.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const Uint32 flags = (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN) | (resizable ? SDL_WINDOW_RESIZABLE : 0);
    p->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!p->window_) {
        log("render: cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    SDL_AddEventWatch(&SdlWindowPresenter::onEvent, p.get());
    p->watching_ = true;
    return p;
}

SdlWindowPresenter::~SdlWindowPresenter() {
    if (watching_) SDL_DelEventWatch(&SdlWindowPresenter::onEvent, this);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// SDL replaces a window's surface after each change of its size (it frees the old one the next
// time anybody asks for the surface, and may put the new one at the same address), announcing
// it with SDL_WINDOWEVENT_SIZE_CHANGED. The presenter watches for that event and lets go of the
// old surface right then, so no pointer into it is used afterwards.
int SDLCALL SdlWindowPresenter::onEvent(void* self, SDL_Event* event) {
    auto* p = static_cast<SdlWindowPresenter*>(self);
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
        event->window.windowID == SDL_GetWindowID(p->window_))
        p->releaseSurface();
    return 0;
}

void SdlWindowPresenter::releaseSurface() {
    // The old surface is still whole here: a frame drawn into it moves to the device's own
    // buffer, so it can still be read and partly redrawn until the next surface is taken.
    if (direct_) targetLeaves();
    surface_ = nullptr;
    direct_ = false;
    surfaceReplaced_ = true;
}

bool SdlWindowPresenter::takeTarget(int width, int height, uint32_t*& pixels, std::size_t& stride) {
    // A frame of another size is laid out anew in the surface (or drawn apart).
    if (!surfaceReplaced_ && width == frameWidth_ && height == frameHeight_) return false;
    frameWidth_ = width;
    frameHeight_ = height;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) log("render: the window has no surface: %s", SDL_GetError());
    surfaceReplaced_ = surface == nullptr; // asked for again next frame
    surface_ = surface;
    shownWhole_ = true;
    // The surface's own pixels when they are laid out as the frame (RGB888 ignores the top
    // byte, so the frame's alpha stays as drawn): drawn into directly, nothing copied to show them.
    direct_ = surface && !SDL_MUSTLOCK(surface) && surface->format->BytesPerPixel == 4 &&
              (surface->format->format == SDL_PIXELFORMAT_ARGB8888 || surface->format->format == SDL_PIXELFORMAT_RGB888) &&
              surface->pitch % 4 == 0 && surface->w >= width && surface->h >= height;
    pixels = direct_ ? static_cast<uint32_t*>(surface->pixels) : nullptr;
    stride = direct_ ? std::size_t(surface->pitch / 4) : 0;
    return true;
}

bool SdlWindowPresenter::present(const uint32_t* pixels, std::size_t stride, int width, int height,
                                 const std::vector<PixelRect>& areas) {
    if (!surface_) return false;
    SDL_Surface* surface = surface_;
    std::vector<PixelRect> shown = areas;
    if (shown.empty() || shownWhole_) shown.assign(1, PixelRect{0, 0, width, height});
    const PixelRect within{0, 0, std::min(width, surface->w), std::min(height, surface->h)};
    rects_.clear();
    if (!direct_ && SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    for (const PixelRect& area : shown) {
        const PixelRect r = area.intersection(within);
        if (r.empty()) continue;
        if (!direct_) {
            const uint32_t* src = pixels + std::size_t(r.y) * stride + std::size_t(r.x);
            uint8_t* dst = static_cast<uint8_t*>(surface->pixels) + std::size_t(r.y) * std::size_t(surface->pitch) +
                           std::size_t(r.x) * surface->format->BytesPerPixel;
            const Uint32 format = surface->format->format;
            if (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888) {
                for (int y = 0; y < r.h; ++y)
                    std::memcpy(dst + std::size_t(y) * std::size_t(surface->pitch), src + std::size_t(y) * stride,
                                std::size_t(r.w) * 4);
            } else {
                SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_ARGB8888, src, int(stride * 4), format, dst, surface->pitch);
            }
        }
        rects_.push_back(SDL_Rect{r.x, r.y, r.w, r.h});
    }
    if (!direct_ && SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    shownWhole_ = false;
    return !rects_.empty() && SDL_UpdateWindowSurfaceRects(window_, rects_.data(), int(rects_.size())) == 0;
}

} // namespace softdraw
} // namespace engine
