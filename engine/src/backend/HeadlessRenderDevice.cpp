/*
 * Supplies the render device's shared parts, which are mesh checks, a stored error and
 * pixel-rectangle arithmetic, and a device that counts draw calls instead of drawing. beginFrame
 * or beginPartialFrame resets the counts in current_, draw calls add to them only inside a frame,
 * and endFrame copies them to finished_. After the first finished frame, readPixels returns a
 * picture filled with the clear colour, whatever was drawn.
 */
#include "engine/HeadlessRenderDevice.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

RenderDevice::~RenderDevice() = default;

// Indices must be given exactly when their count is not zero, and the count that forms the
// triangles must divide by 3. 4 vertices with 6 indices pass; 4 vertices without indices fail,
// since 4 % 3 is 1.
bool RenderDevice::acceptsTriangles(const Vertex* vertices, std::size_t vertexCount, const uint16_t* indices,
                                    std::size_t indexCount) {
    bool valid = vertices && vertexCount != 0 && vertexCount <= static_cast<std::size_t>(INT_MAX) &&
                 indexCount <= static_cast<std::size_t>(INT_MAX) && (indices == nullptr) == (indexCount == 0) &&
                 (indexCount ? indexCount : vertexCount) % 3 == 0;
    // `valid` is tested first, so `indices` is not read after a failed check, and the loop ends at
    // the first index out of range.
    for (std::size_t i = 0; valid && i < indexCount; ++i) valid = indices[i] < vertexCount;
    if (!valid) recordError(kInvalidValue);
    return valid;
}

// Keeps the first error until takeError collects it, so later errors do not hide the one that came
// first.
void RenderDevice::recordError(unsigned code) {
    if (error_ == 0) error_ = code;
}

unsigned RenderDevice::takeError() {
    const unsigned code = error_;
    error_ = 0;
    return code;
}

// A device that does not override this starts a full frame and ignores the areas.
void RenderDevice::beginPartialFrame(Color4B clear, const std::vector<PixelRect>&) { beginFrame(clear); }
void RenderDevice::setDrawArea(const PixelRect&) {}
bool RenderDevice::resizeFrame(int, int) { return false; }

PixelRect PixelRect::intersection(const PixelRect& o) const {
    const int left = std::max(x, o.x), top = std::max(y, o.y);
    const int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    // Rectangles that do not meet would give a negative size, which becomes 0: spans 0 to 10 and
    // 20 to 30 give left 20, right 10 and width 0.
    return PixelRect{left, top, std::max(0, r - left), std::max(0, b - top)};
}

PixelRect PixelRect::united(const PixelRect& o) const {
    // An empty rectangle still has a position, and including it would stretch the result to a
    // corner that covers nothing.
    if (empty()) return o;
    if (o.empty()) return *this;
    const int left = std::min(x, o.x), top = std::min(y, o.y);
    return PixelRect{left, top, std::max(right(), o.right()) - left, std::max(bottom(), o.bottom()) - top};
}

// Rounds outward, so pixels only partly touched are included: a span from 1.2 to 3.5 becomes 1 to
// 4, a width of 3.
PixelRect pixelsCovering(const Rect& r) {
    // NaN has to be caught here, because clamping does not remove it and converting it to int is
    // undefined.
    if (std::isnan(r.getMinX()) || std::isnan(r.getMinY()) || std::isnan(r.getMaxX()) || std::isnan(r.getMaxY()))
        return PixelRect{}; // covers nothing
    // Within +-1e6 a float converts to int exactly after its fraction is cut; stepping down
    // (or up) when that moved it gives floor (or ceil) without a library call.
    auto floorOf = [](float v) {
        v = std::clamp(v, -1e6f, 1e6f);
        const int i = static_cast<int>(v);
        // The cast cuts toward zero, so only negative fractions step down: -0.5 becomes 0 and then
        // -1, while 1.7 stays at 1.
        return static_cast<float>(i) > v ? i - 1 : i;
    };
    auto ceilOf = [](float v) {
        v = std::clamp(v, -1e6f, 1e6f);
        const int i = static_cast<int>(v);
        return static_cast<float>(i) < v ? i + 1 : i;
    };
    const int x0 = floorOf(r.getMinX()), y0 = floorOf(r.getMinY());
    const int x1 = ceilOf(r.getMaxX()), y1 = ceilOf(r.getMaxY());
    return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Returns 0 for an invalid image. The device keeps its own copy of the picture, which textureImage
// gives back.
TextureHandle HeadlessRenderDevice::createTexture(const Image& image) {
    if (!image.isValid()) return 0;
    const TextureHandle handle = nextHandle_++;
    textures_[handle] = image;
    return handle;
}

void HeadlessRenderDevice::destroyTexture(TextureHandle texture) { textures_.erase(texture); }

void HeadlessRenderDevice::setViewTransform(const AffineTransform& designToPixels, Size framePixels) {
    view_ = designToPixels;
    framePixels_ = framePixels;
}

void HeadlessRenderDevice::beginFrame(Color4B clear) {
    clear_ = clear;
    current_ = FrameStats{};
    // Negative sizes are raised to 0 before the unsigned cast, which would otherwise make them
    // enormous.
    current_.pixels = uint64_t(std::max(0L, std::lround(framePixels_.width))) *
                      uint64_t(std::max(0L, std::lround(framePixels_.height)));
    drawnTextures_.clear();
    clips_.clear();
    areas_.clear();
    inFrame_ = true;
    ++framesDrawn_;
}

void HeadlessRenderDevice::beginPartialFrame(Color4B clear, const std::vector<PixelRect>& areas) {
    // Must come first, since beginFrame clears areas_ and the counts that are filled in below. The
    // full-frame pixel count is then replaced by the sum of the areas, in which overlapping parts
    // count more than once.
    beginFrame(clear);
    areas_ = areas;
    current_.areas = static_cast<unsigned>(areas.size());
    current_.pixels = 0;
    for (const PixelRect& area : areas) current_.pixels += area.area();
}

void HeadlessRenderDevice::setDrawArea(const PixelRect&) { clips_.clear(); }

void HeadlessRenderDevice::drawTriangles(TextureHandle texture, const Vertex* vertices, std::size_t vertexCount,
                                         const uint16_t* indices, std::size_t indexCount, BlendMode) {
    // Calls outside a frame, or without vertices, are ignored without recording an error; only an
    // index out of range records one.
    if (!inFrame_ || !vertices || vertexCount == 0) return;
    if (indices) {
        for (std::size_t i = 0; i < indexCount; ++i)
            if (indices[i] >= vertexCount) { // a broken mesh is refused whole
                recordError(kInvalidValue);
                return;
            }
    }
    // The division drops an incomplete triangle: 7 indices count as 2.
    const std::size_t triangles = (indices ? indexCount : vertexCount) / 3;
    if (triangles == 0) return;
    ++current_.drawCalls;
    current_.triangles += static_cast<unsigned>(triangles);
    drawnTextures_.push_back(texture);
}

void HeadlessRenderDevice::drawLines(const Point* points, std::size_t count, bool strip, Color4F, float) {
    if (!inFrame_) return;
    if (!points || count < 2) {
        recordError(kInvalidValue);
        return;
    }
    ++current_.drawCalls;
    // 5 points make 4 lines as a strip but 2 as separate pairs, where the last point is left over.
    current_.lines += static_cast<unsigned>(strip ? count - 1 : count / 2);
}


void HeadlessRenderDevice::pushClip(const Rect& designRect) { clips_.push_back(designRect); }

void HeadlessRenderDevice::popClip() {
    if (!clips_.empty()) clips_.pop_back();
}

void HeadlessRenderDevice::endFrame() {
    if (!inFrame_) return;
    inFrame_ = false;
    // The finished counts stay until the next endFrame, so they are not disturbed while a new
    // frame is being counted.
    finished_ = current_;
    hasFrame_ = true;
}

bool HeadlessRenderDevice::readPixels(Image& out) {
    const int width = static_cast<int>(std::lround(framePixels_.width));
    const int height = static_cast<int>(std::lround(framePixels_.height));
    if (!hasFrame_ || width <= 0 || height <= 0) return false;
    Image frame;
    frame.width = width;
    frame.height = height;
    // The first factor is widened so that the product is not computed in int.
    frame.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < frame.rgba.size(); i += 4) {
        frame.rgba[i] = clear_.r;
        frame.rgba[i + 1] = clear_.g;
        frame.rgba[i + 2] = clear_.b;
        frame.rgba[i + 3] = clear_.a;
    }
    out = std::move(frame);
    return true;
}

// Points to the device's own copy, so it must not be used after destroyTexture for that handle; an
// unknown handle gives null.
const Image* HeadlessRenderDevice::textureImage(TextureHandle texture) const {
    auto it = textures_.find(texture);
    return it == textures_.end() ? nullptr : &it->second;
}

} // namespace engine
