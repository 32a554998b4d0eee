/*
 * Collects textured triangles in one vertex list and one 32-bit index list, then sends them to the
 * device in 16-bit batches. Quads and fans offset their indices by the vertex count at the time
 * they are added, so both kinds can be mixed in one mesh. draw() leaves the lists as they are;
 * clear() starts a new mesh.
 */
#include "engine/MeshBuilder.h"

#include <algorithm>

namespace engine {

void MeshBuilder::clear() {
    vertices_.clear();
    indices_.clear();
}

void MeshBuilder::reserve(size_t quads) {
    vertices_.reserve(quads * 4);
    indices_.reserve(quads * 6);
}

// Corners run bottom-left, bottom-right, top-right, top-left, while the source's smallest y is the
// top of the image. For a texture 128 wide, a source from x 32 to 64 gives u 0.25 to 0.5. A zero
// texture size divides by 1 instead.
void MeshBuilder::addQuad(const Point corners[4], const Rect& source, Size textureSize, Color4B color) {
    float tw = textureSize.width > 0 ? textureSize.width : 1, th = textureSize.height > 0 ? textureSize.height : 1;
    float u0 = source.getMinX() / tw, u1 = source.getMaxX() / tw;
    float vTop = source.getMinY() / th, vBottom = source.getMaxY() / th;
    uint32_t base = uint32_t(vertices_.size());
    vertices_.push_back(Vertex{corners[0], u0, vBottom, color});
    vertices_.push_back(Vertex{corners[1], u1, vBottom, color});
    vertices_.push_back(Vertex{corners[2], u1, vTop, color});
    vertices_.push_back(Vertex{corners[3], u0, vTop, color});
    // Two triangles share the diagonal from corner 0 to corner 2: with base 4 the indices are 4,
    // 5, 6 and 4, 6, 7.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
}

void MeshBuilder::addFan(const std::vector<Point>& positions, const std::vector<Point>& uvs, Color4B color) {
    if (positions.size() < 3 || uvs.size() != positions.size()) return;
    uint32_t base = uint32_t(vertices_.size());
    for (size_t i = 0; i < positions.size(); ++i) vertices_.push_back(Vertex{positions[i], uvs[i].x, uvs[i].y, color});
    // The first point belongs to each triangle, so 5 points give 3 triangles: 0-1-2, 0-2-3 and
    // 0-3-4.
    for (uint32_t i = 1; i + 1 < positions.size(); ++i) {
        indices_.push_back(base);
        indices_.push_back(base + i);
        indices_.push_back(base + i + 1);
    }
}

void MeshBuilder::draw(RenderDevice& device, TextureHandle texture, BlendMode blend) const {
    // Split into batches whose indices fit 16 bits. Shapes are appended whole with rising
    // vertex numbers, each starting with its lowest, so a batch starts at a shape's first index.
    constexpr uint32_t kBatchVertices = 65536;
    size_t start = 0;
    while (start < indices_.size()) {
        uint32_t first = indices_[start];
        size_t end = start;
        uint32_t last = first;
        std::vector<uint16_t> batch;
        while (end < indices_.size()) {
            // take whole triangles only
            uint32_t a = indices_[end], b = indices_[end + 1], c = indices_[end + 2];
            uint32_t high = std::max({a, b, c});
            // With 20000 quads, the first batch ends after quad 16383, whose highest vertex is
            // 65535. The next triangle reaches past that, so a second batch starts with first =
            // 65536.
            if (high - first >= kBatchVertices) break;
            batch.push_back(uint16_t(a - first));
            batch.push_back(uint16_t(b - first));
            batch.push_back(uint16_t(c - first));
            last = std::max(last, high);
            end += 3;
        }
        if (batch.empty()) { // a triangle spanning more than a batch cannot be drawn; drop it
            start += 3;
            continue;
        }
        device.drawTriangles(texture, vertices_.data() + first, size_t(last - first + 1), batch.data(), batch.size(),
                             blend);
        start = end;
    }
}

} // namespace engine
