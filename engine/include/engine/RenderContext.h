#pragma once
// What a node sees while it draws: the device, its world transform and cascaded opacity, and
// helpers that emit geometry in the node's own coordinates.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/RenderDevice.h"

namespace engine {

class DisplayList;

class RenderContext {
public:
    explicit RenderContext(RenderDevice& device);

    RenderDevice& device() { return device_; }
    // Node-to-world transform of the node being drawn.
    const AffineTransform& transform() const { return states_.back().transform; }
    // Cascaded opacity of the node being drawn, 0..1 (the product of its and its ancestors').
    float opacity() const { return states_.back().opacity; }

    // Used by Node::visit: enter a node with its world transform and cascaded opacity (0..1).
    void pushNode(const AffineTransform& world, float opacity);
    void popNode();

    // Triangles with positions in the current node's space; they are transformed to world
    // space here. Colours are passed unchanged (apply opacity() yourself where it belongs).
    void drawTriangles(TextureHandle texture, const Vertex* vertices, std::size_t vertexCount,
                       const uint16_t* indices, std::size_t indexCount, BlendMode blend);
    // One quad (bottom-left, bottom-right, top-right, top-left) in node space.
    void drawQuad(TextureHandle texture, const Vertex quad[4], BlendMode blend);
    // Lines with points in node space; width in design units.
    void drawLines(const Point* points, std::size_t count, bool strip, Color4F color, float width);
    // Clip to a rectangle in the current node's space (its world bounding box is used).
    void pushClip(const Rect& nodeRect);
    void popClip();

    // Colour with the cascaded opacity applied to `alpha` (0..255).
    Color4B tinted(Color3B color, uint8_t alpha) const;

private:
    struct State {
        AffineTransform transform;
        float opacity = 1;
    };
    RenderDevice& device_;
    DisplayList* list_ = nullptr; // device_ when the frame is being recorded
    std::vector<State> states_;
    std::vector<Vertex> scratch_;
    std::vector<Point> scratchPoints_;
    int clipDepth_ = 0;
};

// Index pattern of quads: for quad q, (4q, 4q+1, 4q+2, 4q, 4q+2, 4q+3).
void appendQuadIndices(std::vector<uint16_t>& indices, std::size_t quadIndex);

} // namespace engine
