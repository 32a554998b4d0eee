#pragma once
// The software device's pixel arithmetic that every set of kernels shares: 0xAARRGGBB words,
// straight alpha, two 8-bit channels at a time in plain integers; and what a kernel is given.
#include <algorithm>
#include <cstdint>

#include "engine/Geometry.h"
#include "engine/RenderDevice.h"

namespace engine::softdraw {

inline uint32_t packColour(Color4B c) {
    return uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b);
}

// --- Pixel arithmetic on two 8-bit channels at a time, held in the low bytes of two 16-bit
// lanes (bits 0-15 and 16-31).

// Each lane (at most 255 * 255) divided by 255, rounded to nearest.
inline uint32_t div255Lanes(uint32_t x) {
    x += 0x00800080u;
    return ((x + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// s * a + d * (255 - a), per channel, divided by 255.
inline uint32_t lerp255(uint32_t d, uint32_t s, uint32_t a) {
    const uint32_t na = 255 - a;
    const uint32_t rb = (s & 0x00FF00FFu) * a + (d & 0x00FF00FFu) * na;
    const uint32_t ag = ((s >> 8) & 0x00FF00FFu) * a + ((d >> 8) & 0x00FF00FFu) * na;
    return div255Lanes(rb) | (div255Lanes(ag) << 8);
}

// a * (256 - f) + b * f, per channel, divided by 256 (f from 0 to 256).
inline uint32_t mix256(uint32_t a, uint32_t b, uint32_t f) {
    const uint32_t nf = 256 - f;
    const uint32_t rb = ((a & 0x00FF00FFu) * nf + (b & 0x00FF00FFu) * f + 0x00800080u) >> 8;
    const uint32_t ag = ((a >> 8) & 0x00FF00FFu) * nf + ((b >> 8) & 0x00FF00FFu) * f + 0x00800080u;
    return (rb & 0x00FF00FFu) | (ag & 0xFF00FF00u);
}

// Texel times colour, per channel, divided by 255 (the tint of straight-alpha pictures).
inline uint32_t modulate(uint32_t t, uint32_t c) {
    const uint32_t rb = ((t & 0xFFu) * (c & 0xFFu)) | ((((t >> 16) & 0xFFu) * ((c >> 16) & 0xFFu)) << 16);
    const uint32_t ag = (((t >> 8) & 0xFFu) * ((c >> 8) & 0xFFu)) | (((t >> 24) * (c >> 24)) << 16);
    return div255Lanes(rb) | (div255Lanes(ag) << 8);
}

// Normal: colour = s * a + d * (1 - a), alpha = a + d.alpha * (1 - a).
inline void blendNormal(uint32_t& d, uint32_t s) {
    const uint32_t a = s >> 24;
    if (a == 0) return;
    if (a == 255) {
        d = s;
        return;
    }
    d = lerp255(d, s | 0xFF000000u, a);
}

// Additive: colour = d + s * a (saturating), alpha kept.
inline void blendAdditive(uint32_t& d, uint32_t s) {
    const uint32_t a = s >> 24;
    if (a == 0) return;
    const uint32_t rb = div255Lanes((s & 0x00FF00FFu) * a);
    const uint32_t g = div255Lanes(((s >> 8) & 0xFFu) * a);
    uint32_t sumRb = (d & 0x00FF00FFu) + rb;
    uint32_t sumG = (d & 0x0000FF00u) + (g << 8);
    const uint32_t overRb = sumRb & 0x01000100u, overG = sumG & 0x00010000u;
    sumRb |= overRb - (overRb >> 8);
    sumG |= overG - (overG >> 8);
    d = (d & 0xFF000000u) | (sumRb & 0x00FF00FFu) | (sumG & 0x0000FF00u);
}

template <bool Additive>
inline void blend(uint32_t& d, uint32_t s) {
    if (Additive)
        blendAdditive(d, s);
    else
        blendNormal(d, s);
}

enum class Tint { None, Constant, Varying };

// The texels a textured span reads: a texture, or a compact copy of part of one (coordinates
// then counted from the copy's first texel).
struct TexelView {
    const uint32_t* texels = nullptr; // rows from the top, `width` apart
    int width = 0, height = 0;
};

// One row of pixels of a triangle: attributes at the first pixel's centre and their steps.
struct Span {
    uint32_t* dst = nullptr;
    int count = 0;
    TexelView texture;
    int64_t u = 0, v = 0, du = 0, dv = 0; // 16.16 texels
    uint32_t colour = 0;                  // Constant tint, or the solid colour
    int32_t c[4] = {0, 0, 0, 0}, dc[4] = {0, 0, 0, 0}; // Varying: a, r, g, b in 16.16
};


// Whether reads of texels from 16.16 coordinates `first` to `last` (each read takes its texel
// and the next) stay inside a copy of texels [from, from + size) of a texture `side` texels
// across, and clamp in it as they would in the texture: where the copy stops short of an edge
// of the texture, no read may go past the copy's edge.
inline bool readsInside(int64_t first, int64_t last, int from, int size, int side) {
    const int64_t low = std::min(first, last) >> 16, high = (std::max(first, last) >> 16) + 1;
    return (from == 0 || low >= from) && (from + size == side || high < from + size);
}

} // namespace engine::softdraw
