// Shows the software device's frames in a browser, in the page's canvas (id "canvas", given the
// frame's size): the frame is drawn in the device's own buffer and only its changed rectangles
// are put into the canvas (putImageData of each), so a still screen costs nothing and a small
// change copies a few pixels.
#include <emscripten.h>

#include <vector>

#include "engine/Log.h"
#include "render/software/WindowPresenter.h"

namespace engine::softdraw {
namespace {

class CanvasPresenter : public FramePresenter {
public:
    CanvasPresenter(int width, int height) : canvasWidth_(width), canvasHeight_(height) {}

    bool takeTarget(int, int, uint32_t*& pixels, std::size_t& stride) override {
        pixels = nullptr; // the device's own buffer, always
        stride = 0;
        return false;
    }

    bool present(const uint32_t* pixels, std::size_t stride, int width, int height,
                 const std::vector<PixelRect>& areas) override {
        if (width != canvasWidth_ || height != canvasHeight_) {
            // clang-format off
            EM_ASM({
                const canvas = document.getElementById('canvas');
                canvas.width = $0;
                canvas.height = $1;
            }, width, height);
            // clang-format on
            canvasWidth_ = width;
            canvasHeight_ = height;
            shownWhole_ = true; // a canvas given a new size holds nothing
        }
        std::vector<PixelRect> shown = areas;
        if (shown.empty() || shownWhole_) shown.assign(1, PixelRect{0, 0, width, height});
        shownWhole_ = false;
        const PixelRect within{0, 0, width, height};
        bool any = false;
        for (const PixelRect& area : shown) {
            const PixelRect r = area.intersection(within);
            if (r.empty()) continue;
            rgba_.resize(std::size_t(r.w) * std::size_t(r.h) * 4);
            uint8_t* out = rgba_.data();
            // 0xAARRGGBB words become R, G, B bytes; the canvas shows the frame opaque, as a
            // window does, whatever alpha the drawing left.
            for (int y = 0; y < r.h; ++y) {
                const uint32_t* pixel = pixels + std::size_t(r.y + y) * stride + std::size_t(r.x);
                for (int x = 0; x < r.w; ++x, ++pixel, out += 4) {
                    out[0] = uint8_t(*pixel >> 16);
                    out[1] = uint8_t(*pixel >> 8);
                    out[2] = uint8_t(*pixel);
                    out[3] = 0xFF;
                }
            }
            // The module's memory is shared with its workers, which ImageData does not take: copied.
            // clang-format off
            EM_ASM({
                const bytes = new Uint8ClampedArray($3 * $4 * 4);
                bytes.set(HEAPU8.subarray($0, $0 + bytes.length));
                document.getElementById('canvas').getContext('2d').putImageData(new ImageData(bytes, $3, $4), $1, $2);
            }, rgba_.data(), r.x, r.y, r.w, r.h);
            // clang-format on
            any = true;
        }
        return any;
    }

private:
    std::vector<uint8_t> rgba_; // one rectangle's pixels as the canvas takes them
    int canvasWidth_, canvasHeight_;
    bool shownWhole_ = true;    // a new canvas: the first frame shows all of it
};

} // namespace

std::unique_ptr<FramePresenter> openWindowPresenter(const std::string&, int width, int height, bool, bool) {
    // clang-format off
    const int found = EM_ASM_INT({
        const canvas = document.getElementById('canvas');
        if (!canvas || !canvas.getContext('2d')) return 0;
        canvas.width = $0;
        canvas.height = $1;
        return 1;
    }, width, height);
    // clang-format on
    if (!found) {
        log("render: the page has no canvas with a 2D context (id \"canvas\")");
        return nullptr;
    }
    return std::make_unique<CanvasPresenter>(width, height);
}

} // namespace engine::softdraw
