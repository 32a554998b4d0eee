// The two-pixel kernels: the pixel rows with SSE2, where the compiler targets it (every x86-64).
#include "render/software/PixelKernels.h"

#if defined(__SSE2__)
#include <emmintrin.h>

#include <algorithm>
#include <cstring>

#define BUBBLE_SSE2_ROWS 1

namespace engine::softdraw {
namespace sse2 {
#include "render/software/PixelRows.inc"
} // namespace sse2

const PixelKernels* sse2Kernels() {
    static const PixelKernels kernels = sse2::rowKernels(KernelSet::Sse2);
    return &kernels;
}

} // namespace engine::softdraw
#else
namespace engine::softdraw {
const PixelKernels* sse2Kernels() { return nullptr; }
} // namespace engine::softdraw
#endif
