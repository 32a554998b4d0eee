#include "engine/SoftwareRenderDevice.h"

#include <dirent.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Four-pixel (AVX2) forms of the hottest rows, compiled for AVX2 function by function and
// chosen at run time, so the program still runs on processors without it.
#if defined(__SSE2__) && defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define BUBBLE_WIDE_PIXELS 1
#include <immintrin.h>
#define WIDE_PIXELS __attribute__((target("avx2")))
#endif

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "engine/Log.h"

namespace engine {

// Positions in framebuffer pixels, texture coordinates in texels, colour 0xAARRGGBB.
struct SoftwareRenderDevice::RasterVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    uint32_t colour = 0xFFFFFFFFu;
};

namespace {

using RasterVertex = SoftwareRenderDevice::RasterVertex;
using Texture = SoftwareRenderDevice::Texture;

constexpr int kMaxTextureSide = 16384;     // what the OpenGL device accepts
constexpr int kSubpixelBits = 8;           // positions snap to 1/256 pixel, as software OpenGL does
constexpr int64_t kSubpixel = int64_t(1) << kSubpixelBits;
// Triangles reaching beyond this many pixels from the origin are cut to it first, so that
// the fixed-point edge arithmetic cannot overflow.
constexpr float kGuard = float(1 << 20);

uint32_t packColour(Color4B c) {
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

// One pixel of a textured draw: the four texels around the sample point mixed (rows first,
// then columns, weights fx and fy out of 256), times the tint unless T is None, blended into
// d. The SSE2 form and the plain form compute the same integers.
#if defined(__SSE2__)
inline __m128i widen(uint32_t pixel) { return _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(pixel)), _mm_setzero_si128()); }

inline __m128i div255Wide(__m128i x) { // each 16-bit lane (at most 255 * 255) / 255, rounded
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// The four texels mixed, rows first, then columns: four channels in 16-bit lanes 0-3.
inline __m128i filterWide(uint32_t p, uint32_t q, uint32_t r, uint32_t s, uint32_t fx, uint32_t fy) {
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    const __m128i top = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(int(p)), _mm_cvtsi32_si128(int(q))), zero);
    const __m128i bottom =
        _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(int(r)), _mm_cvtsi32_si128(int(s))), zero);
    const __m128i columns = _mm_srli_epi16(
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(short(256 - fy))),
                                    _mm_mullo_epi16(bottom, _mm_set1_epi16(short(fy)))),
                      half),
        8);
    const short wl = short(256 - fx), wr = short(fx);
    const __m128i texel = _mm_mullo_epi16(columns, _mm_set_epi16(wr, wr, wr, wr, wl, wl, wl, wl));
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(texel, _mm_srli_si128(texel, 8)), half), 8);
}

template <Tint T>
inline uint32_t filtered(uint32_t p, uint32_t q, uint32_t r, uint32_t s, uint32_t fx, uint32_t fy, uint32_t tint) {
    __m128i texel = filterWide(p, q, r, s, fx, fy);
    if (T != Tint::None) texel = div255Wide(_mm_mullo_epi16(texel, widen(tint)));
    return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(texel, _mm_setzero_si128())));
}

template <Tint T, bool Additive>
inline void shade(uint32_t& d, uint32_t p, uint32_t q, uint32_t r, uint32_t s, uint32_t fx, uint32_t fy, uint32_t tint) {
    const uint32_t opaque = p & q & r & s;
    const __m128i zero = _mm_setzero_si128();
    __m128i texel = filterWide(p, q, r, s, fx, fy);
    if (T != Tint::None) texel = div255Wide(_mm_mullo_epi16(texel, widen(tint)));
    if (Additive) {
        const __m128i alpha = _mm_shufflelo_epi16(texel, _MM_SHUFFLE(3, 3, 3, 3));
        __m128i added = div255Wide(_mm_mullo_epi16(texel, alpha));
        added = _mm_and_si128(added, _mm_set_epi16(0, 0, 0, 0, 0, -1, -1, -1)); // alpha kept
        d = uint32_t(_mm_cvtsi128_si32(_mm_adds_epu8(_mm_cvtsi32_si128(int(d)), _mm_packus_epi16(added, zero))));
        return;
    }
    if ((opaque >> 24) == 255 && (T == Tint::None || (tint >> 24) == 255)) {
        d = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(texel, zero)));
        return;
    }
    const int a = _mm_extract_epi16(texel, 3);
    if (a == 0) return;
    const __m128i source = _mm_or_si128(_mm_and_si128(texel, _mm_set_epi16(0, 0, 0, 0, 0, -1, -1, -1)),
                                         _mm_set_epi16(0, 0, 0, 0, 255, 0, 0, 0));
    const __m128i mixed = _mm_add_epi16(_mm_mullo_epi16(source, _mm_set1_epi16(short(a))),
                                        _mm_mullo_epi16(widen(d), _mm_set1_epi16(short(255 - a))));
    d = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(div255Wide(mixed), zero)));
}
#else
template <Tint T>
inline uint32_t filtered(uint32_t p, uint32_t q, uint32_t r, uint32_t s, uint32_t fx, uint32_t fy, uint32_t tint) {
    const uint32_t texel = mix256(mix256(p, r, fy), mix256(q, s, fy), fx);
    return T == Tint::None ? texel : modulate(texel, tint);
}

template <Tint T, bool Additive>
inline void shade(uint32_t& d, uint32_t p, uint32_t q, uint32_t r, uint32_t s, uint32_t fx, uint32_t fy, uint32_t tint) {
    blend<Additive>(d, filtered<T>(p, q, r, s, fx, fy, tint));
}
#endif

// The texels a textured span reads: a texture, or a compact copy of part of one (coordinates
// then counted from the copy's first texel).
struct TexelView {
    const uint32_t* texels = nullptr; // rows from the top, `width` apart
    int width = 0, height = 0;
};

// Texture coordinates in 16.16 fixed point, already moved half a texel so that a whole
// number is a texel centre.
template <Tint T, bool Additive>
inline void shadeAt(uint32_t& d, const TexelView& t, int64_t u, int64_t v, uint32_t tint) {
    const int x0 = static_cast<int>(u >> 16), y0 = static_cast<int>(v >> 16);
    const uint32_t fx = (static_cast<uint32_t>(u) >> 8) & 0xFFu, fy = (static_cast<uint32_t>(v) >> 8) & 0xFFu;
    const int maxX = t.width - 1, maxY = t.height - 1;
    const int xa = std::clamp(x0, 0, maxX), xb = std::clamp(x0 + 1, 0, maxX);
    const uint32_t* rowA = t.texels + std::size_t(std::clamp(y0, 0, maxY)) * std::size_t(t.width);
    const uint32_t* rowB = t.texels + std::size_t(std::clamp(y0 + 1, 0, maxY)) * std::size_t(t.width);
    const uint32_t p = rowA[xa], q = rowA[xb], r = rowB[xa], s = rowB[xb];
    if (((p | q | r | s) >> 24) == 0) return; // all four see-through: so is the mix
    shade<T, Additive>(d, p, q, r, s, fx, fy, tint);
}

// Whether reads of texels from 16.16 coordinates `first` to `last` (each read takes its texel
// and the next) stay inside a copy of texels [from, from + size) of a texture `side` texels
// across, and clamp in it as they would in the texture: where the copy stops short of an edge
// of the texture, no read may go past the copy's edge.
bool readsInside(int64_t first, int64_t last, int from, int size, int side) {
    const int64_t low = std::min(first, last) >> 16, high = (std::max(first, last) >> 16) + 1;
    return (from == 0 || low >= from) && (from + size == side || high < from + size);
}

// One row of pixels of a triangle: attributes at the first pixel's centre and their steps.
struct Span {
    uint32_t* dst = nullptr;
    int count = 0;
    TexelView texture;
    int64_t u = 0, v = 0, du = 0, dv = 0; // 16.16 texels
    uint32_t colour = 0;                  // Constant tint, or the solid colour
    int32_t c[4] = {0, 0, 0, 0}, dc[4] = {0, 0, 0, 0}; // Varying: a, r, g, b in 16.16
};

template <bool Textured, Tint T, bool Additive>
void drawSpan(const Span& s) {
    uint32_t* d = s.dst;
    int64_t u = s.u, v = s.v;
    int32_t ca = s.c[0], cr = s.c[1], cg = s.c[2], cb = s.c[3];
    for (int i = 0; i < s.count; ++i, ++d) {
        uint32_t colour = s.colour;
        if (T == Tint::Varying) {
            constexpr int32_t kTop = (255 << 16) | 0xFFFF; // a span's ends may round just outside 0..255
            colour = uint32_t(std::clamp(ca, 0, kTop) >> 16) << 24 | uint32_t(std::clamp(cr, 0, kTop) >> 16) << 16 |
                     uint32_t(std::clamp(cg, 0, kTop) >> 16) << 8 | uint32_t(std::clamp(cb, 0, kTop) >> 16);
        }
        if (Textured) {
            shadeAt<T, Additive>(*d, s.texture, u, v, colour);
            u += s.du;
            v += s.dv;
        } else {
            blend<Additive>(*d, colour);
        }
        if (T == Tint::Varying) {
            ca += s.dc[0];
            cr += s.dc[1];
            cg += s.dc[2];
            cb += s.dc[3];
        }
    }
}

using SpanFunction = void (*)(const Span&);

template <bool Textured, bool Additive>
SpanFunction spanFor(Tint tint) {
    switch (tint) {
    case Tint::None: return drawSpan<Textured, Tint::None, Additive>;
    case Tint::Constant: return drawSpan<Textured, Tint::Constant, Additive>;
    case Tint::Varying: break;
    }
    return drawSpan<Textured, Tint::Varying, Additive>;
}

SpanFunction spanFor(bool textured, Tint tint, BlendMode blend) {
    const bool additive = blend == BlendMode::Additive;
    if (textured) return additive ? spanFor<true, true>(tint) : spanFor<true, false>(tint);
    return additive ? spanFor<false, true>(tint) : spanFor<false, false>(tint);
}

// One row of an axis-aligned textured quad: the texture row pair and its weight are the
// same for every pixel of the row.
template <Tint T, bool Additive>
void drawQuadRow(uint32_t* d, int count, const uint32_t* rowA, const uint32_t* rowB, uint32_t fy, int maxX,
                 int64_t u, int64_t du, uint32_t colour) {
    int i = 0;
#if defined(__SSE2__)
    // Two pixels at a time: lanes 0-3 the first pixel's channels, 4-7 the second's; the same
    // integers as shade().
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    const __m128i up = _mm_set1_epi16(short(256 - fy)), down = _mm_set1_epi16(short(fy));
    const __m128i tint = _mm_unpacklo_epi64(widen(colour), widen(colour));
    const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i opaqueAlpha = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i full = _mm_set1_epi16(255);
    auto pair = [&](uint32_t first, uint32_t second) {
        return _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(int(first)), _mm_cvtsi32_si128(int(second))), zero);
    };
    // Two filtered pixels (lanes 0-3, 4-7) tinted and blended into d[0], d[1].
    auto tintAndBlend = [&](__m128i texel) {
        if (T != Tint::None) texel = div255Wide(_mm_mullo_epi16(texel, tint));
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(texel, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i target = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(d)), zero);
        __m128i out;
        if (Additive) {
            const __m128i added = _mm_and_si128(div255Wide(_mm_mullo_epi16(texel, alpha)), colourLanes); // alpha kept
            out = _mm_adds_epu8(_mm_packus_epi16(target, zero), _mm_packus_epi16(added, zero));
        } else {
            const __m128i solid = _mm_or_si128(_mm_and_si128(texel, colourLanes), opaqueAlpha);
            out = _mm_packus_epi16(div255Wide(_mm_add_epi16(_mm_mullo_epi16(solid, alpha),
                                                            _mm_mullo_epi16(target, _mm_sub_epi16(full, alpha)))),
                                   zero);
        }
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d), out);
    };
    // Where every sample of the row has both its columns inside the texture (no clamping), each
    // texel pair of a row is one 8-byte load: [left right] mixed down the rows, then across.
    const int64_t lastU = u + int64_t(count - 1) * du;
    const bool inside = count >= 2 && std::min(u, lastU) >= 0 && (std::max(u, lastU) >> 16) + 1 <= maxX;
    if (inside) {
        auto texels = [&](const uint32_t* row, int x) {
            return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + x)), zero);
        };
        for (; i + 2 <= count; i += 2, d += 2, u += 2 * du) {
            const int64_t u1 = u + du;
            const int x0 = static_cast<int>(u >> 16), x1 = static_cast<int>(u1 >> 16);
            const short fx0 = short((static_cast<uint32_t>(u) >> 8) & 0xFFu), fx1 = short((static_cast<uint32_t>(u1) >> 8) & 0xFFu);
            const __m128i a0 = texels(rowA, x0), b0 = texels(rowB, x0), a1 = texels(rowA, x1), b1 = texels(rowB, x1);
            const __m128i seen = _mm_or_si128(_mm_or_si128(a0, b0), _mm_or_si128(a1, b1));
            if ((_mm_extract_epi16(seen, 3) | _mm_extract_epi16(seen, 7)) == 0) continue; // all see-through
            const __m128i v0 = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(a0, up), _mm_mullo_epi16(b0, down)), half), 8);
            const __m128i v1 = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(a1, up), _mm_mullo_epi16(b1, down)), half), 8);
            const short nx0 = short(256 - fx0), nx1 = short(256 - fx1);
            const __m128i h0 = _mm_mullo_epi16(v0, _mm_set_epi16(fx0, fx0, fx0, fx0, nx0, nx0, nx0, nx0));
            const __m128i h1 = _mm_mullo_epi16(v1, _mm_set_epi16(fx1, fx1, fx1, fx1, nx1, nx1, nx1, nx1));
            __m128i texel = _mm_unpacklo_epi64(_mm_add_epi16(h0, _mm_srli_si128(h0, 8)), _mm_add_epi16(h1, _mm_srli_si128(h1, 8)));
            texel = _mm_srli_epi16(_mm_add_epi16(texel, half), 8);
            tintAndBlend(texel);
        }
    }
    for (; i + 2 <= count; i += 2, d += 2, u += 2 * du) {
        const int64_t u1 = u + du;
        const int x0 = static_cast<int>(u >> 16), x1 = static_cast<int>(u1 >> 16);
        const short fx0 = short((static_cast<uint32_t>(u) >> 8) & 0xFFu), fx1 = short((static_cast<uint32_t>(u1) >> 8) & 0xFFu);
        const int xa0 = std::clamp(x0, 0, maxX), xb0 = std::clamp(x0 + 1, 0, maxX);
        const int xa1 = std::clamp(x1, 0, maxX), xb1 = std::clamp(x1 + 1, 0, maxX);
        const uint32_t p0 = rowA[xa0], q0 = rowA[xb0], r0 = rowB[xa0], s0 = rowB[xb0];
        const uint32_t p1 = rowA[xa1], q1 = rowA[xb1], r1 = rowB[xa1], s1 = rowB[xb1];
        if (((p0 | q0 | r0 | s0 | p1 | q1 | r1 | s1) >> 24) == 0) continue;
        const __m128i left = _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(pair(p0, p1), up), _mm_mullo_epi16(pair(r0, r1), down)), half), 8);
        const __m128i right = _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(pair(q0, q1), up), _mm_mullo_epi16(pair(s0, s1), down)), half), 8);
        const short nx0 = short(256 - fx0), nx1 = short(256 - fx1);
        __m128i texel = _mm_add_epi16(_mm_mullo_epi16(left, _mm_set_epi16(nx1, nx1, nx1, nx1, nx0, nx0, nx0, nx0)),
                                      _mm_mullo_epi16(right, _mm_set_epi16(fx1, fx1, fx1, fx1, fx0, fx0, fx0, fx0)));
        texel = _mm_srli_epi16(_mm_add_epi16(texel, half), 8);
        tintAndBlend(texel);
    }
#endif
    for (; i < count; ++i, ++d, u += du) {
        const int x0 = static_cast<int>(u >> 16);
        const uint32_t fx = (static_cast<uint32_t>(u) >> 8) & 0xFFu;
        const int xa = std::clamp(x0, 0, maxX), xb = std::clamp(x0 + 1, 0, maxX);
        const uint32_t p = rowA[xa], q = rowA[xb], r = rowB[xa], s = rowB[xb];
        if (((p | q | r | s) >> 24) == 0) continue;
        shade<T, Additive>(*d, p, q, r, s, fx, fy, colour);
    }
}

// The part of a quad row whose samples have both texel columns inside the texture (no
// clamping): pixels [first, last], or first > last when there is none.
void insideOfRow(int64_t u, int64_t du, int count, int maxX, int& first, int& last) {
    first = 0;
    last = count - 1;
    const int64_t end = int64_t(maxX) << 16; // a sample inside lies in [0, end)
    auto inside = [&](int i) {
        const int64_t at = u + int64_t(i) * du;
        return at >= 0 && at < end;
    };
    if (count <= 0 || maxX < 1 || (du == 0 && !inside(0))) {
        last = -1;
        return;
    }
    // u runs one way along the row, so the inside part is one stretch: found from both ends
    // by division, then settled by stepping (rounding can be one pixel off).
    if (du > 0) {
        if (u < 0) first = int(std::min<int64_t>(count, (-u + du - 1) / du));
        if (u + int64_t(count - 1) * du >= end) last = int(std::max<int64_t>(-1, (end - 1 - u) >= 0 ? (end - 1 - u) / du : -1));
    } else if (du < 0) {
        if (u >= end) first = int(std::min<int64_t>(count, (u - end + 1 + (-du) - 1) / (-du)));
        if (u + int64_t(count - 1) * du < 0) last = int(std::max<int64_t>(-1, u >= 0 ? u / (-du) : -1));
    }
    while (first <= last && !inside(first)) ++first;
    while (last >= first && !inside(last)) --last;
}

// Splits a quad row for the four-pixel forms: `inside(at, n)` gets the longest stretch of whole
// fours whose texels all lie inside the texture, `ends(at, n)` what lies before and after it
// (or the whole row, when there is no such stretch).
template <typename Ends, typename Inside>
void splitRowAtTheEdges(int64_t u, int64_t du, int count, int maxX, Ends ends, Inside inside) {
    int first = 0, last = -1;
    insideOfRow(u, du, count, maxX, first, last);
    const int wide = last >= first ? (last - first + 1) & ~3 : 0;
    if (wide == 0) {
        ends(0, count);
        return;
    }
    ends(0, first);
    inside(first, wide);
    ends(first + wide, count - first - wide);
}

#if defined(BUBBLE_WIDE_PIXELS)
WIDE_PIXELS inline __m256i div255Wide4(__m256i x) { // each 16-bit lane (at most 255 * 255) / 255, rounded
    x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

// Four pixels in 16-bit lanes (four channels each, in order) to four packed pixels.
WIDE_PIXELS inline __m128i packWide4(__m256i x) {
    return _mm256_castsi256_si128(_mm256_permute4x64_epi64(_mm256_packus_epi16(x, x), _MM_SHUFFLE(0, 0, 2, 0)));
}

// Four straight-alpha pixels (16-bit lanes) blended into d[0..3]: the same integers as the
// two-pixel forms (Additive saturated by the pack, as they saturate bytes; alpha kept).
template <bool Additive>
WIDE_PIXELS inline void blendWide4(uint32_t* d, __m256i source) {
    const __m256i colourLanes = _mm256_set1_epi64x(0x0000FFFFFFFFFFFFll);
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(source, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const __m256i target = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(d)));
    __m256i out;
    if (Additive) {
        out = _mm256_add_epi16(target, _mm256_and_si256(div255Wide4(_mm256_mullo_epi16(source, alpha)), colourLanes));
    } else {
        const __m256i solid = _mm256_or_si256(_mm256_and_si256(source, colourLanes), _mm256_set1_epi64x(0x00FF000000000000ll));
        out = div255Wide4(_mm256_add_epi16(_mm256_mullo_epi16(solid, alpha),
                                          _mm256_mullo_epi16(target, _mm256_sub_epi16(_mm256_set1_epi16(255), alpha))));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), packWide4(out));
}

// Four filtered pixels (16-bit lanes) tinted and blended into d[0..3]: the same integers as
// the two-pixel form. `opaque`: all their texels are opaque (a Normal blend is then a copy).
template <Tint T, bool Additive>
WIDE_PIXELS inline void tintAndBlend4(uint32_t* d, __m256i texel, __m256i tint, bool opaque) {
    if (T != Tint::None) texel = div255Wide4(_mm256_mullo_epi16(texel, tint));
    if (!Additive && opaque) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), packWide4(texel));
        return;
    }
    blendWide4<Additive>(d, texel);
}

// Four pixels of a quad row whose samples are all inside the texture: [left right] texel pairs
// mixed down the rows, then across, as drawQuadRow does. `us` holds the four samples' u (16.16,
// which fits 32 bits inside a texture of at most 16384 texels); `seen` / `opaque` tell whether
// any / all of their texels have alpha; the result is the four pixels' channels in 16-bit lanes.
struct FourTexels {
    __m256i texel;
    __m128i a02, a13, b02, b13; // the texel pairs of pixels 0 and 2, 1 and 3, in rows a and b
};

WIDE_PIXELS inline void loadFour(FourTexels& f, const uint32_t* rowA, const uint32_t* rowB, __m128i us) {
    const __m128i xs = _mm_srai_epi32(us, 16);
    const int x0 = _mm_cvtsi128_si32(xs), x1 = _mm_extract_epi32(xs, 1), x2 = _mm_extract_epi32(xs, 2),
              x3 = _mm_extract_epi32(xs, 3);
    auto texels = [](const uint32_t* row, int x) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + x)); };
    f.a02 = _mm_unpacklo_epi64(texels(rowA, x0), texels(rowA, x2));
    f.a13 = _mm_unpacklo_epi64(texels(rowA, x1), texels(rowA, x3));
    f.b02 = _mm_unpacklo_epi64(texels(rowB, x0), texels(rowB, x2));
    f.b13 = _mm_unpacklo_epi64(texels(rowB, x1), texels(rowB, x3));
}

WIDE_PIXELS inline bool anySeen(const FourTexels& f) {
    return !_mm_testz_si128(_mm_or_si128(_mm_or_si128(f.a02, f.a13), _mm_or_si128(f.b02, f.b13)), _mm_set1_epi32(int(0xFF000000u)));
}

WIDE_PIXELS inline bool allOpaque(const FourTexels& f) {
    return _mm_testc_si128(_mm_and_si128(_mm_and_si128(f.a02, f.a13), _mm_and_si128(f.b02, f.b13)), _mm_set1_epi32(int(0xFF000000u)));
}

// The four pixels mixed: rows a and b with the weights (256 - fy, fy) in every lane of
// up / down (pixels 0 and 2 by up02 / down02, 1 and 3 by up13 / down13), then the columns
// with each pixel's (256 - fx, fx) from its u in `us`.
WIDE_PIXELS inline __m256i mixFour(const FourTexels& f, __m128i us, __m256i up02, __m256i down02, __m256i up13,
                                   __m256i down13) {
    const __m256i half = _mm256_set1_epi16(128);
    // Each pixel's weights [256 - fx, fx] (16 bits each) spread over its left and right texel:
    // lanes 0-7 pixel 0 (or 1), lanes 8-15 pixel 2 (or 3).
    const __m256i spread02 = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 2, 3, 2, 3, 2, 3, 2, 3, 8, 9, 8, 9, 8, 9, 8, 9, 10, 11, 10,
                                              11, 10, 11, 10, 11);
    const __m256i spread13 = _mm256_setr_epi8(4, 5, 4, 5, 4, 5, 4, 5, 6, 7, 6, 7, 6, 7, 6, 7, 12, 13, 12, 13, 12, 13, 12, 13, 14,
                                              15, 14, 15, 14, 15, 14, 15);
    const __m128i fx = _mm_and_si128(_mm_srli_epi32(us, 8), _mm_set1_epi32(255));
    const __m256i weights =
        _mm256_broadcastsi128_si256(_mm_or_si128(_mm_sub_epi32(_mm_set1_epi32(256), fx), _mm_slli_epi32(fx, 16)));
    const __m256i v02 = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_cvtepu8_epi16(f.a02), up02),
                                          _mm256_mullo_epi16(_mm256_cvtepu8_epi16(f.b02), down02)),
                         half),
        8);
    const __m256i v13 = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_cvtepu8_epi16(f.a13), up13),
                                          _mm256_mullo_epi16(_mm256_cvtepu8_epi16(f.b13), down13)),
                         half),
        8);
    const __m256i h02 = _mm256_mullo_epi16(v02, _mm256_shuffle_epi8(weights, spread02));
    const __m256i h13 = _mm256_mullo_epi16(v13, _mm256_shuffle_epi8(weights, spread13));
    const __m256i s02 = _mm256_add_epi16(h02, _mm256_srli_si256(h02, 8));
    const __m256i s13 = _mm256_add_epi16(h13, _mm256_srli_si256(h13, 8));
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_unpacklo_epi64(s02, s13), half), 8);
}

// `count` (a multiple of four) pixels of a quad row whose samples are all inside the texture,
// four at a time. u and du fit 32 bits here.
template <Tint T, bool Additive>
WIDE_PIXELS void drawQuadRowInside4(uint32_t* d, int count, const uint32_t* rowA, const uint32_t* rowB, uint32_t fy,
                                    int64_t u, int64_t du, uint32_t colour) {
    const __m256i up = _mm256_set1_epi16(short(256 - fy)), down = _mm256_set1_epi16(short(fy));
    const __m256i tint = _mm256_cvtepu8_epi16(_mm_set1_epi32(int(colour)));
    const int32_t u32 = int32_t(u), du32 = int32_t(du);
    __m128i us = _mm_setr_epi32(u32, u32 + du32, u32 + 2 * du32, u32 + 3 * du32);
    const __m128i step = _mm_set1_epi32(int32_t(4 * du));
    const bool tintOpaque = T == Tint::None || (colour >> 24) == 255;
    FourTexels f;
    for (int i = 0; i < count; i += 4, d += 4, us = _mm_add_epi32(us, step)) {
        loadFour(f, rowA, rowB, us);
        if (!anySeen(f)) continue; // see-through
        tintAndBlend4<T, Additive>(d, mixFour(f, us, up, down, up, down), tint, tintOpaque && allOpaque(f));
    }
}

// filterQuadRow for `count` (a multiple of four) pixels inside the texture, four at a time:
// each pixel filtered and tinted, 0 where its four texels are all see-through.
template <Tint T>
WIDE_PIXELS void filterQuadRowInside4(uint32_t* out, int count, const uint32_t* rowA, const uint32_t* rowB, uint32_t fy,
                                      int64_t u, int64_t du, uint32_t colour) {
    const __m256i up = _mm256_set1_epi16(short(256 - fy)), down = _mm256_set1_epi16(short(fy));
    const __m256i tint = _mm256_cvtepu8_epi16(_mm_set1_epi32(int(colour)));
    const __m128i alphas = _mm_set1_epi32(int(0xFF000000u));
    const int32_t u32 = int32_t(u), du32 = int32_t(du);
    __m128i us = _mm_setr_epi32(u32, u32 + du32, u32 + 2 * du32, u32 + 3 * du32);
    const __m128i step = _mm_set1_epi32(int32_t(4 * du));
    FourTexels f;
    for (int i = 0; i < count; i += 4, out += 4, us = _mm_add_epi32(us, step)) {
        loadFour(f, rowA, rowB, us);
        if (!anySeen(f)) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_setzero_si128());
            continue;
        }
        __m256i texel = mixFour(f, us, up, down, up, down);
        if (T != Tint::None) texel = div255Wide4(_mm256_mullo_epi16(texel, tint));
        // Each pixel's four texels or-ed: [left right] of both rows, then left with right.
        const __m128i seen02 = _mm_or_si128(f.a02, f.b02), seen13 = _mm_or_si128(f.a13, f.b13);
        const __m128i any02 = _mm_or_si128(seen02, _mm_srli_epi64(seen02, 32)); // lanes 0 and 2
        const __m128i any13 = _mm_or_si128(seen13, _mm_slli_epi64(seen13, 32)); // lanes 1 and 3
        const __m128i any = _mm_blend_epi16(any02, any13, 0xCC);
        const __m128i clear = _mm_cmpeq_epi32(_mm_and_si128(any, alphas), _mm_setzero_si128());
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_andnot_si128(clear, packWide4(texel)));
    }
}
#endif

// A quad row with its inside part drawn four pixels at a time and the clamped ends by
// drawQuadRow: the same pixels as drawQuadRow alone.
template <Tint T, bool Additive>
void drawQuadRowWide(uint32_t* d, int count, const uint32_t* rowA, const uint32_t* rowB, uint32_t fy, int maxX,
                     int64_t u, int64_t du, uint32_t colour) {
#if defined(BUBBLE_WIDE_PIXELS)
    splitRowAtTheEdges(u, du, count, maxX,
        [&](int at, int n) { drawQuadRow<T, Additive>(d + at, n, rowA, rowB, fy, maxX, u + int64_t(at) * du, du, colour); },
        [&](int at, int n) {
            drawQuadRowInside4<T, Additive>(d + at, n, rowA, rowB, fy, u + int64_t(at) * du, du, colour);
        });
#else
    drawQuadRow<T, Additive>(d, count, rowA, rowB, fy, maxX, u, du, colour);
#endif
}

#if defined(BUBBLE_WIDE_PIXELS)
// `count` (a multiple of four) pixels of a textured span whose samples all have their four
// texels inside the texture, four at a time: the same integers as shadeAt. u, v and their
// steps fit 32 bits here (as in drawQuadRowInside4).
template <Tint T, bool Additive>
WIDE_PIXELS void drawSpanInside4(uint32_t* d, int count, const TexelView& texture, int64_t u, int64_t v, int64_t du,
                                 int64_t dv, uint32_t colour) {
    const __m256i tint = _mm256_cvtepu8_epi16(_mm_set1_epi32(int(colour)));
    // Each pixel's vertical weights [256 - fy, fy] (16 bits each) spread over all eight
    // channels of its two texels: pixels 0 and 2 by up02 / down02, 1 and 3 by up13 / down13.
    const __m256i up02 = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 8, 9, 8, 9, 8, 9, 8, 9, 8, 9, 8, 9, 8, 9, 8, 9);
    const __m256i down02 = _mm256_setr_epi8(2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 10, 11, 10, 11, 10, 11, 10, 11, 10, 11,
                                            10, 11, 10, 11, 10, 11);
    const __m256i up13 = _mm256_setr_epi8(4, 5, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5, 12, 13, 12, 13, 12, 13, 12, 13, 12, 13,
                                          12, 13, 12, 13, 12, 13);
    const __m256i down13 = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 14, 15,
                                            14, 15, 14, 15, 14, 15);
    const __m128i steps = _mm_setr_epi32(0, 1, 2, 3), lowByte = _mm_set1_epi32(255), whole = _mm_set1_epi32(256);
    __m128i us = _mm_add_epi32(_mm_set1_epi32(int32_t(u)), _mm_mullo_epi32(_mm_set1_epi32(int32_t(du)), steps));
    __m128i vs = _mm_add_epi32(_mm_set1_epi32(int32_t(v)), _mm_mullo_epi32(_mm_set1_epi32(int32_t(dv)), steps));
    const __m128i stepU = _mm_set1_epi32(int32_t(4 * du)), stepV = _mm_set1_epi32(int32_t(4 * dv));
    const __m128i width = _mm_set1_epi32(texture.width);
    const uint32_t* texels = texture.texels;
    const std::size_t below = std::size_t(texture.width);
    const bool tintOpaque = T == Tint::None || (colour >> 24) == 255;
    for (int i = 0; i < count; i += 4, d += 4, us = _mm_add_epi32(us, stepU), vs = _mm_add_epi32(vs, stepV)) {
        const __m128i at = _mm_add_epi32(_mm_mullo_epi32(_mm_srai_epi32(vs, 16), width), _mm_srai_epi32(us, 16));
        const uint32_t* p0 = texels + _mm_cvtsi128_si32(at);
        const uint32_t* p1 = texels + _mm_extract_epi32(at, 1);
        const uint32_t* p2 = texels + _mm_extract_epi32(at, 2);
        const uint32_t* p3 = texels + _mm_extract_epi32(at, 3);
        auto pair = [](const uint32_t* first, const uint32_t* second) {
            return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(first)),
                                      _mm_loadl_epi64(reinterpret_cast<const __m128i*>(second)));
        };
        FourTexels f;
        f.a02 = pair(p0, p2), f.a13 = pair(p1, p3), f.b02 = pair(p0 + below, p2 + below), f.b13 = pair(p1 + below, p3 + below);
        if (!anySeen(f)) continue; // see-through
        const bool opaque = tintOpaque && allOpaque(f);
        const __m128i fy = _mm_and_si128(_mm_srli_epi32(vs, 8), lowByte);
        const __m256i vertical = _mm256_broadcastsi128_si256(_mm_or_si128(_mm_sub_epi32(whole, fy), _mm_slli_epi32(fy, 16)));
        const __m256i texel = mixFour(f, us, _mm256_shuffle_epi8(vertical, up02), _mm256_shuffle_epi8(vertical, down02),
                                      _mm256_shuffle_epi8(vertical, up13), _mm256_shuffle_epi8(vertical, down13));
        tintAndBlend4<T, Additive>(d, texel, tint, opaque);
    }
}
#endif

// A textured span with the part whose samples lie inside the texture drawn four pixels at a
// time and the clamped ends by drawSpan: the same pixels as drawSpan alone.
template <Tint T, bool Additive>
void drawSpanWide(const Span& span) {
#if defined(BUBBLE_WIDE_PIXELS)
    int firstU = 0, lastU = -1, firstV = 0, lastV = -1;
    insideOfRow(span.u, span.du, span.count, span.texture.width - 1, firstU, lastU);
    insideOfRow(span.v, span.dv, span.count, span.texture.height - 1, firstV, lastV);
    const int first = std::max(firstU, firstV), last = std::min(lastU, lastV);
    const int wide = last >= first ? (last - first + 1) & ~3 : 0;
    if (wide > 0) {
        Span part = span;
        part.count = first;
        drawSpan<true, T, Additive>(part);
        drawSpanInside4<T, Additive>(span.dst + first, wide, span.texture, span.u + int64_t(first) * span.du,
                                     span.v + int64_t(first) * span.dv, span.du, span.dv, span.colour);
        const int rest = first + wide;
        part.dst = span.dst + rest;
        part.count = span.count - rest;
        part.u = span.u + int64_t(rest) * span.du;
        part.v = span.v + int64_t(rest) * span.dv;
        drawSpan<true, T, Additive>(part);
        return;
    }
#endif
    drawSpan<true, T, Additive>(span);
}

// The span function for textured triangles of one colour, four pixels at a time where the
// processor can.
SpanFunction wideSpanFor(Tint tint, BlendMode blend) {
    const bool additive = blend == BlendMode::Additive;
    if (tint == Tint::None) return additive ? drawSpanWide<Tint::None, true> : drawSpanWide<Tint::None, false>;
    return additive ? drawSpanWide<Tint::Constant, true> : drawSpanWide<Tint::Constant, false>;
}

// One row of an axis-aligned textured quad, filtered and tinted but not blended (0 where all
// four texels are see-through, as the drawing rows skip them).
template <Tint T>
void filterQuadRow(uint32_t* out, int count, const uint32_t* rowA, const uint32_t* rowB, uint32_t fy, int maxX,
                   int64_t u, int64_t du, uint32_t colour) {
    for (int i = 0; i < count; ++i, u += du) {
        const int x0 = static_cast<int>(u >> 16);
        const uint32_t fx = (static_cast<uint32_t>(u) >> 8) & 0xFFu;
        const int xa = std::clamp(x0, 0, maxX), xb = std::clamp(x0 + 1, 0, maxX);
        const uint32_t p = rowA[xa], q = rowA[xb], r = rowB[xa], s = rowB[xb];
        out[i] = ((p | q | r | s) >> 24) == 0 ? 0 : filtered<T>(p, q, r, s, fx, fy, colour);
    }
}

// filterQuadRow with the part inside the texture four pixels at a time: the same values.
template <Tint T>
void filterQuadRowWide(uint32_t* out, int count, const uint32_t* rowA, const uint32_t* rowB, uint32_t fy, int maxX,
                       int64_t u, int64_t du, uint32_t colour) {
#if defined(BUBBLE_WIDE_PIXELS)
    splitRowAtTheEdges(u, du, count, maxX,
        [&](int at, int n) { filterQuadRow<T>(out + at, n, rowA, rowB, fy, maxX, u + int64_t(at) * du, du, colour); },
        [&](int at, int n) { filterQuadRowInside4<T>(out + at, n, rowA, rowB, fy, u + int64_t(at) * du, du, colour); });
#else
    filterQuadRow<T>(out, count, rowA, rowB, fy, maxX, u, du, colour);
#endif
}

template <bool Additive>
void blendRow(uint32_t* d, const uint32_t* s, int count) {
    int i = 0;
#if defined(__SSE2__)
    if (!Additive) {
        // Two pixels at a time, the same integers as blendNormal.
        const __m128i zero = _mm_setzero_si128();
        const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
        const __m128i opaqueAlpha = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
        const __m128i full = _mm_set1_epi16(255);
        for (; i + 2 <= count; i += 2) {
            uint64_t pair;
            std::memcpy(&pair, s + i, sizeof pair);
            const uint64_t alphas = pair & 0xFF000000FF000000ull;
            if (alphas == 0) continue;
            if (alphas == 0xFF000000FF000000ull) {
                std::memcpy(d + i, &pair, sizeof pair);
                continue;
            }
            const __m128i source = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + i)), zero);
            const __m128i target = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(d + i)), zero);
            const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
            const __m128i solid = _mm_or_si128(_mm_and_si128(source, colourLanes), opaqueAlpha);
            const __m128i mixed = _mm_add_epi16(_mm_mullo_epi16(solid, alpha),
                                                _mm_mullo_epi16(target, _mm_sub_epi16(full, alpha)));
            // (A see-through one of the two comes out as it was: d * 255 / 255 is exact.)
            _mm_storel_epi64(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(div255Wide(mixed), zero));
        }
    }
#endif
    for (; i < count; ++i) blend<Additive>(d[i], s[i]);
}

#if defined(BUBBLE_WIDE_PIXELS)
// blendRow four pixels at a time: the same integers.
template <bool Additive>
WIDE_PIXELS inline void blendFour(uint32_t* d, const uint32_t* s) {
    const __m128i alphas = _mm_set1_epi32(int(0xFF000000u));
    const __m128i packed = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    if (_mm_testz_si128(packed, alphas)) return; // all see-through
    if (!Additive && _mm_testc_si128(packed, alphas)) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), packed);
        return;
    }
    blendWide4<Additive>(d, _mm256_cvtepu8_epi16(packed));
}

template <bool Additive>
WIDE_PIXELS void blendRowWide(uint32_t* d, const uint32_t* s, int count) {
    int i = 0;
    for (; i + 4 <= count; i += 4) blendFour<Additive>(d + i, s + i);
    if (i == count) return;
    // The last one to three pixels in a block of four padded with see-through pixels (which
    // leave what is under them as it was).
    const std::size_t rest = std::size_t(count - i) * 4;
    uint32_t sources[4] = {0, 0, 0, 0}, targets[4] = {0, 0, 0, 0};
    std::memcpy(sources, s + i, rest);
    std::memcpy(targets, d + i, rest);
    blendFour<Additive>(targets, sources);
    std::memcpy(d + i, targets, rest);
}
#endif

// blendRow<false> of `count` pixels that are all `colour` (partly see-through): the same
// integers, with the colour's share worked out once and nothing read but the frame.
void blendColourRow(uint32_t* d, uint32_t colour, int count) {
    const uint32_t a = colour >> 24;
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i solid = _mm_unpacklo_epi8(_mm_set1_epi32(int(colour | 0xFF000000u)), zero);
    const __m128i share = _mm_mullo_epi16(solid, _mm_set1_epi16(short(a)));
    const __m128i rest = _mm_set1_epi16(short(255 - a));
    for (; i + 2 <= count; i += 2) {
        const __m128i target = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(d + i)), zero);
        const __m128i mixed = _mm_add_epi16(share, _mm_mullo_epi16(target, rest));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(div255Wide(mixed), zero));
    }
#endif
    for (; i < count; ++i) blendNormal(d[i], colour);
}

#if defined(BUBBLE_WIDE_PIXELS)
// blendColourRow four pixels at a time: the same integers.
WIDE_PIXELS inline void blendColourFour(uint32_t* d, __m256i share, __m256i rest) {
    const __m256i target = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(d)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d),
                     packWide4(div255Wide4(_mm256_add_epi16(share, _mm256_mullo_epi16(target, rest)))));
}

WIDE_PIXELS void blendColourRowWide(uint32_t* d, uint32_t colour, int count) {
    const uint32_t a = colour >> 24;
    const __m256i solid = _mm256_cvtepu8_epi16(_mm_set1_epi32(int(colour | 0xFF000000u)));
    const __m256i share = _mm256_mullo_epi16(solid, _mm256_set1_epi16(short(a)));
    const __m256i rest = _mm256_set1_epi16(short(255 - a));
    int i = 0;
    for (; i + 4 <= count; i += 4) blendColourFour(d + i, share, rest);
    if (i == count) return;
    // The last one to three pixels in a padded block of four.
    const std::size_t tail = std::size_t(count - i) * 4;
    uint32_t targets[4] = {0, 0, 0, 0};
    std::memcpy(targets, d + i, tail);
    blendColourFour(targets, share, rest);
    std::memcpy(d + i, targets, tail);
}
#endif

using BlendRowFunction = void (*)(uint32_t*, const uint32_t*, int);

using BlendColourRowFunction = void (*)(uint32_t*, uint32_t, int);

BlendColourRowFunction blendColourRowFor(bool wide) {
#if defined(BUBBLE_WIDE_PIXELS)
    if (wide) return blendColourRowWide;
#endif
    (void)wide;
    return blendColourRow;
}

BlendRowFunction blendRowFor(bool additive, bool wide) {
#if defined(BUBBLE_WIDE_PIXELS)
    if (wide) return additive ? blendRowWide<true> : blendRowWide<false>;
#endif
    return additive ? blendRow<true> : blendRow<false>;
}

using QuadRowFunction = void (*)(uint32_t*, int, const uint32_t*, const uint32_t*, uint32_t, int, int64_t, int64_t,
                                 uint32_t);

QuadRowFunction quadRowFor(Tint tint, BlendMode blend, bool wide) {
    const bool additive = blend == BlendMode::Additive;
    if (wide) {
        if (tint == Tint::None) return additive ? drawQuadRowWide<Tint::None, true> : drawQuadRowWide<Tint::None, false>;
        return additive ? drawQuadRowWide<Tint::Constant, true> : drawQuadRowWide<Tint::Constant, false>;
    }
    if (tint == Tint::None) return additive ? drawQuadRow<Tint::None, true> : drawQuadRow<Tint::None, false>;
    return additive ? drawQuadRow<Tint::Constant, true> : drawQuadRow<Tint::Constant, false>;
}

// Whether this processor (and its system) can run the four-pixel forms.
bool processorHasAvx2() {
#if defined(BUBBLE_WIDE_PIXELS)
    return __builtin_cpu_supports("avx2") != 0;
#else
    return false;
#endif
}

// std::llround for |value| < 2^62, without the library call (it ran for every quad corner and
// every quad row): truncate, then step away from zero when the rest is a half or more. The rest
// is exact, as the value and its truncation are less than one apart.
inline int64_t roundHalfAway(double value) {
    const auto whole = static_cast<int64_t>(value);
    const double rest = value - static_cast<double>(whole);
    return whole + (rest >= 0.5) - (rest <= -0.5);
}

// A double as 16.16 fixed point, NaN as 0, clamped far beyond any texture.
int64_t toFixed16(double value) {
    if (!(value == value)) return 0;
    constexpr double kLimit = double(int64_t(1) << 46);
    return roundHalfAway(std::clamp(value * 65536.0, -kLimit, kLimit));
}

// A colour channel as 16.16, rounded; outside 0..255 where a plane is taken beyond its
// triangle (clamped far out, where only slivers of no area reach).
int64_t toColourFixed(double value) {
    constexpr double kLimit = double(int64_t(1) << 24);
    return static_cast<int64_t>(std::floor(std::clamp(value, -kLimit, kLimit) * 65536.0 + 32768.0));
}

int64_t floorDiv(int64_t a, int64_t b) { // b > 0
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
int64_t ceilDiv(int64_t a, int64_t b) { // b > 0
    return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

// The first and last pixel columns whose centres (x * 256 + 128) are at least / at most `fixed`.
int64_t firstPixelFrom(int64_t fixed) { return ceilDiv(fixed - kSubpixel / 2, kSubpixel); }
int64_t lastPixelTo(int64_t fixed) { return floorDiv(fixed - kSubpixel / 2, kSubpixel); }

bool finite(const RasterVertex& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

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

// --- Device


std::unique_ptr<SoftwareRenderDevice> SoftwareRenderDevice::create(const SoftwareDeviceOptions& options) {
    std::unique_ptr<SoftwareRenderDevice> device(new SoftwareRenderDevice());
    if (!device->open(options)) return nullptr;
    return device;
}

SoftwareRenderDevice::~SoftwareRenderDevice() = default;

bool SoftwareRenderDevice::open(const SoftwareDeviceOptions& options) {
    constexpr int kMaxSide = 16384;
    if (options.frameWidth <= 0 || options.frameHeight <= 0 || options.frameWidth > kMaxSide ||
        options.frameHeight > kMaxSide) {
        log("render: impossible frame size %dx%d", options.frameWidth, options.frameHeight);
        return false;
    }
    width_ = options.frameWidth;
    height_ = options.frameHeight;
    wide_ = options.wide && processorHasAvx2();
    compactTexels_ = options.compactTexels;
    frame_.assign(std::size_t(width_) * std::size_t(height_), 0xFF000000u);
    target_ = frame_.data();
    stride_ = std::size_t(width_);
    drawArea_ = PixelRect{0, 0, width_, height_};
    designToPixels_ = AffineTransform{1, 0, 0, -1, 0, static_cast<float>(height_)};
    if (!options.window) return true;
    return openWindow(options);
}

TextureHandle SoftwareRenderDevice::createTexture(const Image& image) {
    Image copy = image;
    return adoptTexture(copy);
}

TextureHandle SoftwareRenderDevice::adoptTexture(Image& image) {
    if (!image.isValid() || image.width > kMaxTextureSide || image.height > kMaxTextureSide) {
        log("render: cannot create a texture of %dx%d with %zu bytes", image.width, image.height, image.rgba.size());
        return 0;
    }
    Texture texture;
    texture.width = image.width;
    texture.height = image.height;
    texture.texels.bytes = std::move(image.rgba);
    image.rgba.clear();
    // RGBA bytes become 0xAARRGGBB words where they lie: on a little-endian host, red and blue
    // change places (a loop the compiler vectorises).
    uint8_t* p = texture.texels.bytes.data();
    for (const uint8_t* end = p + texture.texels.bytes.size(); p != end; p += 4) {
        uint32_t texel;
        if constexpr (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__) {
            std::memcpy(&texel, p, sizeof texel);
            texel = (texel & 0xFF00FF00u) | (texel & 0xFFu) << 16 | (texel >> 16 & 0xFFu);
        } else {
            texel = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[2]);
        }
        std::memcpy(p, &texel, sizeof texel);
    }
    const TextureHandle handle = nextHandle_++;
    textures_.emplace(handle, std::move(texture));
    return handle;
}

void SoftwareRenderDevice::destroyTexture(TextureHandle texture) {
    textures_.erase(texture);
    // What each cache keeps of the texture goes with it, and its pixels leave the cache's budget.
    auto forget = [texture](auto& cache, uint64_t& used, auto pixelsOf) {
        for (auto it = cache.begin(); it != cache.end();) {
            if (it->second.texture == texture) {
                used -= pixelsOf(it->second).size();
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    };
    forget(patches_, patchTexels_, [](const TexelPatch& p) -> const std::vector<uint32_t>& { return p.texels; });
    forget(sprites_, spritePixels_, [](const Resampled& r) -> const std::vector<uint32_t>& { return r.pixels; });
    forget(resampled_, keptPixels_, [](const Resampled& r) -> const std::vector<uint32_t>& { return r.pixels; });
}

void SoftwareRenderDevice::setViewTransform(const AffineTransform& designToPixels, Size) {
    designToPixels_ = designToPixels;
}

void SoftwareRenderDevice::fill(const PixelRect& area, uint32_t colour) {
    const PixelRect inside = area.intersection(PixelRect{0, 0, width_, height_});
    for (int y = inside.y; y < inside.bottom(); ++y) {
        uint32_t* row = rowOf(y);
        std::fill(row + inside.x, row + inside.right(), colour);
    }
}

void SoftwareRenderDevice::forgetUnusedSprites() {
    if (sprites_.size() < kMostSprites / 2 && spritePixels_ < kSpritePixels / 2) return;
    forgetUnused(sprites_, spritePixels_);
}

void SoftwareRenderDevice::beginFrame(Color4B clear) {
    if (window_) chooseTarget();
    ++frameNumber_;
    forgetUnusedSprites();
    current_ = FrameStats{};
    quadsFromPatches_ = 0;
    current_.pixels = uint64_t(width_) * uint64_t(height_);
    clips_.clear();
    changed_.clear();
    drawArea_ = PixelRect{0, 0, width_, height_};
    clearColour_ = packColour(clear);
    uncleared_.assign(1, drawArea_);
}

void SoftwareRenderDevice::beginPartialFrame(Color4B clear, const std::vector<PixelRect>& areas) {
    // A new window surface holds nothing of the last frame: such a frame is drawn whole (a new
    // surface comes with a change of the window's size, after which the program asks for a
    // whole frame anyway).
    if (!hasFrame_ || (window_ && chooseTarget())) {
        beginFrame(clear);
        return;
    }
    ++frameNumber_;
    forgetUnusedSprites();
    current_ = FrameStats{};
    quadsFromPatches_ = 0;
    clips_.clear();
    changed_.clear();
    uncleared_.clear();
    clearColour_ = packColour(clear);
    const PixelRect frame{0, 0, width_, height_};
    for (const PixelRect& area : areas) {
        const PixelRect inside = area.intersection(frame);
        if (inside.empty()) continue;
        changed_.push_back(inside);
        uncleared_.push_back(inside);
        current_.pixels += inside.area();
        ++current_.areas;
    }
    drawArea_ = PixelRect{};
}

void SoftwareRenderDevice::setDrawArea(const PixelRect& area) {
    clips_.clear();
    drawArea_ = area.intersection(PixelRect{0, 0, width_, height_});
}

void SoftwareRenderDevice::pushClip(const Rect& designRect) {
    clips_.push_back(pixelsCovering(designToPixels_.applyToRect(designRect)).intersection(currentClip()));
}

void SoftwareRenderDevice::popClip() {
    if (!clips_.empty()) clips_.pop_back();
}

void SoftwareRenderDevice::drawTriangles(TextureHandle texture, const Vertex* vertices, std::size_t vertexCount,
                                         const uint16_t* indices, std::size_t indexCount, BlendMode blend) {
    if (!acceptsTriangles(vertices, vertexCount, indices, indexCount)) return;
    const Texture* tex = nullptr;
    if (texture != 0) {
        const auto found = textures_.find(texture);
        if (found == textures_.end()) {
            recordError(kInvalidValue);
            return;
        }
        tex = &found->second;
    }
    const float texW = tex ? float(tex->width) : 0.f, texH = tex ? float(tex->height) : 0.f;
    scratch_.resize(vertexCount);
    for (std::size_t i = 0; i < vertexCount; ++i) {
        const Point p = designToPixels_.apply(vertices[i].position);
        RasterVertex& r = scratch_[i];
        r.x = p.x;
        r.y = p.y;
        r.u = vertices[i].u * texW;
        r.v = vertices[i].v * texH;
        r.colour = packColour(vertices[i].color);
    }
    const PixelRect clip = currentClip();
    const std::size_t count = indexCount ? indexCount : vertexCount;
    // One opaque picture may cover what is still to be cleared (see drawQuad); anything else
    // is drawn over the cleared pixels.
    if (!uncleared_.empty() && !(count == 6 && tex && blend == BlendMode::Normal)) clearBeforeDrawing();
    auto at = [&](std::size_t i) { return &scratch_[indices ? indices[i] : i]; };
    for (std::size_t i = 0; i < count;) {
        if (i + 6 <= count) {
            const RasterVertex* a = at(i);
            const RasterVertex* b = at(i + 1);
            const RasterVertex* c = at(i + 2);
            // Quads come as (a, b, c) and (a, c, d): both halves drawn in one pass when the
            // quad is an axis-aligned rectangle on the screen and in the texture.
            if (at(i + 3) == a && at(i + 4) == c) {
                const RasterVertex* corners[4] = {a, b, c, at(i + 5)};
                if (drawQuad(texture, tex, corners, blend, clip)) {
                    i += 6;
                    continue;
                }
            }
        }
        drawTriangle(texture, tex, at(i), at(i + 1), at(i + 2), blend, clip);
        i += 3;
    }
    ++current_.drawCalls;
    current_.triangles += static_cast<unsigned>(count / 3);
}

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
        const SpanFunction span = spanFor(false, Tint::Constant, blend);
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
    const Tint tint = colour == 0xFFFFFFFFu ? Tint::None : Tint::Constant;
    const int maxY = texture->height - 1;
    struct Row {
        const uint32_t *a, *b;
        uint32_t fy;
    };
    auto vAt = [&](int64_t y) { return toFixed16(a.v + dvdy * (double(y) + 0.5 - fay) - 0.5); };
    // Where rows [yFirst, yLast] of pixels from u = uFirst to uLast read their texels: the
    // quad's compact copy when it holds all they read, else the texture. `shift` is then taken
    // off u, and `maxX` is the last column to clamp to.
    struct Source {
        const uint32_t* texels;
        std::size_t width;
        int x, y, maxX;
        int64_t shift;
    };
    const TexelPatch* patch = nullptr;
    bool patchSought = false; // looked for only when texels are read
    const int64_t quadX = firstPixelFrom(left), quadY = firstPixelFrom(top);
    const int64_t quadW = lastPixelTo(right - 1) - quadX + 1, quadH = lastPixelTo(bottom - 1) - quadY + 1;
    constexpr int64_t kSmallestSprite = 8 * 8;
    constexpr int64_t kSmallestKept = 128 * 128;
    auto sourceFor = [&](int64_t uFirst, int64_t uLast, int64_t yFirst, int64_t yLast) {
        if (!patchSought && compactTexels_ && handle != 0 && quadW * quadH < kSmallestKept)
            patch = patchFor(handle, *texture, a.u, a.v, c.u, c.v);
        patchSought = true;
        if (patch && readsInside(uFirst, uLast, patch->x, patch->w, texture->width) &&
            readsInside(vAt(yFirst), vAt(yLast), patch->y, patch->h, texture->height))
            return Source{patch->texels.data(), std::size_t(patch->w), patch->x, patch->y, patch->w - 1, int64_t(patch->x) << 16};
        return Source{texture->texels.data(), std::size_t(texture->width), 0, 0, texture->width - 1, 0};
    };
    auto rowAt = [&](int64_t y, const Source& from) {
        const int64_t v = vAt(y);
        const int ty = static_cast<int>(std::clamp<int64_t>(v >> 16, -1, maxY + 1));
        return Row{from.texels + std::size_t(std::clamp(ty, 0, maxY) - from.y) * from.width,
                   from.texels + std::size_t(std::clamp(ty + 1, 0, maxY) - from.y) * from.width,
                   (static_cast<uint32_t>(v) >> 8) & 0xFFu};
    };

    // Filters the pixels kept in `r` (r.rect in frame pixels), noting each row's runs.
    auto fillKept = [&](Resampled& r) {
        r.pixels.resize(std::size_t(r.rect.w) * std::size_t(r.rect.h));
        r.runs.clear();
        r.rowRuns.assign(std::size_t(r.rect.h) + 1, 0);
        const int64_t keptU = uStart + (int64_t(r.rect.x) - x0) * du;
        const Source from = sourceFor(keptU, keptU + int64_t(r.rect.w - 1) * du, r.rect.y, int64_t(r.rect.y) + r.rect.h - 1);
        for (int y = 0; y < r.rect.h; ++y) {
            const Row row = rowAt(int64_t(r.rect.y) + y, from);
            uint32_t* out = r.pixels.data() + std::size_t(y) * std::size_t(r.rect.w);
            const auto filter = tint == Tint::None ? (wide_ ? filterQuadRowWide<Tint::None> : filterQuadRow<Tint::None>)
                                                   : (wide_ ? filterQuadRowWide<Tint::Constant> : filterQuadRow<Tint::Constant>);
            filter(out, r.rect.w, row.a, row.b, row.fy, from.maxX, keptU - from.shift, du, colour);
            noteRuns(out, r.rect.w, r.runs);
            r.rowRuns[std::size_t(y) + 1] = uint32_t(r.runs.size());
        }
    };
    // Blends the kept pixels of `r`, placed with their first pixel at (originX, originY), over
    // the clipped quad.
    auto blendKept = [&](const Resampled& r, int64_t originX, int64_t originY) {
        const bool additive = blend == BlendMode::Additive;
        for (int64_t y = y0; y <= y1; ++y) {
            const std::size_t keptRow = std::size_t(y - originY);
            const uint32_t* keptPixels = r.pixels.data() + keptRow * std::size_t(r.rect.w);
            uint32_t* frameRow = rowOf(y);
            for (uint32_t k = r.rowRuns[keptRow]; k < r.rowRuns[keptRow + 1]; ++k) {
                const Resampled::Run& run = r.runs[k];
                const int64_t from = std::max<int64_t>(x0, originX + run.from);
                const int64_t to = std::min<int64_t>(x0 + count, originX + run.to);
                if (from >= to) continue;
                const int n = static_cast<int>(to - from);
                const uint32_t* src = keptPixels + std::size_t(from - originX);
                uint32_t* dst = frameRow + std::size_t(from);
                if (!additive && run.opaque)
                    std::memcpy(dst, src, std::size_t(n) * sizeof(uint32_t));
                else if (!additive && run.colour != 0)
                    blendColourRowFor(wide_)(dst, run.colour, n);
                else
                    blendRowFor(additive, wide_)(dst, src, n);
            }
        }
    };
    uint32_t uvBits[4];
    std::memcpy(&uvBits[0], &a.u, 4);
    std::memcpy(&uvBits[1], &a.v, 4);
    std::memcpy(&uvBits[2], &c.u, 4);
    std::memcpy(&uvBits[3], &c.v, 4);
    auto hashOf = [&](std::initializer_list<uint64_t> parts) {
        uint64_t key = 1469598103934665603ull;
        for (const uint64_t part : parts) key = (key ^ part) * 1099511628211ull;
        for (const uint32_t part : uvBits) key = (key ^ part) * 1099511628211ull;
        return (key ^ colour) * 1099511628211ull;
    };

    // A sprite-sized quad: its filtered pixels depend only on the texture, the tint, the size
    // and where inside a pixel its corner falls, so a sprite moved by whole pixels, or drawn
    // again elsewhere (the same bubble many times on a board), reuses them.
    if (handle != 0 && quadW > 0 && quadH > 0 && quadW * quadH >= kSmallestSprite && quadW * quadH < kSmallestKept) {
        if (!uncleared_.empty()) clearBeforeDrawing();
        const int64_t phaseX = ax & (kSubpixel - 1), phaseY = ay & (kSubpixel - 1);
        const uint64_t key = hashOf({uint64_t(handle), uint64_t(phaseX), uint64_t(phaseY), uint64_t(cx - ax), uint64_t(cy - ay)});
        auto found = sprites_.find(key);
        if (found != sprites_.end()) {
            const Resampled& r = found->second;
            const bool same = r.texture == handle && r.ax == phaseX && r.ay == phaseY && r.cx == cx - ax &&
                              r.cy == cy - ay && r.au == a.u && r.av == a.v && r.cu == c.u && r.cv == c.v && r.tint == colour;
            if (!same) { // another sprite with the same hash: it gives way
                spritePixels_ -= r.pixels.size();
                sprites_.erase(found);
                found = sprites_.end();
            }
        }
        const uint64_t area = uint64_t(quadW) * uint64_t(quadH);
        if (found == sprites_.end()) {
            // Seen once: remembered, drawn directly; a second sighting keeps its pixels.
            if (sprites_.size() < kMostSprites) {
                Resampled fresh;
                fresh.texture = handle;
                fresh.ax = phaseX, fresh.ay = phaseY, fresh.cx = cx - ax, fresh.cy = cy - ay;
                fresh.au = a.u, fresh.av = a.v, fresh.cu = c.u, fresh.cv = c.v;
                fresh.tint = colour;
                fresh.lastFrame = frameNumber_;
                sprites_.emplace(key, std::move(fresh));
            }
        } else {
            Resampled& r = found->second;
            r.lastFrame = frameNumber_;
            if (r.pixels.empty() && spritePixels_ + area <= kSpritePixels) {
                r.rect = PixelRect{int(quadX), int(quadY), int(quadW), int(quadH)};
                fillKept(r);
                spritePixels_ += area;
            }
            if (!r.pixels.empty()) {
                blendKept(r, quadX, quadY);
                return true;
            }
        }
    }

    // A backdrop seen in an earlier frame: filter it whole once, then blend what is kept.
    const PixelRect whole = PixelRect{int(std::max<int64_t>(firstX, 0)), int(std::max<int64_t>(firstPixelFrom(top), 0)), 0, 0};
    const int64_t wholeRight = std::min<int64_t>(lastPixelTo(right - 1), width_ - 1);
    const int64_t wholeBottom = std::min<int64_t>(lastPixelTo(bottom - 1), height_ - 1);
    const uint64_t wholeArea = wholeRight >= whole.x && wholeBottom >= whole.y
                                   ? uint64_t(wholeRight - whole.x + 1) * uint64_t(wholeBottom - whole.y + 1)
                                   : 0;
    constexpr std::size_t kMostKept = 4096;
    Resampled* kept = nullptr;
    if (handle != 0 && wholeArea >= uint64_t(kSmallestKept)) {
        const uint64_t key = hashOf({uint64_t(handle), uint64_t(ax), uint64_t(ay), uint64_t(cx), uint64_t(cy)});
        auto found = resampled_.find(key);
        if (found != resampled_.end()) {
            const Resampled& r = found->second;
            const bool same = r.texture == handle && r.ax == ax && r.ay == ay && r.cx == cx && r.cy == cy && r.au == a.u &&
                              r.av == a.v && r.cu == c.u && r.cv == c.v && r.tint == colour;
            if (!same) { // another picture with the same hash: it gives way
                keptPixels_ -= r.pixels.size();
                resampled_.erase(found);
                found = resampled_.end();
            }
        }
        if (found == resampled_.end()) {
            // Seen for the first time: remembered, drawn directly.
            if (resampled_.size() >= kMostKept) forgetUnused(resampled_, keptPixels_);
            if (resampled_.size() < kMostKept) {
                Resampled fresh;
                fresh.texture = handle;
                fresh.ax = ax, fresh.ay = ay, fresh.cx = cx, fresh.cy = cy;
                fresh.au = a.u, fresh.av = a.v, fresh.cu = c.u, fresh.cv = c.v;
                fresh.tint = colour;
                fresh.lastFrame = frameNumber_;
                resampled_.emplace(key, std::move(fresh));
            }
        } else if (found->second.pixels.empty() && found->second.lastFrame < frameNumber_ && makeRoomFor(wholeArea)) {
            // Drawn again in a later frame, unchanged: filtered whole and kept.
            kept = &found->second;
            kept->rect = PixelRect{whole.x, whole.y, int(wholeRight - whole.x + 1), int(wholeBottom - whole.y + 1)};
            keptPixels_ += wholeArea;
            fillKept(*kept);
        } else {
            kept = &found->second;
        }
        if (found != resampled_.end()) found->second.lastFrame = frameNumber_;
    }
    if (kept && !kept->pixels.empty()) {
        if (!uncleared_.empty()) {
            // Areas this picture covers with opaque pixels would be cleared only to be copied over.
            for (std::size_t i = 0; blend == BlendMode::Normal && i < uncleared_.size();) {
                if (coversOpaquely(*kept, uncleared_[i], PixelRect{int(x0), int(y0), count, int(y1 - y0 + 1)})) {
                    uncleared_[i] = uncleared_.back();
                    uncleared_.pop_back();
                } else {
                    ++i;
                }
            }
            clearBeforeDrawing();
        }
        blendKept(*kept, kept->rect.x, kept->rect.y);
        return true;
    }
    if (!uncleared_.empty()) clearBeforeDrawing();

    const QuadRowFunction row = quadRowFor(tint, blend, wide_);
    const Source from = sourceFor(uStart, uStart + int64_t(count - 1) * du, y0, y1);
    quadsFromPatches_ += from.texels != texture->texels.data();
    for (int64_t y = y0; y <= y1; ++y) {
        const Row r = rowAt(y, from);
        row(rowOf(y) + std::size_t(x0), count, r.a, r.b, r.fy, from.maxX, uStart - from.shift, du, colour);
    }
    return true;
}

const SoftwareRenderDevice::TexelPatch* SoftwareRenderDevice::patchFor(TextureHandle handle, const Texture& texture,
                                                                         float au, float av, float cu, float cv) {
    if (!std::isfinite(au) || !std::isfinite(av) || !std::isfinite(cu) || !std::isfinite(cv)) return nullptr;
    // One copy for every draw of the rectangle, whichever corners it starts from.
    if (cu < au) std::swap(au, cu);
    if (cv < av) std::swap(av, cv);
    // The texels a quad of these corners samples (each sample reads its texel and the next),
    // with a ring of two more for rounding, within the texture.
    auto reach = [](float from, float to, int side, int& first, int& size) {
        const double low = std::floor(double(std::min(from, to)) - 0.5) - 2, high = std::floor(double(std::max(from, to)) - 0.5) + 3;
        first = int(std::clamp<double>(low, 0, side - 1));
        size = int(std::clamp<double>(high, 0, side - 1)) - first + 1;
    };
    int x = 0, y = 0, w = 0, h = 0;
    reach(au, cu, texture.width, x, w);
    reach(av, cv, texture.height, y, h);
    // Worth it only where the texture's rows lie far apart, for a sprite's worth of texels.
    constexpr int kLargestPatch = 128 * 128;
    if (w * 2 > texture.width || w * h > kLargestPatch) return nullptr;
    uint32_t bits[4];
    std::memcpy(&bits[0], &au, 4);
    std::memcpy(&bits[1], &av, 4);
    std::memcpy(&bits[2], &cu, 4);
    std::memcpy(&bits[3], &cv, 4);
    uint64_t key = (1469598103934665603ull ^ handle) * 1099511628211ull;
    for (const uint32_t part : bits) key = (key ^ part) * 1099511628211ull;
    auto found = patches_.find(key);
    if (found != patches_.end()) {
        TexelPatch& p = found->second;
        if (p.texture == handle && p.au == au && p.av == av && p.cu == cu && p.cv == cv) {
            p.lastFrame = frameNumber_;
            return &p;
        }
        patchTexels_ -= p.texels.size(); // another rectangle with the same hash: it gives way
        patches_.erase(found);
    }
    const uint64_t area = uint64_t(w) * uint64_t(h);
    // The least recently drawn give way, never one drawn in this frame or the last.
    while (patches_.size() >= kMostPatches || patchTexels_ + area > kPatchTexels) {
        auto oldest = patches_.end();
        for (auto it = patches_.begin(); it != patches_.end(); ++it)
            if (it->second.lastFrame + 1 < frameNumber_ && (oldest == patches_.end() || it->second.lastFrame < oldest->second.lastFrame))
                oldest = it;
        if (oldest == patches_.end()) return nullptr;
        patchTexels_ -= oldest->second.texels.size();
        patches_.erase(oldest);
    }
    TexelPatch p;
    p.texture = handle;
    p.au = au, p.av = av, p.cu = cu, p.cv = cv;
    p.x = x, p.y = y, p.w = w, p.h = h;
    p.lastFrame = frameNumber_;
    p.texels.resize(std::size_t(area));
    for (int row = 0; row < h; ++row)
        std::memcpy(p.texels.data() + std::size_t(row) * std::size_t(w),
                    texture.texels.data() + std::size_t(y + row) * std::size_t(texture.width) + std::size_t(x),
                    std::size_t(w) * sizeof(uint32_t));
    patchTexels_ += area;
    return &patches_.emplace(key, std::move(p)).first->second;
}

// Appends a row's runs: stretches of opaque pixels (long enough to be worth a copy) and of
// the others, with see-through pixels left out except for short gaps inside a run (blending
// a see-through pixel leaves it as it was).
void SoftwareRenderDevice::noteRuns(const uint32_t* row, int count, std::vector<Resampled::Run>& runs) {
    constexpr int kShortestCopy = 8, kLongestGap = 4;
    const std::size_t firstRun = runs.size();
    int x = 0;
    while (x < count) {
        const uint32_t alpha = row[x] >> 24;
        int end = x + 1;
#if defined(__SSE2__)
        // Four pixels at a time while all four are of this pixel's kind.
        const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255);
        for (; end + 4 <= count; end += 4) {
            const __m128i alphas = _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + end)), 24);
            const int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(alphas, zero));
            const int solid = _mm_movemask_epi8(_mm_cmpeq_epi32(alphas, full));
            const bool same = alpha == 0 ? clear == 0xFFFF : alpha == 255 ? solid == 0xFFFF : (clear | solid) == 0;
            if (!same) break;
        }
#endif
        while (end < count && ((row[end] >> 24) == 0) == (alpha == 0) && ((row[end] >> 24) == 255) == (alpha == 255)) ++end;
        const bool seeThrough = alpha == 0;
        const bool opaque = alpha == 255 && end - x >= kShortestCopy;
        const bool lastRunOfRow = runs.size() > firstRun;
        if (seeThrough) {
            // A short gap before more pixels joins the run before it.
            if (lastRunOfRow && end < count && end - x <= kLongestGap && !runs.back().opaque) runs.back().to = end;
        } else if (lastRunOfRow && !opaque && !runs.back().opaque && runs.back().to == x) {
            runs.back().to = end;
        } else {
            runs.push_back({x, end, opaque});
        }
        x = end;
    }
    // Rows as wide as a screen layer may hold a veil of one colour; sprites hardly do.
    constexpr int kNarrowestVeil = 128;
    if (count >= kNarrowestVeil) splitOneColourRuns(row, runs, firstRun);
}

// Cuts the stretches of one see-through colour (at least kShortestOneColour pixels) out of the
// row's blended runs, from `firstRun` on, as runs of their own.
void SoftwareRenderDevice::splitOneColourRuns(const uint32_t* row, std::vector<Resampled::Run>& runs,
                                              std::size_t firstRun) {
    constexpr int kShortestOneColour = 16;
    // Most rows have none: found before anything is rebuilt.
    auto hasOne = [&](const Resampled::Run& run) {
        for (int x = run.from; x + kShortestOneColour <= run.to;) {
            int end = x + 1;
            while (end < run.to && row[end] == row[x]) ++end;
            const uint32_t alpha = row[x] >> 24;
            if (end - x >= kShortestOneColour && alpha != 0 && alpha != 255) return true;
            x = end;
        }
        return false;
    };
    std::size_t from = firstRun;
    while (from < runs.size() && (runs[from].opaque || !hasOne(runs[from]))) ++from;
    if (from == runs.size()) return;
    std::vector<Resampled::Run> split(runs.begin() + long(firstRun), runs.begin() + long(from));
    for (std::size_t k = from; k < runs.size(); ++k) {
        const Resampled::Run run = runs[k];
        if (run.opaque) {
            split.push_back(run);
            continue;
        }
        int start = run.from; // the first pixel not yet in a run of `split`
        for (int x = run.from; x < run.to;) {
            int end = x + 1;
            while (end < run.to && row[end] == row[x]) ++end;
            const uint32_t alpha = row[x] >> 24;
            if (end - x >= kShortestOneColour && alpha != 0 && alpha != 255) {
                if (start < x) split.push_back({start, x, false, 0});
                split.push_back({x, end, false, row[x]});
                start = end;
            }
            x = end;
        }
        if (start < run.to) split.push_back({start, run.to, false, 0});
    }
    runs.resize(firstRun);
    runs.insert(runs.end(), split.begin(), split.end());
}

bool SoftwareRenderDevice::coversOpaquely(const Resampled& kept, const PixelRect& area, const PixelRect& drawn) {
    if (area.x < drawn.x || area.y < drawn.y || area.right() > drawn.right() || area.bottom() > drawn.bottom()) return false;
    for (int y = area.y; y < area.bottom(); ++y) {
        const std::size_t row = std::size_t(y - kept.rect.y);
        bool covered = false;
        for (uint32_t k = kept.rowRuns[row]; k < kept.rowRuns[row + 1] && !covered; ++k) {
            const Resampled::Run& run = kept.runs[k];
            covered = run.opaque && kept.rect.x + run.from <= area.x && kept.rect.x + run.to >= area.right();
        }
        if (!covered) return false;
    }
    return true;
}

void SoftwareRenderDevice::forgetUnused(std::unordered_map<uint64_t, Resampled>& kept, uint64_t& keptPixels) {
    for (auto it = kept.begin(); it != kept.end();) {
        if (it->second.lastFrame + 1 < frameNumber_) {
            keptPixels -= it->second.pixels.size();
            it = kept.erase(it);
        } else {
            ++it;
        }
    }
}

bool SoftwareRenderDevice::makeRoomFor(uint64_t pixels) {
    // At most three frames' worth of kept pixels (a game screen has three full-screen layers);
    // the least recently drawn go first, but never
    // one drawn in this frame or the last (two backdrops taking turns would refilter every frame).
    const uint64_t limit = 3 * uint64_t(width_) * uint64_t(height_);
    if (pixels > limit) return false;
    while (keptPixels_ + pixels > limit) {
        auto oldest = resampled_.end();
        for (auto it = resampled_.begin(); it != resampled_.end(); ++it)
            if (!it->second.pixels.empty() && it->second.lastFrame + 1 < frameNumber_ &&
                (oldest == resampled_.end() || it->second.lastFrame < oldest->second.lastFrame))
                oldest = it;
        if (oldest == resampled_.end()) return false;
        keptPixels_ -= oldest->second.pixels.size();
        resampled_.erase(oldest);
    }
    return true;
}

void SoftwareRenderDevice::drawTriangle(TextureHandle handle, const Texture* texture, const RasterVertex* p0, const RasterVertex* p1,
                                        const RasterVertex* p2, BlendMode blend, const PixelRect& clip) {
    if (!uncleared_.empty()) clearBeforeDrawing();
    if (clip.empty() || !finite(*p0) || !finite(*p1) || !finite(*p2)) return;
    auto outside = [](const RasterVertex* p) { return std::fabs(p->x) > kGuard || std::fabs(p->y) > kGuard; };
    if (outside(p0) || outside(p1) || outside(p2)) {
        RasterVertex poly[8] = {*p0, *p1, *p2}, scratch[8];
        const int n = clipToGuard(poly, 3, scratch);
        for (int i = 1; i + 1 < n; ++i) {
            if (outside(&poly[0]) || outside(&poly[i]) || outside(&poly[i + 1])) continue; // rounding
            drawTriangle(handle, texture, &poly[0], &poly[i], &poly[i + 1], blend, clip);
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
    const SpanFunction span =
        texture && wide_ && tint != Tint::Varying ? wideSpanFor(tint, blend) : spanFor(texture != nullptr, tint, blend);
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
            patch = patchFor(handle, *texture, lowU, lowV, highU, highV);
        }
        if (patch) compact = TexelView{patch->texels.data(), patch->w, patch->h};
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
        s.dst = rowOf(y) + std::size_t(xl);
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
    quadsFromPatches_ += fromPatch;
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

void SoftwareRenderDevice::drawLines(const Point* points, std::size_t count, bool strip, Color4F color, float width) {
    if (!points || count < 2) {
        recordError(kInvalidValue);
        return;
    }
    auto channel = [](float value) {
        return static_cast<uint8_t>(std::lround(std::clamp(value, 0.f, 1.f) * 255.f));
    };
    const uint32_t c = packColour(Color4B{channel(color.r), channel(color.g), channel(color.b), channel(color.a)});
    const float scale =
        std::sqrt(std::fabs(designToPixels_.a * designToPixels_.d - designToPixels_.b * designToPixels_.c));
    const float pixelWidth = std::isfinite(width) ? width * scale : 1.f;
    clearBeforeDrawing();
    const PixelRect clip = currentClip();
    const std::size_t step = strip ? 1 : 2;
    for (std::size_t i = 0; i + 1 < count; i += step) {
        const Point a = designToPixels_.apply(points[i]), b = designToPixels_.apply(points[i + 1]);
        if (pixelWidth > 1.5f) {
            // A band of the width, as two triangles.
            const Point along = (b - a).normalized();
            const Point side = Point(-along.y, along.x) * (pixelWidth / 2);
            RasterVertex q[4];
            const Point corners[4] = {a + side, a - side, b - side, b + side};
            for (int k = 0; k < 4; ++k) {
                q[k].x = corners[k].x;
                q[k].y = corners[k].y;
                q[k].colour = c;
            }
            drawTriangle(0, nullptr, &q[0], &q[1], &q[2], BlendMode::Normal, clip);
            drawTriangle(0, nullptr, &q[0], &q[2], &q[3], BlendMode::Normal, clip);
        } else {
            drawThinSegment(a, b, c, clip);
        }
        ++current_.lines;
    }
    ++current_.drawCalls;
}

void SoftwareRenderDevice::clearBeforeDrawing() {
    for (std::size_t i = 0; i < uncleared_.size();) {
        if (uncleared_[i].intersects(drawArea_)) {
            fill(uncleared_[i], clearColour_);
            uncleared_[i] = uncleared_.back();
            uncleared_.pop_back();
        } else {
            ++i;
        }
    }
}

void SoftwareRenderDevice::endFrame() {
    for (const PixelRect& area : uncleared_) fill(area, clearColour_);
    uncleared_.clear();
    clips_.clear();
    drawArea_ = PixelRect{0, 0, width_, height_};
    stats_ = current_;
    shownQuadsFromPatches_ = quadsFromPatches_;
    hasFrame_ = true;
    if (window_) show();
}


bool SoftwareRenderDevice::readPixels(Image& out) {
    if (!hasFrame_) return false;
    Image frame;
    frame.width = width_;
    frame.height = height_;
    frame.rgba.resize(std::size_t(width_) * std::size_t(height_) * 4);
    uint8_t* p = frame.rgba.data();
    for (int y = 0; y < height_; ++y)
        for (const uint32_t* pixel = rowOf(y); pixel != rowOf(y) + width_; ++pixel) {
            p[0] = uint8_t(*pixel >> 16);
            p[1] = uint8_t(*pixel >> 8);
            p[2] = uint8_t(*pixel);
            p[3] = uint8_t(*pixel >> 24);
            p += 4;
        }
    out = std::move(frame);
    return true;
}

bool hasGpuRenderNode(const std::string& directory) {
    DIR* dir = opendir(directory.c_str());
    if (!dir) return false;
    bool found = false;
    while (const dirent* entry = readdir(dir)) {
        if (std::strncmp(entry->d_name, "renderD", 7) == 0) {
            found = true;
            break;
        }
    }
    closedir(dir);
    return found;
}

} // namespace engine
