#pragma once
// The software device's pixel kernels: the loops that filter texels and blend them into the
// frame, row by row. Three sets compute the same integers behind one table: the plain one
// (scalar C++, the only one on processors without SSE2, such as ARM), two pixels at a time with
// SSE2, and four at a time with AVX2 (compiled for AVX2 function by function and chosen at run
// time, so the program still runs on processors without it).
#include <cstdint>

#include "render/software/PixelMath.h"

namespace engine::softdraw {

// A row of a triangle (textured or not, any tint).
using SpanFunction = void (*)(const Span&);
// One row of an upright textured quad: `count` pixels from `d`, the two texture rows around the
// row's sample line and its weight `fy` (out of 256), u and its step in 16.16 texels (clamped to
// columns 0..maxX), the tint.
using QuadRowFunction = void (*)(uint32_t* d, int count, const uint32_t* rowA, const uint32_t* rowB, uint32_t fy,
                                 int maxX, int64_t u, int64_t du, uint32_t colour);
// Kept pixels blended into the frame.
using BlendRowFunction = void (*)(uint32_t* d, const uint32_t* s, int count);
// `count` pixels of one partly see-through colour blended (Normal).
using BlendColourRowFunction = void (*)(uint32_t* d, uint32_t colour, int count);

enum class KernelSet { Scalar, Sse2, Avx2 };

struct PixelKernels {
    KernelSet set = KernelSet::Scalar;
    SpanFunction spans[2][3][2] = {};      // [textured][tint: None, Constant, Varying][additive]
    QuadRowFunction quadRows[2][2] = {};   // [tint: None, Constant][additive]
    // The quad rows filtered and tinted but not blended (0 where all four texels are see-through,
    // as the drawing rows skip them), [tint: None, Constant].
    QuadRowFunction filterRows[2] = {};
    // The textured spans filtered and tinted but not blended (as filterRows), [tint: None, Constant].
    SpanFunction filterSpans[2] = {};
    BlendRowFunction blendRows[2] = {};    // [additive]
    BlendColourRowFunction blendColourRow = nullptr;

    SpanFunction span(bool textured, Tint tint, BlendMode blend) const {
        return spans[textured ? 1 : 0][int(tint)][blend == BlendMode::Additive ? 1 : 0];
    }
    QuadRowFunction quadRow(Tint tint, BlendMode blend) const { // tint None or Constant
        return quadRows[tint == Tint::None ? 0 : 1][blend == BlendMode::Additive ? 1 : 0];
    }
    QuadRowFunction filterRow(Tint tint) const { return filterRows[tint == Tint::None ? 0 : 1]; }
    SpanFunction filterSpan(Tint tint) const { return filterSpans[tint == Tint::None ? 0 : 1]; }
    BlendRowFunction blendRow(bool additive) const { return blendRows[additive ? 1 : 0]; }
};

// The kernels of a set; null when this build or this processor cannot run it.
const PixelKernels* pixelKernels(KernelSet set);

// Each set's table, for pixelKernels (null where the build has no such set).
const PixelKernels* scalarKernels();
const PixelKernels* sse2Kernels();
const PixelKernels* avx2Kernels();

} // namespace engine::softdraw
