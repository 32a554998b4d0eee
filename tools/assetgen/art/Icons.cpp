/*
 * Draws a coin and a set of symbols as vector shapes on a caller's cairo context, at any centre
 * and size. Each symbol is built from offsets that are fractions of s, so it scales as a whole.
 * Plain symbols put a path on the context and hand it to the white fill or stroke helper, which
 * uses it up; coloured ones set their own sources or borrow the glossy ball, overlay and glow.
 * Later shapes cover earlier ones, so the order inside a symbol matters.
 */
#include "art/Icons.h"

#include <cmath>

#include "art/Bubbles.h"
#include "art/Gloss.h"
#include "core/Colour.h"
#include "core/Shapes.h"

namespace assetgen {

namespace {

// Uses up the current path: the last fill clears it, so the caller must build a new one before the
// next call. The source is left white.
void fillWhite(cairo_t* cr) {
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_save(cr);
    cairo_translate(cr, 0, 2);
    cairo_fill_preserve(cr);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

// Round caps lengthen each open end by half of width, which some icons rely on to close small
// gaps.
void strokeWhite(cairo_t* cr, double width) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_stroke(cr);
}

void arrow(cairo_t* cr, double cx, double cy, double s, bool up) {
    // The sign flips the whole shape about cy. For an up arrow with s = 100 the tip is 38 above
    // cy, the head's base 5 below it and the shaft's end 38 below.
    const double d = up ? -1 : 1;
    cairo_move_to(cr, cx, cy + d * s * 0.38);
    cairo_line_to(cr, cx + s * 0.36, cy - d * s * 0.05);
    cairo_line_to(cr, cx + s * 0.14, cy - d * s * 0.05);
    cairo_line_to(cr, cx + s * 0.14, cy - d * s * 0.38);
    cairo_line_to(cr, cx - s * 0.14, cy - d * s * 0.38);
    cairo_line_to(cr, cx - s * 0.14, cy - d * s * 0.05);
    cairo_line_to(cr, cx - s * 0.36, cy - d * s * 0.05);
    cairo_close_path(cr);
    fillWhite(cr);
}

} // namespace

void drawCoin(cairo_t* cr, double cx, double cy, double size) {
    const double r = size / 2;
    // The dark disc sits 0.08 r low and the face has radius 0.94 r, so the rim shows 0.14 r thick
    // at the bottom and is hidden at the top. The coin therefore reaches 1.08 r below cy, and
    // callers need to leave that room.
    circlePath(cr, cx, cy + r * 0.08, r);
    cairo_set_source_rgb(cr, 0.62, 0.36, 0.02);
    cairo_fill(cr);
    cairo_pattern_t* face = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, r * 0.1, cx, cy, r);
    addStop(face, 0, rgb255(255, 246, 170));
    addStop(face, 0.55, rgb255(252, 200, 40));
    addStop(face, 1, rgb255(214, 140, 10));
    circlePath(cr, cx, cy, r * 0.94);
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
    circlePath(cr, cx, cy, r * 0.7);
    // The floor keeps the ring visible on small coins; it applies when r is below about 11.
    cairo_set_line_width(cr, std::max(1.0, r * 0.09));
    cairo_set_source_rgba(cr, 0.7, 0.42, 0.02, 0.8);
    cairo_stroke(cr);
    starPath(cr, cx, cy + r * 0.04, r * 0.45, r * 0.2, 5);
    cairo_set_source_rgb(cr, 1, 0.93, 0.55);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, std::max(0.8, r * 0.05));
    cairo_set_source_rgb(cr, 0.72, 0.44, 0.02);
    cairo_stroke(cr);
}

void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double s) {
    // The matching restore stops line widths, caps, the fill rule and the source from reaching the
    // caller. The path is not part of the saved state, so each case ends with a fill or stroke
    // that clears it.
    cairo_save(cr);
    switch (icon) {
    case Icon::Pause:
        roundedRectPath(cr, cx - s * 0.26, cy - s * 0.3, s * 0.18, s * 0.6, s * 0.05);
        roundedRectPath(cr, cx + s * 0.08, cy - s * 0.3, s * 0.18, s * 0.6, s * 0.05);
        fillWhite(cr);
        break;
    case Icon::Play:
    case Icon::Next:
        // Next: the triangle stops short of its bar, the pair centred together.
        polygonPath(cr, cx + s * (icon == Icon::Next ? -0.12 : 0.06), cy, s * (icon == Icon::Next ? 0.3 : 0.34), 3,
                    M_PI / 2);
        fillWhite(cr);
        if (icon == Icon::Next) {
            // With s = 100 the triangle has radius 30 about a point 12 left of cx, so it reaches
            // at most 18 to the right; the bar starts at 22.
            roundedRectPath(cr, cx + s * 0.22, cy - s * 0.28, s * 0.1, s * 0.56, s * 0.03);
            fillWhite(cr);
        }
        break;
    case Icon::ArrowUp: arrow(cr, cx, cy, s, true); break;
    case Icon::ArrowDown: arrow(cr, cx, cy, s, false); break;
    case Icon::Wildcard: {
        static const int rainbow[] = {9, 1, 6, 8, 7, 4, 3};
        for (int i = 0; i < 7; ++i) {
            cairo_move_to(cr, cx, cy);
            // With the centre as current point, the arc adds the first straight side and the close
            // adds the second. The extra 0.02 radians run under the next wedge, so no background
            // shows through the seam. The wedge count must match the length of the colour list.
            cairo_arc(cr, cx, cy, s * 0.34, i * 2 * M_PI / 7, (i + 1) * 2 * M_PI / 7 + 0.02);
            cairo_close_path(cr);
            setColour(cr, bubbleColour(rainbow[i]));
            cairo_fill(cr);
        }
        drawGlossOverlay(cr, cx, cy, s * 0.34);
        break;
    }
    case Icon::AimLine:
        for (int i = 0; i < 5; ++i) {
            // With s = 100 the dots climb from (-28, 28) to (20, -28) relative to the centre, the
            // last one inside the ring centred at (20, -20).
            circlePath(cr, cx - s * 0.28 + i * s * 0.12, cy + s * 0.28 - i * s * 0.14, s * 0.045);
            fillWhite(cr);
        }
        circlePath(cr, cx + s * 0.2, cy - s * 0.2, s * 0.16);
        strokeWhite(cr, s * 0.06);
        cairo_move_to(cr, cx + s * 0.2, cy - s * 0.42);
        cairo_line_to(cr, cx + s * 0.2, cy + s * 0.02);
        cairo_move_to(cr, cx - s * 0.02, cy - s * 0.2);
        cairo_line_to(cr, cx + s * 0.42, cy - s * 0.2);
        strokeWhite(cr, s * 0.04);
        break;
    case Icon::Bomb:
        drawGlossyBall(cr, cx - s * 0.04, cy + s * 0.06, s * 0.28, rgb255(45, 45, 55));
        // The fuse starts 0.284 s from the ball's centre, just outside its radius of 0.28 s, and
        // ends where the spark glows.
        cairo_move_to(cr, cx + s * 0.14, cy - s * 0.16);
        cairo_curve_to(cr, cx + s * 0.2, cy - s * 0.3, cx + s * 0.28, cy - s * 0.26, cx + s * 0.3, cy - s * 0.36);
        cairo_set_line_width(cr, s * 0.05);
        cairo_set_source_rgb(cr, 0.85, 0.7, 0.45);
        cairo_stroke(cr);
        drawGlow(cr, cx + s * 0.3, cy - s * 0.37, s * 0.14, {1, 0.8, 0.2, 1});
        break;
    case Icon::Invincible:
        // The glow goes first, so only its outer part, from 0.26 s to 0.45 s, shows round the
        // ball.
        drawGlow(cr, cx, cy, s * 0.45, {1, 0.45, 0.05, 0.9});
        drawGlossyBall(cr, cx, cy, s * 0.26, rgb255(236, 70, 20));
        starPath(cr, cx, cy, s * 0.18, s * 0.06, 4);
        cairo_set_source_rgb(cr, 1, 1, 0.9);
        cairo_fill(cr);
        break;
    case Icon::Close:
        cairo_move_to(cr, cx - s * 0.22, cy - s * 0.22);
        cairo_line_to(cr, cx + s * 0.22, cy + s * 0.22);
        cairo_move_to(cr, cx + s * 0.22, cy - s * 0.22);
        cairo_line_to(cr, cx - s * 0.22, cy + s * 0.22);
        strokeWhite(cr, s * 0.13);
        break;
    case Icon::Gear:
        starPath(cr, cx, cy, s * 0.36, s * 0.27, 8, M_PI / 8);
        // Keeps the hole from being joined to the star outline by a line.
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, cx, cy, s * 0.12, 2 * M_PI, 0);
        // Even-odd filling leaves the circle empty whichever way the two outlines run.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        fillWhite(cr);
        break;
    case Icon::StarRate:
        starPath(cr, cx, cy + s * 0.03, s * 0.36, s * 0.15, 5);
        fillWhite(cr);
        break;
    case Icon::Mail:
        roundedRectPath(cr, cx - s * 0.32, cy - s * 0.22, s * 0.64, s * 0.44, s * 0.05);
        strokeWhite(cr, s * 0.06);
        cairo_move_to(cr, cx - s * 0.3, cy - s * 0.18);
        cairo_line_to(cr, cx, cy + s * 0.06);
        cairo_line_to(cr, cx + s * 0.3, cy - s * 0.18);
        strokeWhite(cr, s * 0.06);
        break;
    case Icon::Help:
        cairo_new_sub_path(cr);
        // Angles grow clockwise on screen, so this sweeps from 189 degrees over the top to 63
        // degrees. With s = 100 it ends at about (7, 4) from the centre, and the next line runs on
        // from there to the foot of the stem.
        cairo_arc(cr, cx, cy - s * 0.1, s * 0.16, M_PI * 1.05, M_PI * 2.35);
        cairo_line_to(cr, cx, cy + s * 0.12);
        strokeWhite(cr, s * 0.1);
        circlePath(cr, cx, cy + s * 0.3, s * 0.06);
        fillWhite(cr);
        break;
    case Icon::Retry:
        cairo_new_sub_path(cr);
        // Covers 288 degrees and leaves a gap at the lower right; the arrowhead sits close to the
        // end at 351 degrees.
        cairo_arc(cr, cx, cy, s * 0.26, M_PI * 0.35, M_PI * 1.95);
        strokeWhite(cr, s * 0.1);
        polygonPath(cr, cx + s * 0.28, cy - s * 0.1, s * 0.14, 3, M_PI);
        fillWhite(cr);
        break;
    case Icon::Menu:
        // With s = 100 the bars are 10 high and 18 apart from centre to centre, which leaves gaps
        // of 8.
        for (int i = -1; i <= 1; ++i) roundedRectPath(cr, cx - s * 0.28, cy + i * s * 0.18 - s * 0.05, s * 0.56, s * 0.1, s * 0.04);
        fillWhite(cr);
        break;
    case Icon::Lock:
        roundedRectPath(cr, cx - s * 0.26, cy - s * 0.04, s * 0.52, s * 0.38, s * 0.06);
        fillWhite(cr);
        cairo_new_sub_path(cr);
        // The upper half circle ends at 0.08 s above cy. The round caps add half the stroke width,
        // 0.04 s, and so just reach the top of the body.
        cairo_arc(cr, cx, cy - s * 0.08, s * 0.17, M_PI, 2 * M_PI);
        strokeWhite(cr, s * 0.08);
        break;
    case Icon::Trophy:
        // A cup with two handles on a stem and a stepped base.
        for (int side : {-1, 1}) {
            cairo_new_sub_path(cr);
            // The left handle takes the left half of its circle and the right handle the right
            // half. Both come before the cup, which paints over them where they meet.
            cairo_arc(cr, cx + side * s * 0.26, cy - s * 0.17, s * 0.11, side < 0 ? M_PI * 0.5 : -M_PI * 0.5,
                      side < 0 ? M_PI * 1.5 : M_PI * 0.5);
            strokeWhite(cr, s * 0.06);
        }
        cairo_move_to(cr, cx - s * 0.27, cy - s * 0.34);
        cairo_line_to(cr, cx + s * 0.27, cy - s * 0.34);
        cairo_curve_to(cr, cx + s * 0.27, cy - s * 0.02, cx + s * 0.12, cy + s * 0.06, cx, cy + s * 0.06);
        cairo_curve_to(cr, cx - s * 0.12, cy + s * 0.06, cx - s * 0.27, cy - s * 0.02, cx - s * 0.27, cy - s * 0.34);
        cairo_close_path(cr);
        fillWhite(cr);
        // The stem starts 0.01 s above the cup's lowest point, and the first plate 0.01 s above
        // the stem's foot, so the parts overlap without a seam.
        cairo_move_to(cr, cx - s * 0.05, cy + s * 0.05);
        cairo_line_to(cr, cx + s * 0.05, cy + s * 0.05);
        cairo_line_to(cr, cx + s * 0.08, cy + s * 0.2);
        cairo_line_to(cr, cx - s * 0.08, cy + s * 0.2);
        cairo_close_path(cr);
        roundedRectPath(cr, cx - s * 0.16, cy + s * 0.19, s * 0.32, s * 0.07, s * 0.02);
        roundedRectPath(cr, cx - s * 0.22, cy + s * 0.26, s * 0.44, s * 0.09, s * 0.03);
        fillWhite(cr);
        break;
    case Icon::Back:
        // An arrow pointing left with a curved tail: go back.
        cairo_move_to(cr, cx - s * 0.34, cy - s * 0.06);
        cairo_line_to(cr, cx - s * 0.08, cy - s * 0.3);
        cairo_line_to(cr, cx - s * 0.08, cy + s * 0.18);
        cairo_close_path(cr);
        fillWhite(cr);
        // Starts 0.02 s inside the head and level with its tip, which hides the join.
        cairo_move_to(cr, cx - s * 0.1, cy - s * 0.06);
        cairo_curve_to(cr, cx + s * 0.24, cy - s * 0.06, cx + s * 0.32, cy + s * 0.08, cx + s * 0.26, cy + s * 0.3);
        strokeWhite(cr, s * 0.14);
        break;
    case Icon::Share:
        for (const auto& p : {std::make_pair(-0.2, 0.0), std::make_pair(0.2, -0.2), std::make_pair(0.2, 0.2)}) {
            circlePath(cr, cx + s * p.first, cy + s * p.second, s * 0.09);
            fillWhite(cr);
        }
        // One open line passes through the three dot centres, so these offsets must change
        // together with the ones in the loop above.
        cairo_move_to(cr, cx + s * 0.2, cy - s * 0.2);
        cairo_line_to(cr, cx - s * 0.2, cy);
        cairo_line_to(cr, cx + s * 0.2, cy + s * 0.2);
        strokeWhite(cr, s * 0.05);
        break;
    case Icon::Cart:
        cairo_move_to(cr, cx - s * 0.34, cy - s * 0.24);
        cairo_line_to(cr, cx - s * 0.22, cy - s * 0.24);
        cairo_line_to(cr, cx - s * 0.12, cy + s * 0.12);
        cairo_line_to(cr, cx + s * 0.26, cy + s * 0.12);
        cairo_line_to(cr, cx + s * 0.32, cy - s * 0.14);
        // The line stays open: it stops about 0.01 s short of the slanted side, and the 0.07 s
        // stroke covers that.
        cairo_line_to(cr, cx - s * 0.18, cy - s * 0.14);
        strokeWhite(cr, s * 0.07);
        for (double x : {-0.08, 0.22}) {
            circlePath(cr, cx + s * x, cy + s * 0.25, s * 0.06);
            fillWhite(cr);
        }
        break;
    case Icon::Music:
    case Icon::Sound:
        if (icon == Icon::Music) {
            circlePath(cr, cx - s * 0.12, cy + s * 0.2, s * 0.1);
            fillWhite(cr);
            // The stem stands 0.01 s inside the right edge of the note head, so the two join.
            cairo_move_to(cr, cx - s * 0.03, cy + s * 0.2);
            cairo_line_to(cr, cx - s * 0.03, cy - s * 0.3);
            cairo_line_to(cr, cx + s * 0.22, cy - s * 0.2);
            strokeWhite(cr, s * 0.06);
        } else {
            cairo_move_to(cr, cx - s * 0.3, cy - s * 0.1);
            cairo_line_to(cr, cx - s * 0.16, cy - s * 0.1);
            cairo_line_to(cr, cx + s * 0.02, cy - s * 0.28);
            cairo_line_to(cr, cx + s * 0.02, cy + s * 0.28);
            cairo_line_to(cr, cx - s * 0.16, cy + s * 0.1);
            cairo_line_to(cr, cx - s * 0.3, cy + s * 0.1);
            cairo_close_path(cr);
            fillWhite(cr);
            for (double r : {0.16, 0.28}) {
                // Without a new subpath, a current point left on the context would be joined to
                // the arc by a line.
                cairo_new_sub_path(cr);
                cairo_arc(cr, cx + s * 0.04, cy, s * r, -M_PI / 4, M_PI / 4);
                strokeWhite(cr, s * 0.05);
            }
        }
        break;
    case Icon::Tick:
        cairo_move_to(cr, cx - s * 0.3, cy);
        cairo_line_to(cr, cx - s * 0.08, cy + s * 0.22);
        cairo_line_to(cr, cx + s * 0.3, cy - s * 0.24);
        strokeWhite(cr, s * 0.14);
        break;
    case Icon::Wheel:
        for (int i = 0; i < 8; ++i) {
            cairo_move_to(cr, cx, cy);
            cairo_arc(cr, cx, cy, s * 0.36, i * M_PI / 4, (i + 1) * M_PI / 4);
            cairo_close_path(cr);
            // The colours alternate, so the number of wedges must stay even or the first and last
            // would match where they meet.
            setColour(cr, i % 2 ? rgb255(255, 210, 60) : rgb255(230, 60, 80));
            cairo_fill(cr);
        }
        // Stroked after the wedges so that it covers their outer edges.
        circlePath(cr, cx, cy, s * 0.36);
        strokeWhite(cr, s * 0.05);
        circlePath(cr, cx, cy, s * 0.07);
        fillWhite(cr);
        break;
    }
    cairo_restore(cr);
}

} // namespace assetgen
