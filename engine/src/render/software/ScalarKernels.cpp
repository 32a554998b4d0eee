// The plain kernels: the pixel rows in scalar C++, on every processor.
#include <algorithm>
#include <cstring>

#include "render/software/PixelKernels.h"

#define BUBBLE_SSE2_ROWS 0

namespace engine::softdraw {
namespace scalar {
#include "render/software/PixelRows.inc"
} // namespace scalar

const PixelKernels* scalarKernels() {
    static const PixelKernels kernels = scalar::rowKernels(KernelSet::Scalar);
    return &kernels;
}

} // namespace engine::softdraw
