#pragma once
// Colours for drawing: straight RGBA in 0..1, with the blends the art uses.
#include <cairo.h>

#include <initializer_list>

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

struct GradientStop {
    double offset;
    Rgba colour;
};
enum class PathAfterFill { Cleared, Kept };

// Fills the current path with a linear gradient from (x0, y0) to (x1, y1). Kept leaves the path
// in place for a stroke that follows.
inline void fillLinearGradient(cairo_t* cr, double x0, double y0, double x1, double y1,
                               std::initializer_list<GradientStop> stops,
                               PathAfterFill path = PathAfterFill::Cleared) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (const GradientStop& stop : stops) addStop(gradient, stop.offset, stop.colour);
    cairo_set_source(cr, gradient);
    if (path == PathAfterFill::Kept)
        cairo_fill_preserve(cr);
    else
        cairo_fill(cr);
    cairo_pattern_destroy(gradient);
}

} // namespace assetgen
