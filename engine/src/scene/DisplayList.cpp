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

uint64_t rotl(uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }

// One step of a lane: the word mixed in, spread by an odd multiply and a rotation.
uint64_t step(uint64_t lane, uint64_t word) { return rotl((lane ^ word) * 0x9E3779B97F4A7C15ull, 31); }

// Spreads every bit of `h` over the whole word.
uint64_t finish(uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 33);
}

uint64_t loadWord(const unsigned char* bytes) {
    uint64_t word;
    std::memcpy(&word, bytes, 8);
    return word;
}

// Hashes words in four lanes taken in turn, so that the multiplies of a long vertex run
// overlap instead of waiting on each other.
class Hasher {
public:
    void addWord(uint64_t word) {
        lanes_[next_] = step(lanes_[next_], word);
        next_ = (next_ + 1) & 3;
    }
    void addBytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        addWord(size);
        std::size_t i = 0;
        for (; i + 8 <= size; i += 8) addWord(loadWord(bytes + i));
        if (i == size) return;
        uint64_t tail = 0;
        std::memcpy(&tail, bytes + i, size - i);
        addWord(tail);
    }
    uint64_t result() const { return finish(lanes_[0] ^ rotl(lanes_[1], 17) ^ rotl(lanes_[2], 29) ^ rotl(lanes_[3], 43)); }

private:
    uint64_t lanes_[4] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull, 0x082EFA98EC4E6C89ull};
    unsigned next_ = 0;
};

// A triangle's hash: its three corners' vertices, wherever they are stored.
uint64_t hashTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    Hasher hash;
    for (const Vertex* v : {&a, &b, &c}) hash.addBytes(v, sizeof(Vertex));
    return hash.result();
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
    Hasher hash;
    hash.addBytes(&key, sizeof key);
    if (command.lines) {
        hash.addBytes(points_.data() + command.first, command.count * sizeof(Point));
    } else {
        hash.addBytes(vertices_.data() + command.first, command.count * sizeof(Vertex));
        hash.addBytes(indices_.data() + command.firstIndex, command.indexCount * sizeof(uint16_t));
    }
    command.hash = hash.result();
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
    add(command, boundsOf(view_, frame_, vertexCount, 0, [stored](std::size_t i) { return stored[i].position; }));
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
        } else if (area && siftTriangles(c, *area)) {
            if (!siftedIndices_.empty())
                device.drawTriangles(c.texture, siftedVertices_.data(), siftedVertices_.size(), siftedIndices_.data(),
                                     siftedIndices_.size(), c.blend);
        } else {
            device.drawTriangles(c.texture, vertices_.data() + c.first, c.count,
                                 c.indexCount ? indices_.data() + c.firstIndex : nullptr, c.indexCount, c.blend);
        }
    }
    for (; !pushed.empty(); pushed.pop_back()) device.popClip();
}

bool DisplayList::siftTriangles(const Command& c, const PixelRect& area) const {
    // A batch of sprites replayed into a small damaged area mostly lies outside it; the device
    // would set up every sprite only to clip it away. Dropping a triangle whose pixels miss the
    // area changes nothing there (the device draws nothing outside it), and the rest keep their
    // order.
    constexpr uint32_t kFewestToSift = 8 * 6;
    if (c.indexCount < kFewestToSift || c.indexCount % 3 != 0 || area.contains(c.bounds)) return false;
    // The area in design units, grown by a few pixels more than any draw's pixels reach past
    // its corners (so that rounding here never drops a triangle that touches it); the view of
    // a frame has no rotation, or nothing is sifted.
    if (view_.b != 0 || view_.c != 0 || view_.a == 0 || view_.d == 0) return false;
    constexpr float kReach = float(kMargin) + 2;
    float left = (float(area.x) - kReach - view_.tx) / view_.a, right = (float(area.right()) + kReach - view_.tx) / view_.a;
    float low = (float(area.y) - kReach - view_.ty) / view_.d, high = (float(area.bottom()) + kReach - view_.ty) / view_.d;
    if (left > right) std::swap(left, right);
    if (low > high) std::swap(low, high);
    const Vertex* vertices = vertices_.data() + c.first;
    const uint16_t* indices = indices_.data() + c.firstIndex;
    siftedVertices_.clear();
    siftedIndices_.clear();
    for (uint32_t k = 0; k < c.indexCount;) {
        // Two triangles (a, b, c) and (a, c, d) are one quad: kept or dropped together, and
        // passed on as a quad, as the device recognises it.
        const bool quad = k + 6 <= c.indexCount && indices[k + 3] == indices[k] && indices[k + 4] == indices[k + 2];
        const uint32_t corners = quad ? 4 : 3;
        const uint16_t at[4] = {indices[k], indices[k + 1], indices[k + 2], quad ? indices[k + 5] : indices[k]};
        // Outside when every corner lies beyond one edge (a corner that is not a number is
        // beyond none, so such a triangle goes to the device).
        bool beyondLeft = true, beyondRight = true, beyondLow = true, beyondHigh = true;
        if (std::max({at[0], at[1], at[2], at[3], indices[k + (quad ? 3 : 0)], indices[k + (quad ? 4 : 0)]}) >= c.count)
            return false; // a broken mesh: the device reports it
        for (uint32_t i = 0; i < corners; ++i) {
            const Point& p = vertices[at[i]].position;
            beyondLeft = beyondLeft && p.x < left;
            beyondRight = beyondRight && p.x > right;
            beyondLow = beyondLow && p.y < low;
            beyondHigh = beyondHigh && p.y > high;
        }
        if (!(beyondLeft || beyondRight || beyondLow || beyondHigh)) {
            if (siftedVertices_.size() + corners > 65536) return false; // 16-bit indices
            const auto base = static_cast<uint16_t>(siftedVertices_.size());
            for (uint32_t i = 0; i < corners; ++i) siftedVertices_.push_back(vertices[at[i]]);
            const uint16_t pattern[6] = {0, 1, 2, 0, 2, 3};
            for (uint32_t i = 0; i < (quad ? 6u : 3u); ++i) siftedIndices_.push_back(uint16_t(base + pattern[i]));
        }
        k += quad ? 6 : 3;
    }
    return true;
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

namespace {

// Pairs the items of two sequences in order: first the equal ones at both ends, then, between
// them, each item of `after` with the first equal unpaired item of `before` that comes after the
// last pair (by hash, so the search stays O(n log n)). Order matters to the pixels: an item
// drawn over another must stay over it. `hashA(i)`/`hashB(j)` give the hashes, `same(i, j)`
// the full comparison, `paired(i, j)` receives each pair in order.
template <typename HashA, typename HashB, typename Same, typename Paired>
void pairInOrder(std::size_t countA, std::size_t countB, HashA hashA, HashB hashB, Same same, Paired paired) {
    std::size_t head = 0;
    while (head < countA && head < countB && same(head, head)) paired(head, head), ++head;
    std::size_t tail = 0;
    while (tail < countA - head && tail < countB - head && same(countA - 1 - tail, countB - 1 - tail)) ++tail;
    const std::size_t endA = countA - tail, endB = countB - tail;
    constexpr std::size_t kFewToScan = 8; // this many or fewer on a side: compared directly
    if (head < endA && head < endB && (endA - head <= kFewToScan || endB - head <= kFewToScan)) {
        std::size_t next = head;
        for (std::size_t j = head; j < endB && next < endA; ++j)
            for (std::size_t i = next; i < endA; ++i)
                if (same(i, j)) {
                    paired(i, j);
                    next = i + 1;
                    break;
                }
    } else if (head < endA && head < endB) {
        std::vector<std::pair<uint64_t, uint32_t>> byHash;
        byHash.reserve(endA - head);
        for (std::size_t i = head; i < endA; ++i) byHash.emplace_back(hashA(i), static_cast<uint32_t>(i));
        std::sort(byHash.begin(), byHash.end());
        long last = long(head) - 1;
        for (std::size_t j = head; j < endB; ++j) {
            const uint64_t h = hashB(j);
            auto it = std::lower_bound(byHash.begin(), byHash.end(), std::make_pair(h, static_cast<uint32_t>(last + 1)));
            for (; it != byHash.end() && it->first == h; ++it) {
                if (!same(it->second, j)) continue;
                paired(it->second, j);
                last = long(it->second);
                break;
            }
        }
    }
    for (std::size_t k = 0; k < tail; ++k) paired(endA + k, endB + k);
}

} // namespace

std::vector<PixelRect> frameDamage(const DisplayList& before, const DisplayList& after, std::size_t maxRects) {
    std::vector<PixelRect> damage;
    if (!(before.frame_ == after.frame_)) {
        addDamage(damage, before.frame_.united(after.frame_), maxRects);
        return damage;
    }
    using Command = DisplayList::Command;
    const std::vector<Command>& was = before.commands_;
    const std::vector<Command>& is = after.commands_;
    // Equal draws paired in drawing order; the draws left between two pairs changed.
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    pairInOrder(
        was.size(), is.size(), [&](std::size_t i) { return was[i].hash; }, [&](std::size_t j) { return is[j].hash; },
        [&](std::size_t i, std::size_t j) { return before.sameDraw(was[i], after, is[j]); },
        [&](std::size_t i, std::size_t j) { pairs.emplace_back(i, j); });
    pairs.emplace_back(was.size(), is.size()); // the end closes the last stretch
    // Within each stretch of changed draws, a mesh drawn in both frames with the same texture,
    // blend and clip (a sprite batch that gained or lost a sprite, a particle system, a label) is
    // compared triangle by triangle; every other changed draw counts whole.
    auto sameKind = [&](const Command& a, const Command& b) {
        return !a.lines && !b.lines && a.texture == b.texture && a.blend == b.blend &&
               before.clipPixels(a.clip) == after.clipPixels(b.clip);
    };
    std::size_t i = 0, j = 0;
    for (const auto& [pairedOld, pairedNew] : pairs) {
        for (; j < pairedNew; ++j) {
            std::size_t partner = i;
            while (partner < pairedOld && !sameKind(was[partner], is[j])) ++partner;
            if (partner < pairedOld && before.addChangedTriangles(was[partner], after, is[j], damage, maxRects)) {
                for (; i < partner; ++i) addDamage(damage, was[i].bounds, maxRects);
                i = partner + 1;
            } else {
                addDamage(damage, is[j].bounds, maxRects);
            }
        }
        for (; i < pairedOld; ++i) addDamage(damage, was[i].bounds, maxRects);
        i = pairedOld + 1;
        j = pairedNew + 1;
    }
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
    const Vertex* va = vertices_.data() + a.first;
    const Vertex* vb = other.vertices_.data() + b.first;
    const uint16_t* ia = a.indexCount ? indices_.data() + a.firstIndex : nullptr;
    const uint16_t* ib = b.indexCount ? other.indices_.data() + b.firstIndex : nullptr;
    auto cornerA = [&](std::size_t k) { return ia ? std::size_t(ia[k]) : k; };
    auto cornerB = [&](std::size_t k) { return ib ? std::size_t(ib[k]) : k; };
    for (std::size_t k = 0; k < cornersA; ++k)
        if (cornerA(k) >= a.count) return false;
    for (std::size_t k = 0; k < cornersB; ++k)
        if (cornerB(k) >= b.count) return false;
    auto hashOf = [](const Vertex* v, std::size_t c0, std::size_t c1, std::size_t c2) {
        return hashTriangle(v[c0], v[c1], v[c2]);
    };
    // A triangle is its three corners' vertices, wherever they are stored: a sprite that leaves
    // a batch moves the indices of those after it but not their look.
    // Pairs come in drawing order on both sides, so the triangles skipped between two pairs are
    // the ones without a partner; each adds its own bounds (a batch whose sprites all moved
    // damages where each sprite was and is, not the whole batch's bounds).
    const std::size_t trianglesA = cornersA / 3, trianglesB = cornersB / 3;
    std::vector<PixelRect> changed;
    std::size_t nextA = 0, nextB = 0;
    auto skipTo = [&](std::size_t s, std::size_t t) {
        for (; nextA < s; ++nextA) changed.push_back(triangleBounds(a, nextA));
        for (; nextB < t; ++nextB) changed.push_back(other.triangleBounds(b, nextB));
    };
    pairInOrder(
        trianglesA, trianglesB,
        [&](std::size_t t) { return hashOf(va, cornerA(3 * t), cornerA(3 * t + 1), cornerA(3 * t + 2)); },
        [&](std::size_t t) { return hashOf(vb, cornerB(3 * t), cornerB(3 * t + 1), cornerB(3 * t + 2)); },
        [&](std::size_t s, std::size_t t) {
            for (std::size_t k = 0; k < 3; ++k)
                if (std::memcmp(va + cornerA(3 * s + k), vb + cornerB(3 * t + k), sizeof(Vertex)) != 0) return false;
            return true;
        },
        [&](std::size_t s, std::size_t t) {
            skipTo(s, t);
            nextA = s + 1, nextB = t + 1;
        });
    skipTo(trianglesA, trianglesB);
    for (const PixelRect& rect : changed) addDamage(damage, rect, maxRects);
    return true;
}

namespace {

// `rect` without `hole`: up to four disjoint pieces (the bands above and below the hole, then
// the parts left and right of it).
void cutAround(const PixelRect& rect, const PixelRect& hole, std::vector<PixelRect>& pieces) {
    const PixelRect in = rect.intersection(hole);
    if (in.y > rect.y) pieces.push_back(PixelRect{rect.x, rect.y, rect.w, in.y - rect.y});
    if (in.bottom() < rect.bottom()) pieces.push_back(PixelRect{rect.x, in.bottom(), rect.w, rect.bottom() - in.bottom()});
    if (in.x > rect.x) pieces.push_back(PixelRect{rect.x, in.y, in.x - rect.x, in.h});
    if (in.right() < rect.right()) pieces.push_back(PixelRect{in.right(), in.y, rect.right() - in.right(), in.h});
}

// Two rectangles are worth one when their union adds few pixels to those they cover.
bool worthMerging(const PixelRect& a, const PixelRect& b) {
    const uint64_t covered = a.area() + b.area() - a.intersection(b).area();
    return a.united(b).area() <= covered + kMergeSlack;
}

// Merges `rect` into the set where that wastes little; where it overlaps a rectangle it is
// not worth merging with, only the parts outside that rectangle are added (so scattered
// changes, such as the sparks of a few bursts, do not snowball into one rectangle over all
// of them). Past a few levels of cutting, it swallows what it overlaps instead.
void insertDisjoint(std::vector<PixelRect>& rects, PixelRect rect, int depth) {
    constexpr int kDeepestCut = 6;
    // A union that would overlap a third rectangle is not taken: the pieces of a cut would
    // otherwise merge back into what was cut.
    auto overlapsAnother = [&rects](const PixelRect& both, std::size_t except) {
        for (std::size_t k = 0; k < rects.size(); ++k)
            if (k != except && rects[k].intersects(both)) return true;
        return false;
    };
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const bool worth = worthMerging(rects[i], rect) && !overlapsAnother(rects[i].united(rect), i);
            if (worth || (depth >= kDeepestCut && rects[i].intersects(rect))) {
                rect = rects[i].united(rect);
                rects.erase(rects.begin() + long(i));
                merged = true;
                break;
            }
        }
    }
    for (const PixelRect& other : rects) {
        if (!other.intersects(rect)) continue;
        std::vector<PixelRect> pieces;
        cutAround(rect, other, pieces);
        for (const PixelRect& piece : pieces) insertDisjoint(rects, piece, depth + 1);
        return;
    }
    rects.push_back(rect);
}

} // namespace

void addDamage(std::vector<PixelRect>& rects, PixelRect rect, std::size_t maxRects) {
    if (rect.empty()) return;
    insertDisjoint(rects, rect, 0);
    // Too many: merge the pair whose union wastes the fewest pixels, swallowing what that
    // union overlaps, until few enough remain.
    while (rects.size() > std::max<std::size_t>(maxRects, 1)) {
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
        PixelRect both = rects[bestA].united(rects[bestB]);
        rects.erase(rects.begin() + long(bestB));
        rects.erase(rects.begin() + long(bestA));
        for (std::size_t i = 0; i < rects.size();) {
            if (rects[i].intersects(both)) {
                both = both.united(rects[i]);
                rects.erase(rects.begin() + long(i));
                i = 0;
            } else {
                ++i;
            }
        }
        rects.push_back(both);
    }
}

} // namespace engine
