// The software device's window in a browser: the page's canvas (id "canvas"). The frame is
// drawn apart and only its changed rectangles are put into the canvas (putImageData of each),
// so a still screen costs nothing and a small change copies a few pixels.
#include <emscripten.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/SoftwareRenderDevice.h"

namespace engine {

struct SoftwareRenderDevice::Window {
    std::vector<uint8_t> rgba; // one rectangle's pixels as the canvas takes them
    bool shownWhole = true;    // a new canvas: the next frame shows all of it
};

void SoftwareRenderDevice::WindowDeleter::operator()(Window* window) const { delete window; }

bool SoftwareRenderDevice::openWindow(const SoftwareDeviceOptions&) {
    // clang-format off
    const int found = EM_ASM_INT({
        const canvas = document.getElementById('canvas');
        if (!canvas || !canvas.getContext('2d')) return 0;
        canvas.width = $0;
        canvas.height = $1;
        return 1;
    }, width_, height_);
    // clang-format on
    if (!found) {
        log("render: the page has no canvas with a 2D context (id \"canvas\")");
        return false;
    }
    window_.reset(new Window());
    return true;
}

bool SoftwareRenderDevice::chooseTarget() { return false; } // the frame is always drawn apart

void SoftwareRenderDevice::show() {
    std::vector<PixelRect> areas = changed_;
    if (areas.empty() || window_->shownWhole) areas.assign(1, PixelRect{0, 0, width_, height_});
    const PixelRect within{0, 0, width_, height_};
    bool shown = false;
    for (const PixelRect& area : areas) {
        const PixelRect r = area.intersection(within);
        if (r.empty()) continue;
        window_->rgba.resize(std::size_t(r.w) * std::size_t(r.h) * 4);
        uint8_t* out = window_->rgba.data();
        // 0xAARRGGBB words become R, G, B bytes; the canvas shows the frame opaque, as a
        // window does, whatever alpha the drawing left.
        for (int y = 0; y < r.h; ++y) {
            const uint32_t* pixel = rowOf(r.y + y) + std::size_t(r.x);
            for (int x = 0; x < r.w; ++x, ++pixel, out += 4) {
                out[0] = uint8_t(*pixel >> 16);
                out[1] = uint8_t(*pixel >> 8);
                out[2] = uint8_t(*pixel);
                out[3] = 0xFF;
            }
        }
        // The module's memory is shared with the workers, which ImageData does not take: copied.
        // clang-format off
        EM_ASM({
            const bytes = new Uint8ClampedArray($3 * $4 * 4);
            bytes.set(HEAPU8.subarray($0, $0 + bytes.length));
            document.getElementById('canvas').getContext('2d').putImageData(new ImageData(bytes, $3, $4), $1, $2);
        }, window_->rgba.data(), r.x, r.y, r.w, r.h);
        // clang-format on
        shown = true;
    }
    window_->shownWhole = false;
    if (shown) ++framesShown_;
}

} // namespace engine
