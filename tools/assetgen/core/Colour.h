#pragma once
// Colours for drawing: straight RGBA in 0..1, with the blends the art uses.
#include <cairo.h>

namespace assetgen {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

// From 0..255 components.
inline Rgba rgb255(int r, int g, int b, double a = 1.0) { return {r / 255.0, g / 255.0, b / 255.0, a}; }
// Linear blend from `from` (t = 0) to `to` (t = 1).
inline Rgba mix(const Rgba& from, const Rgba& to, double t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}
inline Rgba lighter(const Rgba& c, double t) { return mix(c, {1, 1, 1, c.a}, t); }
inline Rgba darker(const Rgba& c, double t) { return mix(c, {0, 0, 0, c.a}, t); }
inline Rgba withAlpha(const Rgba& c, double a) { return {c.r, c.g, c.b, a}; }

inline void setColour(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }
inline void addStop(cairo_pattern_t* pattern, double offset, const Rgba& c) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, c.r, c.g, c.b, c.a);
}

} // namespace assetgen
