#pragma once
// One frame's drawing, recorded instead of drawn: the director visits the scene into a display
// list, compares it with the last frame's list to find the pixels that changed (frameDamage),
// and replays into the real device only what falls in them. Because the comparison is of what
// every node actually asked to draw (sprites, labels, particles, progress timers, primitives,
// clipped scroll views, tile effects alike), no kind of node can change its look unnoticed.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/RenderDevice.h"

namespace engine {

class DisplayList : public RenderDevice {
public:
    // Starts an empty list for a frame of `framePixels` drawn with `designToPixels`. Textures
    // and errors go to `device` (the real one, which the list is replayed into).
    void begin(RenderDevice& device, const AffineTransform& designToPixels, Size framePixels);
    std::size_t commandCount() const { return commands_.size(); }

    // Replays the recorded draws in order, with their clips. With `area`, only the draws that
    // may touch it (the device confines them to it with setDrawArea beforehand).
    void replay(RenderDevice& device, const PixelRect* area) const;

    // The framebuffer pixels that may differ between the frame `before` and the frame `after`
    // (both of one frame size and view): the bounds of every draw of either list that has no
    // equal partner in the other, partners taken in drawing order; of two such meshes of one
    // texture, blend and clip, only their triangles without a partner. Overlapping or close
    // rectangles are merged; at most `maxRects` are returned. Empty when the frames are equal.
    friend std::vector<PixelRect> frameDamage(const DisplayList& before, const DisplayList& after,
                                              std::size_t maxRects);

    // drawTriangles with every position first mapped by `toWorld` (one copy of the vertices
    // instead of two: the render context draws through it).
    void drawTransformedTriangles(const AffineTransform& toWorld, TextureHandle texture, const Vertex* vertices,
                                  std::size_t vertexCount, const uint16_t* indices, std::size_t indexCount,
                                  BlendMode blend);

    // --- RenderDevice: drawing calls are recorded; textures and errors go to the real device.
    TextureHandle createTexture(const Image& image) override;
    void destroyTexture(TextureHandle texture) override;
    void setViewTransform(const AffineTransform& designToPixels, Size framePixels) override;
    void beginFrame(Color4B) override {}
    void drawTriangles(TextureHandle texture, const Vertex* vertices, std::size_t vertexCount,
                       const uint16_t* indices, std::size_t indexCount, BlendMode blend) override;
    void drawLines(const Point* points, std::size_t count, bool strip, Color4F color, float width) override;
    void pushClip(const Rect& designRect) override;
    void popClip() override;
    void endFrame() override {}
    bool readPixels(Image&) override { return false; }
    FrameStats frameStats() const override { return {}; }
    unsigned takeError() override;

private:
    struct Command {
        bool lines = false;
        bool strip = false;
        BlendMode blend = BlendMode::Normal;
        TextureHandle texture = 0;
        uint32_t first = 0, count = 0;           // vertices (triangles) or points (lines)
        uint32_t firstIndex = 0, indexCount = 0; // triangles only
        Color4F color;                            // lines only
        float width = 0;                          // lines only
        int clip = -1;                            // innermost clip, -1 for none
        PixelRect bounds;                         // pixels it may touch, within its clip
        uint64_t hash = 0;
    };
    struct Clip {
        Rect design;
        int parent = -1;
        PixelRect pixels; // what it lets through, inside its parent
    };
    PixelRect clipPixels(int clip) const;
    bool sameDraw(const Command& a, const DisplayList& other, const Command& b) const;
    // For one mesh drawn in both frames with the same texture, blend and clip: adds the bounds
    // of the triangles of either frame that have no equal partner in the other, partners taken
    // in drawing order (a triangle is its corners' vertices, so a sprite leaving or joining a
    // batch changes only its own triangles), instead of the whole meshes'. Triangles are drawn
    // in order, so a pixel that only paired triangles touch stays as it was. False when a mesh
    // cannot be compared by triangle (indices out of range, corners not in threes).
    bool addChangedTriangles(const Command& a, const DisplayList& other, const Command& b,
                             std::vector<PixelRect>& damage, std::size_t maxRects) const;
    PixelRect triangleBounds(const Command& c, std::size_t triangle) const;
    // The triangles of `c` that may touch `area`, in their order, into the sift buffers; a
    // quad's two halves stay together. False when the mesh is passed on whole (few
    // triangles, indices out of range).
    bool siftTriangles(const Command& c, const PixelRect& area) const;
    void add(Command command, const PixelRect& touched);

    RenderDevice* device_ = nullptr;
    AffineTransform view_;
    PixelRect frame_;
    std::vector<Command> commands_;
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
    std::vector<Point> points_;
    std::vector<Clip> clips_;
    int currentClip_ = -1;
    mutable std::vector<Vertex> siftedVertices_; // replay's scratch: a mesh's triangles in an area
    mutable std::vector<uint16_t> siftedIndices_;
};

std::vector<PixelRect> frameDamage(const DisplayList& before, const DisplayList& after, std::size_t maxRects);

// Adds `rect` to a set of disjoint damage rectangles (an overlap would be drawn twice): merged
// with those whose union with it wastes few pixels, cut around the others it overlaps; then
// the pair that wastes the fewest pixels is merged until at most `maxRects` remain.
void addDamage(std::vector<PixelRect>& rects, PixelRect rect, std::size_t maxRects);

} // namespace engine
