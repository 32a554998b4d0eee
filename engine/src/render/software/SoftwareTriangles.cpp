// The software device's triangles and lines: edge functions over the pixel centres in fixed
// point (the top-left rule, as OpenGL), attributes as planes, rows drawn by the pixel kernels.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/SoftwareRenderDevice.h"
#include "render/software/FixedPoint.h"
#include "render/software/KeptPixels.h"
#include "render/software/PixelKernels.h"
#include "render/software/RasterVertex.h"

namespace engine {

using namespace softdraw;

namespace {

using RasterVertex = SoftwareRenderDevice::RasterVertex;

RasterVertex lerpVertex(const RasterVertex& a, const RasterVertex& b, float t) {
    RasterVertex r;
    r.x = a.x + (b.x - a.x) * t;
    r.y = a.y + (b.y - a.y) * t;
    r.u = a.u + (b.u - a.u) * t;
    r.v = a.v + (b.v - a.v) * t;
    uint32_t c = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float ca = float((a.colour >> shift) & 0xFFu), cb = float((b.colour >> shift) & 0xFFu);
        c |= uint32_t(std::lround(std::clamp(ca + (cb - ca) * t, 0.f, 255.f))) << shift;
    }
    r.colour = c;
    return r;
}

// Cuts a polygon to |x|, |y| <= kGuard (one side at a time); returns the vertex count.
int clipToGuard(RasterVertex* poly, int count, RasterVertex* scratch) {
    for (int side = 0; side < 4; ++side) {
        auto inside = [side](const RasterVertex& v) {
            switch (side) {
            case 0: return v.x >= -kGuard;
            case 1: return v.x <= kGuard;
            case 2: return v.y >= -kGuard;
            default: return v.y <= kGuard;
            }
        };
        auto crossing = [side](const RasterVertex& a, const RasterVertex& b) {
            const float edge = (side & 1) ? kGuard : -kGuard;
            const float da = side < 2 ? a.x : a.y, db = side < 2 ? b.x : b.y;
            return (edge - da) / (db - da);
        };
        int out = 0;
        for (int i = 0; i < count; ++i) {
            const RasterVertex& a = poly[i];
            const RasterVertex& b = poly[(i + 1) % count];
            const bool ia = inside(a), ib = inside(b);
            if (ia) scratch[out++] = a;
            if (ia != ib) scratch[out++] = lerpVertex(a, b, crossing(a, b));
        }
        std::copy(scratch, scratch + out, poly);
        count = out;
        if (count < 3) return 0;
    }
    return count;
}

} // namespace

void SoftwareRenderDevice::drawTriangle(TextureHandle handle, const Texture* texture, const RasterVertex* p0, const RasterVertex* p1,
                                        const RasterVertex* p2, BlendMode blend, const PixelRect& clip, KeptRows* into) {
    if (!into && !uncleared_.empty()) clearBeforeDrawing();
    if (clip.empty() || !finite(*p0) || !finite(*p1) || !finite(*p2)) return;
    auto outside = [](const RasterVertex* p) { return std::fabs(p->x) > kGuard || std::fabs(p->y) > kGuard; };
    if (outside(p0) || outside(p1) || outside(p2)) {
        RasterVertex poly[8] = {*p0, *p1, *p2}, scratch[8];
        const int n = clipToGuard(poly, 3, scratch);
        for (int i = 1; i + 1 < n; ++i) {
            if (outside(&poly[0]) || outside(&poly[i]) || outside(&poly[i + 1])) continue; // rounding
            drawTriangle(handle, texture, &poly[0], &poly[i], &poly[i + 1], blend, clip, into);
        }
        return;
    }
    const RasterVertex* v[3] = {p0, p1, p2};
    int64_t X[3], Y[3];
    for (int i = 0; i < 3; ++i) {
        X[i] = roundHalfAway(double(v[i]->x) * kSubpixel);
        Y[i] = roundHalfAway(double(v[i]->y) * kSubpixel);
    }
    int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (X[2] - X[0]) * (Y[1] - Y[0]);
    if (area == 0) return;
    if (area < 0) { // both windings are drawn; make the inside positive
        std::swap(v[1], v[2]);
        std::swap(X[1], X[2]);
        std::swap(Y[1], Y[2]);
        area = -area;
    }
    // Edge i runs from vertex i to vertex i+1: E(P) = dx * (Py - Yi) - dy * (Px - Xi), positive
    // inside. A pixel centre exactly on an edge belongs to the triangle when the edge is a
    // top or a left one, so triangles sharing an edge cover each of its pixels once.
    struct Edge {
        int64_t dx, dy, x, y, bias;
    } edges[3];
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        Edge& e = edges[i];
        e.dx = X[j] - X[i];
        e.dy = Y[j] - Y[i];
        e.x = X[i];
        e.y = Y[i];
        const bool topLeft = e.dy < 0 || (e.dy == 0 && e.dx > 0);
        e.bias = topLeft ? 0 : -1;
    }
    const int64_t minX = std::min({X[0], X[1], X[2]}), maxX = std::max({X[0], X[1], X[2]});
    const int64_t minY = std::min({Y[0], Y[1], Y[2]}), maxY = std::max({Y[0], Y[1], Y[2]});
    const int64_t bx0 = std::max<int64_t>(firstPixelFrom(minX), clip.x);
    const int64_t bx1 = std::min<int64_t>(lastPixelTo(maxX), int64_t(clip.right()) - 1);
    const int64_t by0 = std::max<int64_t>(firstPixelFrom(minY), clip.y);
    const int64_t by1 = std::min<int64_t>(lastPixelTo(maxY), int64_t(clip.bottom()) - 1);
    if (bx0 > bx1 || by0 > by1) return;
    const int64_t referenceX = firstPixelFrom(minX);

    // Attributes as planes over the pixel centres, from the snapped positions.
    const double x0 = double(X[0]) / kSubpixel, y0 = double(Y[0]) / kSubpixel;
    const double ex1 = double(X[1] - X[0]) / kSubpixel, ey1 = double(Y[1] - Y[0]) / kSubpixel;
    const double ex2 = double(X[2] - X[0]) / kSubpixel, ey2 = double(Y[2] - Y[0]) / kSubpixel;
    const double det = ex1 * ey2 - ex2 * ey1;
    struct Plane {
        double at0 = 0, dx = 0, dy = 0;
        double at(double px, double py, double ox, double oy) const { return at0 + dx * (px - ox) + dy * (py - oy); }
    };
    auto plane = [&](double a0, double a1, double a2) {
        Plane p;
        p.at0 = a0;
        p.dx = ((a1 - a0) * ey2 - (a2 - a0) * ey1) / det;
        p.dy = ((a2 - a0) * ex1 - (a1 - a0) * ex2) / det;
        return p;
    };
    const bool sameColour = v[0]->colour == v[1]->colour && v[0]->colour == v[2]->colour;
    Tint tint = Tint::Varying;
    if (sameColour) tint = (texture && v[0]->colour == 0xFFFFFFFFu) ? Tint::None : Tint::Constant;
    Plane u, vv, channel[4];
    if (texture) {
        u = plane(v[0]->u - 0.5, v[1]->u - 0.5, v[2]->u - 0.5);
        vv = plane(v[0]->v - 0.5, v[1]->v - 0.5, v[2]->v - 0.5);
    }
    if (tint == Tint::Varying) {
        for (int k = 0; k < 4; ++k) {
            const int shift = 24 - 8 * k; // a, r, g, b
            channel[k] = plane(double((v[0]->colour >> shift) & 0xFFu), double((v[1]->colour >> shift) & 0xFFu),
                               double((v[2]->colour >> shift) & 0xFFu));
        }
    }
    const SpanFunction span = into ? kernels_->filterSpan(tint) : kernels_->span(texture != nullptr, tint, blend);
    Span s;
    s.colour = v[0]->colour;
    TexelView whole, compact;
    const TexelPatch* patch = nullptr;
    if (texture) {
        whole = TexelView{texture->texels.data(), texture->width, texture->height};
        // A small triangle reads a compact copy of the texels under its texture coordinates.
        if (compactTexels_ && handle != 0) {
            const float lowU = std::min({v[0]->u, v[1]->u, v[2]->u}), highU = std::max({v[0]->u, v[1]->u, v[2]->u});
            const float lowV = std::min({v[0]->v, v[1]->v, v[2]->v}), highV = std::max({v[0]->v, v[1]->v, v[2]->v});
            patch = kept_->patchFor(handle, *texture, lowU, lowV, highU, highV, frameNumber_);
        }
        if (patch) compact = TexelView{patch->pixels.data(), patch->w, patch->h};
        s.du = toFixed16(u.dx);
        s.dv = toFixed16(vv.dx);
    }
    if (tint == Tint::Varying)
        for (int k = 0; k < 4; ++k) s.dc[k] = static_cast<int32_t>(std::clamp(channel[k].dx, -255.0, 255.0) * 65536.0);

    bool fromPatch = false;
    for (int64_t y = by0; y <= by1; ++y) {
        const int64_t py = y * kSubpixel + kSubpixel / 2;
        int64_t xl = bx0, xr = bx1;
        for (const Edge& e : edges) {
            // Inside: k - dy * Px >= 0 with k = dx * (Py - Yi) + dy * Xi + bias.
            const int64_t k = e.dx * (py - e.y) + e.dy * e.x + e.bias;
            if (e.dy == 0) {
                if (k < 0) xr = xl - 1;
            } else if (e.dy < 0) {
                xl = std::max(xl, firstPixelFrom(ceilDiv(-k, -e.dy)));
            } else {
                xr = std::min(xr, lastPixelTo(floorDiv(k, e.dy)));
            }
        }
        if (xl > xr) continue;
        // Values start from the row's first column of the unclipped triangle, so that a pixel
        // gets the same value however the draw is clipped (partial frames equal whole ones).
        const double cx = double(referenceX) + 0.5, cy = double(y) + 0.5;
        const int64_t skip = xl - referenceX;
        s.dst = into ? into->pixels.data() + std::size_t(y - into->rect.y) * std::size_t(into->rect.w) + std::size_t(xl - into->rect.x)
                     : rowOf(y) + std::size_t(xl);
        s.count = static_cast<int>(xr - xl + 1);
        if (texture) {
            s.u = toFixed16(u.at(cx, cy, x0, y0)) + skip * s.du;
            s.v = toFixed16(vv.at(cx, cy, x0, y0)) + skip * s.dv;
            s.texture = whole;
            if (patch && readsInside(s.u, s.u + int64_t(s.count - 1) * s.du, patch->x, patch->w, texture->width) &&
                readsInside(s.v, s.v + int64_t(s.count - 1) * s.dv, patch->y, patch->h, texture->height)) {
                s.texture = compact;
                s.u -= int64_t(patch->x) << 16;
                s.v -= int64_t(patch->y) << 16;
                fromPatch = true;
            }
        }
        if (tint == Tint::Varying)
            for (int k = 0; k < 4; ++k)
                s.c[k] = static_cast<int32_t>(std::clamp<int64_t>(toColourFixed(channel[k].at(cx, cy, x0, y0)) + skip * s.dc[k],
                                                                  -(int64_t(1) << 30), int64_t(1) << 30));
        span(s);
    }
    if (!into) quadsFromPatches_ += fromPatch;
}

void SoftwareRenderDevice::drawThinSegment(Point a, Point b, uint32_t colour, const PixelRect& clip) {
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y) || clip.empty()) return;
    if (a.x == b.x || a.y == b.y) {
        // Straight along an axis: a one-pixel band from end to end, its ends taken as pixel corners.
        RasterVertex q[4];
        const float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
        const float right = std::max(a.x, b.x) + 1, bottom = std::max(a.y, b.y) + 1;
        const float xs[4] = {left, right, right, left}, ys[4] = {top, top, bottom, bottom};
        for (int k = 0; k < 4; ++k) {
            q[k].x = xs[k];
            q[k].y = ys[k];
            q[k].colour = colour;
        }
        const RasterVertex* corners[4] = {&q[0], &q[1], &q[2], &q[3]};
        if (!drawQuad(0, nullptr, corners, BlendMode::Normal, clip)) {
            drawTriangle(0, nullptr, &q[0], &q[1], &q[2], BlendMode::Normal, clip);
            drawTriangle(0, nullptr, &q[0], &q[2], &q[3], BlendMode::Normal, clip);
        }
        return;
    }
    // Otherwise the pixels from end to end, ends rounded to whole pixels, both drawn (Bresenham).
    auto whole = [](float value) { return static_cast<int64_t>(std::round(std::clamp(value, -kGuard, kGuard))); };
    int64_t x = whole(a.x), y = whole(a.y);
    const int64_t x1 = whole(b.x), y1 = whole(b.y);
    if (std::max(x, x1) < clip.x || std::min(x, x1) >= clip.right() || std::max(y, y1) < clip.y ||
        std::min(y, y1) >= clip.bottom())
        return;
    const int64_t dx = std::llabs(x1 - x), dy = std::llabs(y1 - y);
    const bool alongX = dx >= dy;
    const int64_t steps = alongX ? dx : dy;
    int64_t d = alongX ? 2 * dy - dx : 2 * dx - dy;
    const int64_t straight = alongX ? 2 * dy : 2 * dx, diagonal = alongX ? 2 * (dy - dx) : 2 * (dx - dy);
    const int64_t sx = x1 < x ? -1 : 1, sy = y1 < y ? -1 : 1;
    bool entered = false;
    for (int64_t i = 0; i <= steps; ++i) {
        const bool inside = x >= clip.x && x < clip.right() && y >= clip.y && y < clip.bottom();
        if (inside) {
            entered = true;
            blendNormal(rowOf(y)[x], colour);
        } else if (entered) {
            break; // a segment crosses a rectangle once: it has left for good
        }
        if (d < 0) {
            d += straight;
            if (alongX) x += sx; else y += sy;
        } else {
            d += diagonal;
            x += sx;
            y += sy;
        }
    }
}

} // namespace engine
