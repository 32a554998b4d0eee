/*
 * Hands on the chosen set's table, null included, without falling back to another set.
 */
#include "render/software/PixelKernels.h"

namespace engine::softdraw {

const PixelKernels* pixelKernels(KernelSet set) {
    switch (set) {
    case KernelSet::Scalar: return scalarKernels();
    case KernelSet::Sse2: return sse2Kernels();
    // Leaves for the final return, so every path returns a value.
    case KernelSet::Avx2: break;
    }
    return avx2Kernels();
}

} // namespace engine::softdraw
