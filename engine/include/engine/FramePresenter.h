#pragma once
// Where a frame drawn on the CPU is shown: an SDL window's surface, a browser's canvas. The
// software render device draws into the presenter's own pixels when it offers them laid out as
// the frame (nothing copied to show them), else into a buffer of its own, and after each frame
// hands over the rectangles that changed.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/RenderDevice.h"

namespace engine {

class FramePresenter {
public:
    virtual ~FramePresenter() = default;

    // Asked before every frame. False: the pixels to draw into are as before. True: they are new
    // (the last frame is not in them), and `pixels` / `stride` (words from a row to the next) are
    // the presenter's own for a frame of `width` x `height`, or null for the device's buffer.
    virtual bool takeTarget(int width, int height, uint32_t*& pixels, std::size_t& stride) = 0;
    // Shows the rectangles `areas` (all of the frame when empty) of the frame at `pixels`
    // (`stride` words a row, 0xAARRGGBB); true when something was shown.
    virtual bool present(const uint32_t* pixels, std::size_t stride, int width, int height,
                         const std::vector<PixelRect>& areas) = 0;
    // Called before the presenter's pixels go away (a window changing size), while they still
    // hold the frame: the device moves the frame into a buffer of its own.
    void whenTargetLeaves(std::function<void()> leaving) { leaving_ = std::move(leaving); }

protected:
    void targetLeaves() {
        if (leaving_) leaving_();
    }

private:
    std::function<void()> leaving_;
};

} // namespace engine
