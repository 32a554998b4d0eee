// The software device's upright quads (sprites, backdrops, rectangles): both triangles of an
// axis-aligned rectangle drawn in one pass, from pixels kept between frames where they are.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <initializer_list>

#include "engine/SoftwareRenderDevice.h"
#include "render/software/FixedPoint.h"
#include "render/software/KeptPixels.h"
#include "render/software/PixelKernels.h"
#include "render/software/RasterVertex.h"

namespace engine {

using namespace softdraw;

namespace {
constexpr int64_t kSmallestSprite = 8 * 8;
constexpr int64_t kSmallestKept = 128 * 128;
} // namespace

// One textured upright quad being drawn: where it lies in the frame and in its texture.
struct SoftwareRenderDevice::QuadDraw {
    SoftwareRenderDevice& device;
    TextureHandle handle;
    const Texture* texture;
    const RasterVertex& a; // one corner
    const RasterVertex& c; // the opposite one
    BlendMode blend;
    int64_t ax, ay, cx, cy;                  // the corners, snapped to the subpixel grid
    int64_t left, right, top, bottom;        // in snapped positions
    int64_t x0, x1, y0, y1;                  // the pixels drawn (the clip applied)
    int64_t quadX, quadY, quadW, quadH;      // the pixels the whole quad covers
    uint32_t colour;
    Tint tint;
    double fay, dvdy;
    int64_t du, uStart;
    int count() const { return static_cast<int>(x1 - x0 + 1); }
    const TexelPatch* patch = nullptr;
    bool patchSought = false; // looked for only when texels are read

    // Where rows [yFirst, yLast] of pixels from u = uFirst to uLast read their texels: the
    // quad's compact copy when it holds all they read, else the texture. `shift` is then taken
    // off u, and `maxX` is the last column to clamp to.
    struct Source {
        const uint32_t* texels;
        std::size_t width;
        int x, y, maxX;
        int64_t shift;
    };
    struct Row {
        const uint32_t *a, *b;
        uint32_t fy;
    };

    int64_t vAt(int64_t y) const { return toFixed16(a.v + dvdy * (double(y) + 0.5 - fay) - 0.5); }

    Source sourceFor(int64_t uFirst, int64_t uLast, int64_t yFirst, int64_t yLast) {
        if (!patchSought && device.compactTexels_ && handle != 0 && quadW * quadH < kSmallestKept)
            patch = device.kept_->patchFor(handle, *texture, a.u, a.v, c.u, c.v, device.frameNumber_);
        patchSought = true;
        if (patch && readsInside(uFirst, uLast, patch->x, patch->w, texture->width) &&
            readsInside(vAt(yFirst), vAt(yLast), patch->y, patch->h, texture->height))
            return Source{patch->pixels.data(), std::size_t(patch->w), patch->x, patch->y, patch->w - 1, int64_t(patch->x) << 16};
        return Source{texture->texels.data(), std::size_t(texture->width), 0, 0, texture->width - 1, 0};
    }

    Row rowAt(int64_t y, const Source& from) const {
        const int maxY = texture->height - 1;
        const int64_t v = vAt(y);
        const int ty = static_cast<int>(std::clamp<int64_t>(v >> 16, -1, maxY + 1));
        return Row{from.texels + std::size_t(std::clamp(ty, 0, maxY) - from.y) * from.width,
                   from.texels + std::size_t(std::clamp(ty + 1, 0, maxY) - from.y) * from.width,
                   (static_cast<uint32_t>(v) >> 8) & 0xFFu};
    }

    // The key of kept pixels: the texture coordinates and tint with `parts`.
    uint64_t hashOf(std::initializer_list<uint64_t> parts) const {
        uint32_t uvBits[4];
        std::memcpy(&uvBits[0], &a.u, 4);
        std::memcpy(&uvBits[1], &a.v, 4);
        std::memcpy(&uvBits[2], &c.u, 4);
        std::memcpy(&uvBits[3], &c.v, 4);
        uint64_t key = 1469598103934665603ull;
        for (const uint64_t part : parts) key = (key ^ part) * 1099511628211ull;
        for (const uint32_t part : uvBits) key = (key ^ part) * 1099511628211ull;
        return (key ^ colour) * 1099511628211ull;
    }

    Resampled fresh(int64_t kx, int64_t ky, int64_t kcx, int64_t kcy) const {
        Resampled r;
        r.key = Resampled::Key{handle, kx, ky, kcx, kcy, a.u, a.v, c.u, c.v, colour};
        r.lastFrame = device.frameNumber_;
        return r;
    }

    // Filters the pixels kept in `r` (r.rect in frame pixels), noting each row's runs.
    void fillKept(Resampled& r) {
        r.pixels.resize(std::size_t(r.rect.w) * std::size_t(r.rect.h));
        r.runs.clear();
        r.rowRuns.assign(std::size_t(r.rect.h) + 1, 0);
        const int64_t keptU = uStart + (int64_t(r.rect.x) - x0) * du;
        const Source from = sourceFor(keptU, keptU + int64_t(r.rect.w - 1) * du, r.rect.y, int64_t(r.rect.y) + r.rect.h - 1);
        const QuadRowFunction filter = device.kernels_->filterRow(tint);
        for (int y = 0; y < r.rect.h; ++y) {
            const Row row = rowAt(int64_t(r.rect.y) + y, from);
            uint32_t* out = r.pixels.data() + std::size_t(y) * std::size_t(r.rect.w);
            filter(out, r.rect.w, row.a, row.b, row.fy, from.maxX, keptU - from.shift, du, colour);
            noteRuns(out, r.rect.w, r.runs);
            r.rowRuns[std::size_t(y) + 1] = uint32_t(r.runs.size());
        }
    }

    // Blends the kept pixels of `r`, placed with their first pixel at (originX, originY), over
    // the clipped quad.
    void blendKept(const Resampled& r, int64_t originX, int64_t originY) const {
        softdraw::blendKept(*device.kernels_, r, originX, originY, PixelRect{int(x0), int(y0), count(), int(y1 - y0 + 1)},
                            blend == BlendMode::Additive, device.target_, device.stride_);
    }

    // A sprite-sized quad: its filtered pixels depend only on the texture, the tint, the size
    // and where inside a pixel its corner falls, so a sprite moved by whole pixels, or drawn
    // again elsewhere (the same bubble many times on a board), reuses them. True when drawn so.
    bool drawAsKeptSprite() {
        if (handle == 0 || quadW <= 0 || quadH <= 0 || quadW * quadH < kSmallestSprite || quadW * quadH >= kSmallestKept)
            return false;
        if (!device.uncleared_.empty()) device.clearBeforeDrawing();
        KeptPixelCache<Resampled>& sprites = device.kept_->sprites;
        const int64_t phaseX = ax & (kSubpixel - 1), phaseY = ay & (kSubpixel - 1);
        const uint64_t key = hashOf({uint64_t(handle), uint64_t(phaseX), uint64_t(phaseY), uint64_t(cx - ax), uint64_t(cy - ay)});
        Resampled* r = sprites.find(key, Resampled::Key{handle, phaseX, phaseY, cx - ax, cy - ay, a.u, a.v, c.u, c.v, colour});
        if (!r) {
            // Seen once: remembered, drawn directly; a second sighting keeps its pixels.
            if (sprites.size() < KeptPixels::kMostSprites) sprites.insert(key, fresh(phaseX, phaseY, cx - ax, cy - ay));
            return false;
        }
        r->lastFrame = device.frameNumber_;
        const uint64_t area = uint64_t(quadW) * uint64_t(quadH);
        if (r->pixels.empty() && sprites.pixels() + area <= KeptPixels::kSpritePixels) {
            r->rect = PixelRect{int(quadX), int(quadY), int(quadW), int(quadH)};
            fillKept(*r);
            sprites.grew(area);
        }
        if (r->pixels.empty()) return false;
        blendKept(*r, quadX, quadY);
        return true;
    }

    // A backdrop seen in an earlier frame: filtered whole once, then what is kept is blended.
    // True when drawn so.
    bool drawAsKeptBackdrop() {
        const PixelRect whole = PixelRect{int(std::max<int64_t>(firstPixelFrom(left), 0)), int(std::max<int64_t>(firstPixelFrom(top), 0)), 0, 0};
        const int64_t wholeRight = std::min<int64_t>(lastPixelTo(right - 1), device.width_ - 1);
        const int64_t wholeBottom = std::min<int64_t>(lastPixelTo(bottom - 1), device.height_ - 1);
        const uint64_t wholeArea = wholeRight >= whole.x && wholeBottom >= whole.y
                                       ? uint64_t(wholeRight - whole.x + 1) * uint64_t(wholeBottom - whole.y + 1)
                                       : 0;
        if (handle == 0 || wholeArea < uint64_t(kSmallestKept)) return false;
        KeptPixelCache<Resampled>& backdrops = device.kept_->backdrops;
        const uint64_t frame = device.frameNumber_;
        const uint64_t key = hashOf({uint64_t(handle), uint64_t(ax), uint64_t(ay), uint64_t(cx), uint64_t(cy)});
        Resampled* kept = backdrops.find(key, Resampled::Key{handle, ax, ay, cx, cy, a.u, a.v, c.u, c.v, colour});
        if (!kept) {
            // Seen for the first time: remembered, drawn directly.
            if (backdrops.size() >= KeptPixels::kMostBackdrops) backdrops.forgetUnused(frame);
            if (backdrops.size() < KeptPixels::kMostBackdrops) backdrops.insert(key, fresh(ax, ay, cx, cy));
            return false;
        }
        // At most three frames' worth of kept pixels (a game screen has three full-screen layers).
        const uint64_t budget = 3 * uint64_t(device.width_) * uint64_t(device.height_);
        if (kept->pixels.empty() && kept->lastFrame < frame && backdrops.makeRoom(wholeArea, budget, SIZE_MAX, frame)) {
            // Drawn again in a later frame, unchanged: filtered whole and kept.
            kept->rect = PixelRect{whole.x, whole.y, int(wholeRight - whole.x + 1), int(wholeBottom - whole.y + 1)};
            backdrops.grew(wholeArea);
            fillKept(*kept);
        }
        kept->lastFrame = frame;
        if (kept->pixels.empty()) return false;
        std::vector<PixelRect>& uncleared = device.uncleared_;
        if (!uncleared.empty()) {
            // Areas this picture covers with opaque pixels would be cleared only to be copied over.
            for (std::size_t i = 0; blend == BlendMode::Normal && i < uncleared.size();) {
                if (coversOpaquely(*kept, uncleared[i], PixelRect{int(x0), int(y0), count(), int(y1 - y0 + 1)})) {
                    uncleared[i] = uncleared.back();
                    uncleared.pop_back();
                } else {
                    ++i;
                }
            }
            device.clearBeforeDrawing();
        }
        blendKept(*kept, kept->rect.x, kept->rect.y);
        return true;
    }

    // The quad's rows filtered and blended straight from the texels.
    void drawRows() {
        if (!device.uncleared_.empty()) device.clearBeforeDrawing();
        const QuadRowFunction row = device.kernels_->quadRow(tint, blend);
        const Source from = sourceFor(uStart, uStart + int64_t(count() - 1) * du, y0, y1);
        device.quadsFromPatches_ += from.texels != texture->texels.data();
        for (int64_t y = y0; y <= y1; ++y) {
            const Row r = rowAt(y, from);
            row(device.rowOf(y) + std::size_t(x0), count(), r.a, r.b, r.fy, from.maxX, uStart - from.shift, du, colour);
        }
    }
};

bool SoftwareRenderDevice::drawQuad(TextureHandle handle, const Texture* texture, const RasterVertex* const corners[4],
                                    BlendMode blend, const PixelRect& clip) {
    // The diagonal a-c is shared; b and d are the other two corners.
    const RasterVertex& a = *corners[0];
    const RasterVertex& b = *corners[1];
    const RasterVertex& c = *corners[2];
    const RasterVertex& d = *corners[3];
    for (const RasterVertex* corner : {&a, &b, &c, &d})
        if (!finite(*corner) || std::fabs(corner->x) > kGuard || std::fabs(corner->y) > kGuard) return false;
    // The corners as the triangles see them, snapped to the subpixel grid: a sprite moved by a
    // transform may have corners a float's last bit apart, which draw the same rectangle.
    auto snap = [](float value) { return roundHalfAway(double(value) * kSubpixel); };
    const int64_t ax = snap(a.x), ay = snap(a.y), bx = snap(b.x), by = snap(b.y);
    const int64_t cx = snap(c.x), cy = snap(c.y), dx = snap(d.x), dy = snap(d.y);
    const bool bSharesX = bx == ax;
    // b lies beside a along one axis and beside c along the other; d is the opposite.
    const bool rectangle = bSharesX ? (by == cy && dx == cx && dy == ay) : (by == ay && bx == cx && dx == ax && dy == cy);
    if (!rectangle) return false;
    if (a.colour != b.colour || a.colour != c.colour || a.colour != d.colour) return false;
    if (texture) {
        // The texture must follow the axes: u changes with x only, v with y only.
        const RasterVertex& sameX = bSharesX ? b : d; // shares a's x
        const RasterVertex& sameY = bSharesX ? d : b; // shares a's y
        if (sameX.u != a.u || sameY.v != a.v || c.u != sameY.u || c.v != sameX.v) return false;
        if (!std::isfinite(a.u) || !std::isfinite(a.v) || !std::isfinite(c.u) || !std::isfinite(c.v)) return false;
    }
    // Pixel centres inside [left, right) x [top, bottom) in snapped positions: the same
    // pixels the two triangles cover under the top-left rule.
    if (ax == cx || ay == cy) return true; // no area: nothing to draw
    const int64_t left = std::min(ax, cx), right = std::max(ax, cx), top = std::min(ay, cy), bottom = std::max(ay, cy);
    const int64_t x0 = std::max<int64_t>(firstPixelFrom(left), clip.x);
    const int64_t x1 = std::min<int64_t>(lastPixelTo(right - 1), int64_t(clip.right()) - 1);
    const int64_t y0 = std::max<int64_t>(firstPixelFrom(top), clip.y);
    const int64_t y1 = std::min<int64_t>(lastPixelTo(bottom - 1), int64_t(clip.bottom()) - 1);
    if (clip.empty() || x0 > x1 || y0 > y1) return true;
    const int count = static_cast<int>(x1 - x0 + 1);
    const uint32_t colour = a.colour;
    if (!texture) {
        if (!uncleared_.empty()) clearBeforeDrawing();
        const SpanFunction span = kernels_->span(false, Tint::Constant, blend);
        Span s;
        s.colour = colour;
        s.count = count;
        for (int64_t y = y0; y <= y1; ++y) {
            s.dst = rowOf(y) + std::size_t(x0);
            span(s);
        }
        return true;
    }
    // u and v as linear functions of the pixel centre, from the snapped corner positions.
    const double fax = double(ax) / kSubpixel, fcx = double(cx) / kSubpixel;
    const double fay = double(ay) / kSubpixel, fcy = double(cy) / kSubpixel;
    const double dudx = (double(c.u) - a.u) / (fcx - fax), dvdy = (double(c.v) - a.v) / (fcy - fay);
    // From the quad's first column, whatever the clip (partial frames equal whole ones).
    const int64_t firstX = firstPixelFrom(left);
    const int64_t du = toFixed16(dudx);
    const int64_t uStart = toFixed16(a.u + dudx * (double(firstX) + 0.5 - fax) - 0.5) + (x0 - firstX) * du;
    const int64_t quadX = firstPixelFrom(left), quadY = firstPixelFrom(top);
    const int64_t quadW = lastPixelTo(right - 1) - quadX + 1, quadH = lastPixelTo(bottom - 1) - quadY + 1;
    QuadDraw quad{*this, handle, texture, a, c, blend, ax, ay, cx, cy, left, right, top, bottom, x0, x1, y0, y1,
                  quadX, quadY, quadW, quadH, colour, colour == 0xFFFFFFFFu ? Tint::None : Tint::Constant, fay, dvdy,
                  du, uStart};
    if (quad.drawAsKeptSprite() || quad.drawAsKeptBackdrop()) return true;
    quad.drawRows();
    return true;
}

} // namespace engine
