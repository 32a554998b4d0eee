#pragma once
// Fixed-point positions of the software rasteriser: corners snap to 1/256 pixel, as software
// OpenGL does, and texture coordinates step in 16.16 texels.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::softdraw {

constexpr int kSubpixelBits = 8;
constexpr int64_t kSubpixel = int64_t(1) << kSubpixelBits;
// Triangles reaching beyond this many pixels from the origin are cut to it first, so that
// the fixed-point edge arithmetic cannot overflow.
constexpr float kGuard = float(1 << 20);

// std::llround for |value| < 2^62, without the library call (it ran for every quad corner and
// every quad row): truncate, then step away from zero when the rest is a half or more. The rest
// is exact, as the value and its truncation are less than one apart.
inline int64_t roundHalfAway(double value) {
    const auto whole = static_cast<int64_t>(value);
    const double rest = value - static_cast<double>(whole);
    return whole + (rest >= 0.5) - (rest <= -0.5);
}

// A double as 16.16 fixed point, NaN as 0, clamped far beyond any texture.
inline int64_t toFixed16(double value) {
    if (!(value == value)) return 0;
    constexpr double kLimit = double(int64_t(1) << 46);
    return roundHalfAway(std::clamp(value * 65536.0, -kLimit, kLimit));
}

// A colour channel as 16.16, rounded; outside 0..255 where a plane is taken beyond its
// triangle (clamped far out, where only slivers of no area reach).
inline int64_t toColourFixed(double value) {
    constexpr double kLimit = double(int64_t(1) << 24);
    return static_cast<int64_t>(std::floor(std::clamp(value, -kLimit, kLimit) * 65536.0 + 32768.0));
}

inline int64_t floorDiv(int64_t a, int64_t b) { // b > 0
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
inline int64_t ceilDiv(int64_t a, int64_t b) { // b > 0
    return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

// The first and last pixel columns whose centres (x * 256 + 128) are at least / at most `fixed`.
inline int64_t firstPixelFrom(int64_t fixed) { return ceilDiv(fixed - kSubpixel / 2, kSubpixel); }
inline int64_t lastPixelTo(int64_t fixed) { return floorDiv(fixed - kSubpixel / 2, kSubpixel); }

} // namespace engine::softdraw
