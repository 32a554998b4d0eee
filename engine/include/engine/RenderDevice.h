#pragma once
// The drawing interface the scene graph renders through. Implemented by the SDL device and by
// the headless device. All coordinates are design units in world space; the device maps them
// to framebuffer pixels with the view transform the director sets.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Image.h"

namespace engine {

enum class BlendMode {
    Normal,   // src*a + dst*(1-a)
    Additive, // src*a + dst
};

struct Vertex {
    Point position; // design units, world space
    float u = 0, v = 0; // texture coordinates, 0..1, v=0 at the picture's top row
    Color4B color;      // multiplies the texture colour (straight alpha)
};

using TextureHandle = uint32_t; // 0 = no texture (solid colour)

// Counters of one frame, reset by beginFrame.
struct FrameStats {
    unsigned drawCalls = 0;
    unsigned triangles = 0;
    unsigned lines = 0;
    unsigned areas = 0;       // rectangles redrawn; 0 for a whole frame
    uint64_t pixels = 0;      // framebuffer pixels cleared and redrawn
};

// A rectangle of framebuffer pixels (origin top-left, y down): columns x..x+w-1, rows y..y+h-1.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    int right() const { return x + w; }
    int bottom() const { return y + h; }
    uint64_t area() const { return empty() ? 0 : uint64_t(w) * uint64_t(h); }
    // Every pixel of `o` is one of these (an empty `o` is in any rectangle).
    bool contains(const PixelRect& o) const {
        return o.empty() || (x <= o.x && y <= o.y && o.right() <= right() && o.bottom() <= bottom());
    }
    bool intersects(const PixelRect& o) const {
        return !empty() && !o.empty() && x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
    }
    PixelRect intersection(const PixelRect& o) const;
    PixelRect united(const PixelRect& o) const; // the smallest rectangle holding both
    bool operator==(const PixelRect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

// The pixels a rectangle in framebuffer coordinates touches (outward to whole pixels), clamped
// to +-1e6 so that a huge or infinite rectangle stays representable. Devices clip with it.
PixelRect pixelsCovering(const Rect& framebufferRect);

class RenderDevice {
public:
    virtual ~RenderDevice();

    // Uploads a picture; returns 0 when it cannot. The handle lives until destroyTexture.
    virtual TextureHandle createTexture(const Image& image) = 0;
    // Uploads a picture whose pixels the caller no longer needs: a device that keeps its own
    // copy may take them over (converting in place) instead of copying, and then leaves
    // `image.rgba` empty (its size stays). On failure (0) `image` is untouched. The default copies.
    virtual TextureHandle adoptTexture(Image& image) { return createTexture(image); }
    virtual void destroyTexture(TextureHandle texture) = 0;
    // True when the device keeps its own full copy of every uploaded picture, so the caller
    // need not keep the pixels (they cannot be uploaded again to another device then).
    virtual bool keepsTexturePixels() const { return false; }
    // Design-to-framebuffer mapping (fit policy, letterbox, y flip) set by the director.
    virtual void setViewTransform(const AffineTransform& designToPixels, Size framePixels) = 0;
    // The frame becomes `width` x `height` pixels (its window changed size); nothing of the last
    // frame is kept, the next one is drawn whole. False (the frame as it was) when the device
    // cannot, or for an impossible size.
    virtual bool resizeFrame(int width, int height);
    virtual void beginFrame(Color4B clear) = 0;
    // --- Partial frames, for devices that keep the last frame (keepsFrame()): the director
    // then redraws only what changed. beginPartialFrame clears `areas` (framebuffer pixels,
    // inside the frame) and keeps every other pixel of the last frame; setDrawArea confines
    // the draws that follow, and every clip pushed after it, to one of those areas; endFrame
    // shows the result.
    virtual bool keepsFrame() const { return false; }
    virtual void beginPartialFrame(Color4B clear, const std::vector<PixelRect>& areas);
    virtual void setDrawArea(const PixelRect& area);
    // Indexed triangles (indexCount a multiple of 3); without indices the vertices are taken
    // three at a time.
    virtual void drawTriangles(TextureHandle texture, const Vertex* vertices, std::size_t vertexCount,
                               const uint16_t* indices, std::size_t indexCount, BlendMode blend) = 0;
    // A polyline (strip) or separate segments (pairs of points); width in design units.
    virtual void drawLines(const Point* points, std::size_t count, bool strip, Color4F color, float width) = 0;
    // Restricts drawing to a design rectangle, intersected with the clip below it (scroll views).
    virtual void pushClip(const Rect& designRect) = 0;
    virtual void popClip() = 0;
    virtual void endFrame() = 0;
    // The last finished frame at framebuffer size; false when there is none.
    virtual bool readPixels(Image& out) = 0;
    virtual FrameStats frameStats() const = 0;
    // The first error code recorded since the last call (GPU codes, e.g. 0x0501 for a refused
    // draw with bad arguments), then clears it; 0 when there was none.
    virtual unsigned takeError();

protected:
    static constexpr unsigned kInvalidValue = 0x0501; // the GPU code for a bad argument
    void recordError(unsigned code); // keeps the first until takeError()
    // The checks every drawing device makes before a triangle draw: vertices given, counts
    // that fit an int, indices given exactly when counted, whole triangles, every index inside
    // the vertices. Records kInvalidValue and returns false when one fails.
    bool acceptsTriangles(const Vertex* vertices, std::size_t vertexCount, const uint16_t* indices,
                          std::size_t indexCount);

private:
    unsigned error_ = 0;
};

} // namespace engine
