#include "engine/DisplayList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace engine {
namespace {

// A pixel of margin around every draw: lines and edges may touch the pixel beside their
// mathematical bounds.
constexpr int kMargin = 2;
// Two damage rectangles are merged when their union wastes at most this many pixels.
constexpr uint64_t kMergeSlack = 64 * 64;

uint64_t mix(uint64_t h, uint64_t value) {
    h ^= value + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 0xFF51AFD7ED558CCDull;
}

uint64_t hashBytes(uint64_t h, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        h = mix(h, word);
    }
    uint64_t tail = 0;
    std::memcpy(&tail, bytes + i, size - i);
    return mix(h, tail ^ (uint64_t(size) << 56));
}

// Pixel bounds of points mapped by `view`, grown by `grow` pixels; the whole frame when a
// point is not finite (nobody can tell what such a draw touches).
template <typename Position>
PixelRect boundsOf(const AffineTransform& view, const PixelRect& frame, std::size_t count, float grow,
                   Position position) {
    float minX = std::numeric_limits<float>::infinity(), minY = minX;
    float maxX = -minX, maxY = -minX;
    for (std::size_t i = 0; i < count; ++i) {
        const Point p = view.apply(position(i));
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return frame;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    if (count == 0) return PixelRect{};
    const float g = grow + float(kMargin);
    return pixelsCovering(Rect(minX - g, minY - g, maxX - minX + 2 * g, maxY - minY + 2 * g)).intersection(frame);
}

} // namespace

void DisplayList::begin(RenderDevice& device, const AffineTransform& designToPixels, Size framePixels) {
    device_ = &device;
    view_ = designToPixels;
    frame_ = PixelRect{0, 0, static_cast<int>(std::lround(framePixels.width)),
                       static_cast<int>(std::lround(framePixels.height))};
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    points_.clear();
    clips_.clear();
    currentClip_ = -1;
}

TextureHandle DisplayList::createTexture(const Image& image) { return device_ ? device_->createTexture(image) : 0; }

void DisplayList::destroyTexture(TextureHandle texture) {
    if (device_) device_->destroyTexture(texture);
}

void DisplayList::setViewTransform(const AffineTransform& designToPixels, Size framePixels) {
    view_ = designToPixels;
    frame_ = PixelRect{0, 0, static_cast<int>(std::lround(framePixels.width)),
                       static_cast<int>(std::lround(framePixels.height))};
}

unsigned DisplayList::takeError() { return device_ ? device_->takeError() : 0; }

PixelRect DisplayList::clipPixels(int clip) const { return clip < 0 ? frame_ : clips_[std::size_t(clip)].pixels; }

void DisplayList::add(Command command, const PixelRect& touched) {
    command.clip = currentClip_;
    command.bounds = touched.intersection(clipPixels(currentClip_));
    // Everything but the vertices, hashed in one go.
    struct Key {
        PixelRect bounds, clip;
        Color4F color;
        float width;
        uint32_t texture, indexCount;
        uint8_t lines, strip, blend, pad = 0;
    } key{command.bounds, clipPixels(currentClip_), command.color, command.width, command.texture,
          command.indexCount, uint8_t(command.lines), uint8_t(command.strip), uint8_t(command.blend)};
    uint64_t h = hashBytes(0, &key, sizeof key);
    if (command.lines) {
        h = hashBytes(h, points_.data() + command.first, command.count * sizeof(Point));
    } else {
        h = hashBytes(h, vertices_.data() + command.first, command.count * sizeof(Vertex));
        h = hashBytes(h, indices_.data() + command.firstIndex, command.indexCount * sizeof(uint16_t));
    }
    command.hash = h;
    commands_.push_back(command);
}

void DisplayList::drawTriangles(TextureHandle texture, const Vertex* vertices, std::size_t vertexCount,
                                const uint16_t* indices, std::size_t indexCount, BlendMode blend) {
    drawTransformedTriangles(AffineTransform::identity(), texture, vertices, vertexCount, indices, indexCount, blend);
}

void DisplayList::drawTransformedTriangles(const AffineTransform& toWorld, TextureHandle texture,
                                           const Vertex* vertices, std::size_t vertexCount, const uint16_t* indices,
                                           std::size_t indexCount, BlendMode blend) {
    if (!vertices || vertexCount == 0) return; // nothing to draw, nothing any device would show
    Command command;
    command.texture = texture;
    command.blend = blend;
    command.first = static_cast<uint32_t>(vertices_.size());
    command.count = static_cast<uint32_t>(vertexCount);
    command.firstIndex = static_cast<uint32_t>(indices_.size());
    command.indexCount = indices ? static_cast<uint32_t>(indexCount) : 0;
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    Vertex* stored = vertices_.data() + command.first;
    for (std::size_t i = 0; i < vertexCount; ++i) stored[i].position = toWorld.apply(stored[i].position);
    if (indices) indices_.insert(indices_.end(), indices, indices + indexCount);
    const PixelRect touched =
        boundsOf(view_, frame_, vertexCount, 0, [stored](std::size_t i) { return stored[i].position; });
    add(command, touched);
}

void DisplayList::drawLines(const Point* points, std::size_t count, bool strip, Color4F color, float width) {
    Command command;
    command.lines = true;
    command.strip = strip;
    command.color = color;
    command.width = width;
    command.first = static_cast<uint32_t>(points_.size());
    command.count = points ? static_cast<uint32_t>(count) : 0;
    if (points) points_.insert(points_.end(), points, points + count);
    const float scale = std::sqrt(std::fabs(view_.a * view_.d - view_.b * view_.c));
    const float pixelWidth = std::isfinite(width) ? std::max(1.f, std::fabs(width) * scale) : 1.f;
    const PixelRect touched = boundsOf(view_, frame_, command.count, std::min(pixelWidth / 2, 2e6f),
                                       [points](std::size_t i) { return points[i]; });
    add(command, touched);
}

void DisplayList::pushClip(const Rect& designRect) {
    Clip clip;
    clip.design = designRect;
    clip.parent = currentClip_;
    clip.pixels = pixelsCovering(view_.applyToRect(designRect)).intersection(clipPixels(currentClip_));
    clips_.push_back(clip);
    currentClip_ = static_cast<int>(clips_.size()) - 1;
}

void DisplayList::popClip() {
    if (currentClip_ >= 0) currentClip_ = clips_[std::size_t(currentClip_)].parent;
}

void DisplayList::replay(RenderDevice& device, const PixelRect* area) const {
    std::vector<int> pushed, path; // clips open on the device / wanted, outermost first
    for (const Command& c : commands_) {
        if (area && !c.bounds.intersects(*area)) continue;
        path.clear();
        for (int id = c.clip; id >= 0; id = clips_[std::size_t(id)].parent) path.push_back(id);
        std::reverse(path.begin(), path.end());
        std::size_t common = 0;
        while (common < pushed.size() && common < path.size() && pushed[common] == path[common]) ++common;
        for (; pushed.size() > common; pushed.pop_back()) device.popClip();
        for (std::size_t i = common; i < path.size(); ++i) {
            device.pushClip(clips_[std::size_t(path[i])].design);
            pushed.push_back(path[i]);
        }
        if (c.lines) {
            device.drawLines(c.count ? points_.data() + c.first : nullptr, c.count, c.strip, c.color, c.width);
        } else {
            device.drawTriangles(c.texture, vertices_.data() + c.first, c.count,
                                 c.indexCount ? indices_.data() + c.firstIndex : nullptr, c.indexCount, c.blend);
        }
    }
    for (; !pushed.empty(); pushed.pop_back()) device.popClip();
}

bool DisplayList::sameDraw(const Command& a, const DisplayList& other, const Command& b) const {
    if (a.hash != b.hash || a.lines != b.lines || a.strip != b.strip || a.blend != b.blend || a.texture != b.texture ||
        a.count != b.count || a.indexCount != b.indexCount || !(a.color == b.color) ||
        std::memcmp(&a.width, &b.width, sizeof a.width) != 0 || !(a.bounds == b.bounds) ||
        !(clipPixels(a.clip) == other.clipPixels(b.clip)))
        return false;
    if (a.lines) return std::memcmp(points_.data() + a.first, other.points_.data() + b.first, a.count * sizeof(Point)) == 0;
    return std::memcmp(vertices_.data() + a.first, other.vertices_.data() + b.first, a.count * sizeof(Vertex)) == 0 &&
           std::memcmp(indices_.data() + a.firstIndex, other.indices_.data() + b.firstIndex,
                       a.indexCount * sizeof(uint16_t)) == 0;
}

std::vector<PixelRect> frameDamage(const DisplayList& before, const DisplayList& after, std::size_t maxRects) {
    std::vector<PixelRect> damage;
    if (!(before.frame_ == after.frame_)) {
        addDamage(damage, before.frame_.united(after.frame_), maxRects);
        return damage;
    }
    const std::vector<DisplayList::Command>& was = before.commands_;
    const std::vector<DisplayList::Command>& is = after.commands_;
    std::vector<bool> matched(was.size(), false);
    // Most frames keep most draws in place: pair the equal draws at both ends first, then
    // search the pairs of the draws between them by hash.
    std::size_t head = 0;
    while (head < was.size() && head < is.size() && before.sameDraw(was[head], after, is[head])) matched[head++] = true;
    std::size_t tail = 0;
    while (tail < was.size() - head && tail < is.size() - head &&
           before.sameDraw(was[was.size() - 1 - tail], after, is[is.size() - 1 - tail])) {
        matched[was.size() - 1 - tail] = true;
        ++tail;
    }
    const std::size_t wasEnd = was.size() - tail, isEnd = is.size() - tail;
    // As many changed draws as before, each the same kind at the same place in the order (a
    // particle system, a label, a progress bar that changed): compare them triangle by triangle.
    if (wasEnd - head == isEnd - head && wasEnd > head) {
        bool pairwise = true;
        for (std::size_t k = head; k < wasEnd && pairwise; ++k)
            pairwise = !was[k].lines && !is[k].lines && was[k].texture == is[k].texture &&
                       was[k].blend == is[k].blend && before.clipPixels(was[k].clip) == after.clipPixels(is[k].clip);
        if (pairwise) {
            for (std::size_t k = head; k < wasEnd; ++k)
                if (!before.addChangedTriangles(was[k], after, is[k], damage, maxRects)) {
                    addDamage(damage, was[k].bounds, maxRects);
                    addDamage(damage, is[k].bounds, maxRects);
                }
            return damage;
        }
    }
    // The earlier frame's remaining draws by hash, each hash's in drawing order.
    std::vector<std::pair<uint64_t, uint32_t>> byHash;
    byHash.reserve(wasEnd - head);
    for (std::size_t i = head; i < wasEnd; ++i) byHash.emplace_back(was[i].hash, static_cast<uint32_t>(i));
    std::sort(byHash.begin(), byHash.end());
    // Partners must keep their order: a pixel's colour depends on the order of the draws on it.
    long last = long(head) - 1;
    for (std::size_t j = head; j < isEnd; ++j) {
        const DisplayList::Command& c = is[j];
        auto it = std::lower_bound(byHash.begin(), byHash.end(), std::make_pair(c.hash, static_cast<uint32_t>(last + 1)));
        bool found = false;
        for (; it != byHash.end() && it->first == c.hash; ++it) {
            if (long(it->second) <= last) continue;
            if (before.sameDraw(was[it->second], after, c)) {
                matched[it->second] = true;
                last = long(it->second);
                found = true;
                break;
            }
        }
        if (!found) addDamage(damage, c.bounds, maxRects);
    }
    for (std::size_t i = 0; i < before.commands_.size(); ++i)
        if (!matched[i]) addDamage(damage, before.commands_[i].bounds, maxRects);
    return damage;
}

PixelRect DisplayList::triangleBounds(const Command& c, std::size_t triangle) const {
    const Vertex* v = vertices_.data() + c.first;
    const uint16_t* indices = c.indexCount ? indices_.data() + c.firstIndex + 3 * triangle : nullptr;
    Point corners[3];
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t index = indices ? indices[i] : 3 * triangle + i;
        if (index >= c.count) return c.bounds; // a broken mesh: whatever it draws is within its bounds
        corners[i] = v[index].position;
    }
    return boundsOf(view_, frame_, 3, 0, [&corners](std::size_t i) { return corners[i]; })
        .intersection(clipPixels(c.clip));
}

bool DisplayList::addChangedTriangles(const Command& a, const DisplayList& other, const Command& b,
                                      std::vector<PixelRect>& damage, std::size_t maxRects) const {
    // The corners drawn: by index, or the vertices in turn. A mesh needs three a triangle to be
    // compared by triangle.
    const std::size_t cornersA = a.indexCount ? a.indexCount : a.count;
    const std::size_t cornersB = b.indexCount ? b.indexCount : b.count;
    if (cornersA % 3 != 0 || cornersB % 3 != 0) return false;
    const std::size_t trianglesA = cornersA / 3, trianglesB = cornersB / 3;
    const Vertex* va = vertices_.data() + a.first;
    const Vertex* vb = other.vertices_.data() + b.first;
    const uint16_t* ia = a.indexCount ? indices_.data() + a.firstIndex : nullptr;
    const uint16_t* ib = b.indexCount ? other.indices_.data() + b.firstIndex : nullptr;
    const std::size_t common = std::min(trianglesA, trianglesB);
    for (std::size_t t = 0; t < common; ++t) {
        bool same = true;
        for (std::size_t i = 0; i < 3 && same; ++i) {
            const std::size_t ka = ia ? ia[3 * t + i] : 3 * t + i, kb = ib ? ib[3 * t + i] : 3 * t + i;
            if (ka >= a.count || kb >= b.count) return false;
            same = std::memcmp(va + ka, vb + kb, sizeof(Vertex)) == 0;
        }
        if (same) continue;
        addDamage(damage, triangleBounds(a, t), maxRects);
        addDamage(damage, other.triangleBounds(b, t), maxRects);
    }
    for (std::size_t t = common; t < trianglesA; ++t) addDamage(damage, triangleBounds(a, t), maxRects);
    for (std::size_t t = common; t < trianglesB; ++t) addDamage(damage, other.triangleBounds(b, t), maxRects);
    return true;
}

void addDamage(std::vector<PixelRect>& rects, PixelRect rect, std::size_t maxRects) {
    if (rect.empty()) return;
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const PixelRect both = rects[i].united(rect);
            if (rects[i].intersects(rect) || both.area() <= rects[i].area() + rect.area() + kMergeSlack) {
                rect = both;
                rects.erase(rects.begin() + long(i));
                merged = true;
                break;
            }
        }
    }
    rects.push_back(rect);
    if (rects.size() <= std::max<std::size_t>(maxRects, 1)) return;
    // Too many: merge the pair whose union wastes the fewest pixels, then settle overlaps again.
    std::size_t bestA = 0, bestB = 1;
    uint64_t bestWaste = std::numeric_limits<uint64_t>::max();
    for (std::size_t a = 0; a < rects.size(); ++a)
        for (std::size_t b = a + 1; b < rects.size(); ++b) {
            const uint64_t waste = rects[a].united(rects[b]).area() - rects[a].area() - rects[b].area();
            if (waste < bestWaste) {
                bestWaste = waste;
                bestA = a;
                bestB = b;
            }
        }
    const PixelRect both = rects[bestA].united(rects[bestB]);
    rects.erase(rects.begin() + long(bestB));
    rects.erase(rects.begin() + long(bestA));
    addDamage(rects, both, maxRects);
}

} // namespace engine
