// The four-pixel kernels: the hottest rows with AVX2 (each function compiled for AVX2 alone), the
// clamped ends of their rows and everything else by the two-pixel forms; the same integers.
#include "render/software/PixelKernels.h"

#if defined(__SSE2__) && defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <emmintrin.h>
#include <immintrin.h>

#include <algorithm>
#include <cstring>

#define BUBBLE_SSE2_ROWS 1
#define WIDE_PIXELS __attribute__((target("avx2")))

namespace engine::softdraw {
namespace avx2 {
#include "render/software/PixelRows.inc"

// The part of a quad row whose samples have both texel columns inside the texture (no
// clamping): pixels [first, last], or first > last when there is none.
inline void insideOfRow(int64_t u, int64_t du, int count, int maxX, int& first, int& last) {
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

// A quad row with its inside part drawn four pixels at a time and the clamped ends by
// drawQuadRow: the same pixels as drawQuadRow alone.
template <Tint T, bool Additive>
void drawQuadRowWide(uint32_t* d, int count, const uint32_t* rowA, const uint32_t* rowB, uint32_t fy, int maxX,
                     int64_t u, int64_t du, uint32_t colour) {
    splitRowAtTheEdges(u, du, count, maxX,
        [&](int at, int n) { drawQuadRow<T, Additive>(d + at, n, rowA, rowB, fy, maxX, u + int64_t(at) * du, du, colour); },
        [&](int at, int n) {
            drawQuadRowInside4<T, Additive>(d + at, n, rowA, rowB, fy, u + int64_t(at) * du, du, colour);
        });
}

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

// A textured span with the part whose samples lie inside the texture drawn four pixels at a
// time and the clamped ends by drawSpan: the same pixels as drawSpan alone.
template <Tint T, bool Additive>
void drawSpanWide(const Span& span) {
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
    drawSpan<true, T, Additive>(span);
}


// filterQuadRow with the part inside the texture four pixels at a time: the same values.
template <Tint T>
void filterQuadRowWide(uint32_t* out, int count, const uint32_t* rowA, const uint32_t* rowB, uint32_t fy, int maxX,
                       int64_t u, int64_t du, uint32_t colour) {
    splitRowAtTheEdges(u, du, count, maxX,
        [&](int at, int n) { filterQuadRow<T>(out + at, n, rowA, rowB, fy, maxX, u + int64_t(at) * du, du, colour); },
        [&](int at, int n) { filterQuadRowInside4<T>(out + at, n, rowA, rowB, fy, u + int64_t(at) * du, du, colour); });
}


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

// fillSpan with the blend four pixels at a time.
inline void fillSpanWide(const Span& s) {
    const uint32_t alpha = s.colour >> 24;
    if (alpha == 255)
        std::fill(s.dst, s.dst + s.count, s.colour);
    else if (alpha != 0)
        blendColourRowWide(s.dst, s.colour, s.count);
}

} // namespace avx2

const PixelKernels* avx2Kernels() {
    if (__builtin_cpu_supports("avx2") == 0) return nullptr;
    static const PixelKernels kernels = [] {
        using namespace avx2;
        PixelKernels k = rowKernels(KernelSet::Avx2);
        k.spans[0][1][0] = fillSpanWide;
        k.spans[1][0][0] = drawSpanWide<Tint::None, false>;
        k.spans[1][0][1] = drawSpanWide<Tint::None, true>;
        k.spans[1][1][0] = drawSpanWide<Tint::Constant, false>;
        k.spans[1][1][1] = drawSpanWide<Tint::Constant, true>;
        k.quadRows[0][0] = drawQuadRowWide<Tint::None, false>;
        k.quadRows[0][1] = drawQuadRowWide<Tint::None, true>;
        k.quadRows[1][0] = drawQuadRowWide<Tint::Constant, false>;
        k.quadRows[1][1] = drawQuadRowWide<Tint::Constant, true>;
        k.filterRows[0] = filterQuadRowWide<Tint::None>;
        k.filterRows[1] = filterQuadRowWide<Tint::Constant>;
        k.blendRows[0] = blendRowWide<false>;
        k.blendRows[1] = blendRowWide<true>;
        k.blendColourRow = blendColourRowWide;
        return k;
    }();
    return &kernels;
}

} // namespace engine::softdraw
#else
namespace engine::softdraw {
const PixelKernels* avx2Kernels() { return nullptr; }
} // namespace engine::softdraw
#endif
