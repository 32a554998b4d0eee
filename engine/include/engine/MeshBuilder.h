#pragma once
// Collects textured, coloured triangles in world space for one drawTriangles call. Labels,
// particles, progress displays and tile effects all build their geometry through it.
#include <cstdint>
#include <vector>

#include "engine/Geometry.h"
#include "engine/RenderDevice.h"

namespace engine {

class MeshBuilder {
public:
    void clear();
    void reserve(size_t quads);
    bool empty() const { return indices_.empty(); }
    // A quad with corners in world space (bottom left, bottom right, top right, top left) and
    // the texture rectangle `source` in pixels (top-left origin) of a texture `textureSize`.
    void addQuad(const Point corners[4], const Rect& source, Size textureSize, Color4B color);
    // A triangle fan: world positions with their own texture coordinates (0..1, top-left origin).
    void addFan(const std::vector<Point>& positions, const std::vector<Point>& uvs, Color4B color);
    // Draws everything collected in as many calls as the 16-bit indices need (one for up to
    // 65536 vertices).
    void draw(RenderDevice& device, TextureHandle texture, BlendMode blend) const;

private:
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
};

} // namespace engine
