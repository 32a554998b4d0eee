/*
 * Paints gloss onto a caller's cairo context in layers from back to front, so the order of the
 * calls decides what shows. A ball is a radial body gradient with the overlay on top, and the
 * overlay can also go over a body drawn elsewhere. The panel and the glow stand alone. Highlights
 * scale with r, while the rim widths are fixed units.
 */
#include "art/Gloss.h"

#include <cmath>

#include "core/Shapes.h"

namespace assetgen {

void drawGlossOverlay(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    // Soft rim: light inside the edge, then a thin darker outline.
    circlePath(cr, cx, cy, r - 1.5);
    cairo_set_line_width(cr, 2.0);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_stroke(cr);
    circlePath(cr, cx, cy, r - 0.5);
    cairo_set_line_width(cr, 1.2);
    cairo_set_source_rgba(cr, 0, 0, 0.08, 0.45);
    cairo_stroke(cr);

    // Main highlight: a tilted ellipse at the upper left.
    cairo_save(cr);
    // The unit circle and its gradient are both set up in this moved, tilted and scaled space, so
    // they stretch together into one ellipse. r must not be 0, since a zero scale puts the cairo
    // context into an error state.
    cairo_translate(cr, cx - 0.33 * r, cy - 0.42 * r);
    cairo_rotate(cr, -M_PI / 6);
    cairo_scale(cr, 0.48 * r, 0.27 * r);
    cairo_pattern_t* shine = cairo_pattern_create_radial(0, -0.2, 0, 0, 0, 1);
    addStop(shine, 0, {1, 1, 1, 0.95});
    addStop(shine, 0.6, {1, 1, 1, 0.55});
    addStop(shine, 1, {1, 1, 1, 0});
    circlePath(cr, 0, 0, 1);
    cairo_set_source(cr, shine);
    cairo_fill(cr);
    cairo_pattern_destroy(shine);
    cairo_restore(cr);

    // A small sparkle and the light bounced back at the lower right.
    circlePath(cr, cx + 0.12 * r, cy - 0.62 * r, 0.07 * r);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_fill(cr);
    cairo_new_sub_path(cr);
    // Runs from 9 to 81 degrees; y points down, so that is the lower right quarter.
    cairo_arc(cr, cx, cy, r * 0.78, M_PI * 0.05, M_PI * 0.45);
    cairo_set_line_width(cr, r * 0.09);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.28);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawGlossyBall(cairo_t* cr, double cx, double cy, double r, const Rgba& base) {
    cairo_pattern_t* body = cairo_pattern_create_radial(cx - 0.35 * r, cy - 0.4 * r, 0.05 * r, cx, cy, r);
    addStop(body, 0, lighter(base, 0.6));
    addStop(body, 0.45, base);
    addStop(body, 0.88, darker(base, 0.35));
    addStop(body, 1, darker(base, 0.55));
    circlePath(cr, cx, cy, r);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    drawGlossOverlay(cr, cx, cy, r);
}

void drawGlossyPanel(cairo_t* cr, double x, double y, double w, double h, double radius, const Rgba& base) {
    cairo_save(cr);
    // Drop shadow, then the darker lower lip that makes the face look raised.
    roundedRectPath(cr, x + 1, y + 4, w - 2, h - 4, radius);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    roundedRectPath(cr, x, y, w, h - 3, radius);
    setColour(cr, darker(base, 0.45));
    cairo_fill(cr);
    // With h = 60 the face ends at y + 53 and the dark body at y + 57, which leaves a lip of 4,
    // and the shadow reaches y + 60.
    roundedRectPath(cr, x + 2, y + 2, w - 4, h - 9, radius - 2);
    fillLinearGradient(cr, 0, y, 0, y + h - 6,
        {{0, lighter(base, 0.35)}, {0.5, base}, {1, darker(base, 0.2)}});
    // Glassy upper half.
    roundedRectPath(cr, x + 5, y + 4, w - 10, (h - 9) * 0.5, radius - 4);
    fillLinearGradient(cr, 0, y + 2, 0, y + (h - 9) * 0.55, {{0, {1, 1, 1, 0.55}}, {1, {1, 1, 1, 0.05}}});
    cairo_restore(cr);
}

void drawGlow(cairo_t* cr, double cx, double cy, double r, const Rgba& colour) {
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    addStop(glow, 0, colour);
    addStop(glow, 0.35, withAlpha(colour, colour.a * 0.55));
    // Fading to the same colour at zero alpha keeps the hue steady: a start alpha of 0.7 falls to
    // 0.385 at 0.35 r, then to 0.
    addStop(glow, 1, withAlpha(colour, 0));
    circlePath(cr, cx, cy, r);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
}

} // namespace assetgen
