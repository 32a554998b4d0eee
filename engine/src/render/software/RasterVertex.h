#pragma once
#include <cmath>
#include <cstdint>

#include "engine/SoftwareRenderDevice.h"

namespace engine {

// Positions in framebuffer pixels, texture coordinates in texels, colour 0xAARRGGBB.
struct SoftwareRenderDevice::RasterVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    uint32_t colour = 0xFFFFFFFFu;
};

namespace softdraw {
inline bool finite(const SoftwareRenderDevice::RasterVertex& v) { return std::isfinite(v.x) && std::isfinite(v.y); }
} // namespace softdraw

} // namespace engine
