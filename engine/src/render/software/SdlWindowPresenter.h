#pragma once
// Shows the software device's frames in an SDL window through the window's surface (never
// through one of SDL's renderers, which would load OpenGL): the frame is drawn into the
// surface itself when its pixels are laid out as the frame, else copied into it, and only the
// changed rectangles are sent to the screen.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/FramePresenter.h"

namespace engine::softdraw {

class SdlWindowPresenter : public FramePresenter {
public:
    // Null (with a log line) when SDL's video cannot start or the window cannot be opened.
    static std::unique_ptr<SdlWindowPresenter> open(const std::string& title, int width, int height, bool hidden,
                                                    bool resizable);
    SDL_Window* window() const { return window_; }
    ~SdlWindowPresenter() override;
    SdlWindowPresenter(const SdlWindowPresenter&) = delete;
    SdlWindowPresenter& operator=(const SdlWindowPresenter&) = delete;

    bool takeTarget(int width, int height, uint32_t*& pixels, std::size_t& stride) override;
    bool present(const uint32_t* pixels, std::size_t stride, int width, int height,
                 const std::vector<PixelRect>& areas) override;

private:
    SdlWindowPresenter() = default;
    static int SDLCALL onEvent(void* self, SDL_Event* event);
    void releaseSurface();

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr; // the window's surface, as last asked for; null once replaced
    bool direct_ = false;            // the frame is drawn into the surface itself
    bool shownWhole_ = true;         // a new surface: the next frame shows all of it
    bool videoStarted_ = false;
    bool watching_ = false;          // the size-change watch is installed
    bool surfaceReplaced_ = true;    // the surface is to be asked for anew (none yet, or a new size)
    int frameWidth_ = 0, frameHeight_ = 0; // the frame the surface was taken for
    std::vector<SDL_Rect> rects_;
};

} // namespace engine::softdraw
