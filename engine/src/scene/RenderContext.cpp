/*
 * Keeps a stack of world transforms and opacities while nodes are drawn and turns node-space
 * geometry into device calls. pushNode adds the state that later draws read, and popNode goes back
 * to the one before. Triangles are transformed into a scratch buffer, unless the device is a
 * DisplayList, which takes the raw vertices together with the transform.
 */
#include "engine/RenderContext.h"

#include "engine/DisplayList.h"

#include <algorithm>
#include <cmath>

namespace engine {

RenderContext::RenderContext(RenderDevice& device) : device_(device), list_(dynamic_cast<DisplayList*>(&device)) {
    states_.push_back(State{});
}

void RenderContext::pushNode(const AffineTransform& world, float opacity) {
    states_.push_back(State{world, std::clamp(opacity, 0.f, 1.f)});
}

void RenderContext::popNode() {
    // The bottom state stays even after an extra pop, so there is still a state to draw with.
    if (states_.size() > 1) states_.pop_back();
}

void RenderContext::drawTriangles(TextureHandle texture, const Vertex* vertices, std::size_t vertexCount,
                                  const uint16_t* indices, std::size_t indexCount, BlendMode blend) {
    if (!vertices || vertexCount == 0) return;
    if (list_) {
        list_->drawTransformedTriangles(transform(), texture, vertices, vertexCount, indices, indexCount, blend);
        return;
    }
    scratch_.assign(vertices, vertices + vertexCount);
    const AffineTransform& t = transform();
    for (Vertex& v : scratch_) v.position = t.apply(v.position);
    device_.drawTriangles(texture, scratch_.data(), scratch_.size(), indices, indexCount, blend);
}

void RenderContext::drawQuad(TextureHandle texture, const Vertex quad[4], BlendMode blend) {
    static const uint16_t kIndices[6] = {0, 1, 2, 0, 2, 3};
    drawTriangles(texture, quad, 4, kIndices, 6, blend);
}

void RenderContext::drawLines(const Point* points, std::size_t count, bool strip, Color4F color, float width) {
    if (!points || count == 0) return;
    scratchPoints_.assign(points, points + count);
    const AffineTransform& t = transform();
    for (Point& p : scratchPoints_) p = t.apply(p);
    // Widths scale with the node, as the lines do.
    const float scale = std::sqrt(std::fabs(t.a * t.d - t.b * t.c));
    // A node scaled 2 by 8 has determinant 16, whose root is 4, so a width of 1 is drawn as 4.
    device_.drawLines(scratchPoints_.data(), scratchPoints_.size(), strip, color, width * scale);
}

void RenderContext::pushClip(const Rect& nodeRect) {
    device_.pushClip(transform().applyToRect(nodeRect));
    ++clipDepth_;
}

void RenderContext::popClip() {
    // A pop without a matching push is dropped here and does not reach the device's clip stack.
    if (clipDepth_ == 0) return;
    --clipDepth_;
    device_.popClip();
}

Color4B RenderContext::tinted(Color3B color, uint8_t alpha) const {
    const float a = std::round(alpha * opacity());
    return Color4B(color.r, color.g, color.b, static_cast<uint8_t>(std::clamp(a, 0.f, 255.f)));
}

void appendQuadIndices(std::vector<uint16_t>& indices, std::size_t quadIndex) {
    // Quad 1 gives 4, 5, 6, 4, 6, 7. The base wraps at 16 bits, so quad 16384 starts at 0 again.
    const auto base = static_cast<uint16_t>(quadIndex * 4);
    const uint16_t pattern[6] = {0, 1, 2, 0, 2, 3};
    for (uint16_t offset : pattern) indices.push_back(static_cast<uint16_t>(base + offset));
}

} // namespace engine
