/*
 * Adds closed outlines to the current cairo path without painting them. Every builder opens a new
 * sub-path and closes it, so shapes can be collected in one path and no line joins them to an
 * earlier point. Y grows downwards and angles run clockwise, so the -M_PI / 2 in the corner loops
 * means straight up.
 */
#include "core/Shapes.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Limits the radius to half the shorter side, so opposite corners cannot overlap: a 40 × 20
    // box with radius 15 uses 10.
    const double r = std::min(radius, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void circlePath(cairo_t* cr, double cx, double cy, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate at half the tip spacing: 5 points give 10 corners, 36 degrees
        // apart, with the even ones on the outer radius.
        const double angle = rotation - M_PI / 2 + i * M_PI / points;
        const double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double size) {
    const double s = size / 2;
    cairo_new_sub_path(cr);
    // Starts at the lower tip. For size 100 the tip lies 45 below the centre and the notch 20
    // above it.
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.3, cy + s * 0.1, cx - s * 0.9, cy - s * 1.0, cx, cy - s * 0.4);
    cairo_curve_to(cr, cx + s * 0.9, cy - s * 1.0, cx + s * 1.3, cy + s * 0.1, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

void polygonPath(cairo_t* cr, double cx, double cy, double radius, int sides, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < sides; ++i) {
        const double angle = rotation - M_PI / 2 + i * 2 * M_PI / sides;
        cairo_line_to(cr, cx + radius * std::cos(angle), cy + radius * std::sin(angle));
    }
    cairo_close_path(cr);
}

void boltPath(cairo_t* cr, double cx, double cy, double w, double h) {
    static const double shape[][2] = {{0.15, -0.5}, {-0.35, 0.08}, {-0.02, 0.08}, {-0.2, 0.5},
                                      {0.38, -0.12}, {0.04, -0.12}, {0.25, -0.5}};
    cairo_new_sub_path(cr);
    // The table holds fractions of the box, so a 40 × 100 bolt starts at (+6, -50) from the
    // centre.
    for (const auto& p : shape) cairo_line_to(cr, cx + p[0] * w, cy + p[1] * h);
    cairo_close_path(cr);
}

} // namespace assetgen
