#pragma once
// Colours as people see them: sRGB to CIELAB (D65) and the distance between two colours, and
// the common colour-vision deficiencies simulated on linear RGB.
#include <cmath>
#include <cstdint>

namespace assettest {

struct Lab {
    double L = 0, a = 0, b = 0;
};

inline double srgbToLinear(uint8_t value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline Lab linearToLab(double r, double g, double b) {
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

struct LinearRgb {
    double r = 0, g = 0, b = 0;
};

inline Lab linearToLab(const LinearRgb& c) { return linearToLab(c.r, c.g, c.b); }

// How a colour looks with one kind of cone missing: the full-severity matrices of Machado,
// Oliveira and Fernandes (2009), applied to linear RGB, clamped to the displayable range.
enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };

inline LinearRgb simulate(Vision vision, const LinearRgb& c) {
    static const double matrices[3][3][3] = {
        {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}},
        {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}},
        {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}},
    };
    if (vision == Vision::Normal) return c;
    const auto& m = matrices[static_cast<int>(vision) - 1];
    const auto row = [&](int i) { return std::fmin(1.0, std::fmax(0.0, m[i][0] * c.r + m[i][1] * c.g + m[i][2] * c.b)); };
    return {row(0), row(1), row(2)};
}

// CIE76: the straight distance in CIELAB.
inline double distance(const Lab& p, const Lab& q) {
    return std::sqrt((p.L - q.L) * (p.L - q.L) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

} // namespace assettest
