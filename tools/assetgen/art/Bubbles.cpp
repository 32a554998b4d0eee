/*
 * Paints every kind of bubble, each into its own transparent-edged square frame with the ball in
 * the middle. The colour table here is the shared source of hues: the coloured balls and the
 * wildcard's wedges read it, and so do the boss spots and the whirl effect in other files. Each
 * function layers its picture from the back: halo or flames, then the body, then the emblem, and
 * in most kinds a gloss overlay last so that the emblem seems to lie under the shine. Colour-blind
 * symbols are built as bare paths first and painted in a second step.
 */
#include "art/Bubbles.h"

#include <cmath>

#include "art/Gloss.h"
#include "core/Shapes.h"

namespace assetgen {

namespace {

constexpr double kCentre = kBubbleFrame / 2.0;

// Symbols of the colour-blind set, one per colour index 1 … 9.
enum class Symbol { Star, Circle, Square, Diamond, Cross, Drop, Hourglass, Triangle, Heart };

// The table, not the order of the enum, ties a symbol to a colour: 1 orange star, 2 white square,
// 3 purple diamond, 4 blue drop and so on. Entry 0 only fills the slot of the air bubble, which
// returns before a symbol is drawn. The index is not clamped here as it is in bubbleColour, so it
// must be within 0 … 9.
Symbol symbolFor(int index) {
    static const Symbol table[] = {Symbol::Star, Symbol::Star, Symbol::Square, Symbol::Diamond, Symbol::Drop,
                                   Symbol::Cross, Symbol::Circle, Symbol::Hourglass, Symbol::Triangle, Symbol::Heart};
    return table[index];
}

// Only adds the outline to the current path; drawSymbol fills and strokes it. Every case must
// therefore leave an unpainted path behind.
void symbolPath(cairo_t* cr, Symbol symbol) {
    const double c = kCentre;
    switch (symbol) {
    case Symbol::Star: starPath(cr, c, c + 1, 15, 6.5, 5); break;
    case Symbol::Circle: circlePath(cr, c, c, 10); break;
    case Symbol::Square: roundedRectPath(cr, c - 10, c - 10, 20, 20, 3); break;
    case Symbol::Diamond: polygonPath(cr, c, c, 14, 4); break;
    case Symbol::Triangle: polygonPath(cr, c, c + 3, 14, 3); break;
    case Symbol::Heart: heartPath(cr, c, c + 1, 26); break;
    case Symbol::Hourglass: {
        // Two triangles meeting at their tips: angular and open at the sides, so it cannot be
        // taken for the yellow's round disc.
        static const double outline[][2] = {{-11, -13}, {11, -13}, {2, 0}, {11, 13}, {-11, 13}, {-2, 0}};
        // Starting a new sub-path drops the current point, so the first cairo_line_to in the loop
        // acts as a move. The waist is 4 wide, from -2 to 2, which keeps the outline from crossing
        // itself.
        cairo_new_sub_path(cr);
        for (const auto& p : outline) cairo_line_to(cr, c + p[0], c + p[1]);
        cairo_close_path(cr);
        break;
    }
    case Symbol::Cross: {
        // One outline (a plus turned by 45 degrees), so the stroke does not cross its middle.
        static const double arm[][2] = {{-4, -13}, {4, -13}, {4, -4}, {13, -4}, {13, 4}, {4, 4},
                                        {4, 13}, {-4, 13}, {-4, 4}, {-13, 4}, {-13, -4}, {-4, -4}};
        const double turn = std::sqrt(0.5);
        cairo_new_sub_path(cr);
        // Rotation by 45 degrees, where sine and cosine are both about 0.707. The corner (4, -13)
        // lands at (17 × 0.707, -9 × 0.707) ≈ (12.0, -6.4).
        for (const auto& p : arm) cairo_line_to(cr, c + (p[0] - p[1]) * turn, c + (p[0] + p[1]) * turn);
        cairo_close_path(cr);
        break;
    }
    case Symbol::Drop:
        cairo_new_sub_path(cr);
        cairo_move_to(cr, c, c - 15);
        cairo_curve_to(cr, c + 4, c - 6, c + 11, c - 1, c + 11, c + 5);
        // With y pointing down, the angles 0 … π run from the right side through the bottom to the
        // left. The curve before ends exactly at the arc's start, (c + 11, c + 5), so no stray
        // line joins them.
        cairo_arc(cr, c, c + 5, 11, 0, M_PI);
        cairo_curve_to(cr, c - 11, c - 1, c - 4, c - 6, c, c - 15);
        cairo_close_path(cr);
        break;
    }
}

void drawSymbol(cairo_t* cr, int index, const Rgba& base) {
    // Chooses dark ink with a light edge on light balls and the reverse on dark ones. The limit is
    // close for some colours: green comes to about 0.56 and orange to 0.58, so both get dark
    // symbols, while purple at 0.52 gets a white one. A small change to a hue can flip its symbol.
    const double luminance = 0.3 * base.r + 0.59 * base.g + 0.11 * base.b;
    const bool lightBall = luminance > 0.55;
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    symbolPath(cr, symbolFor(index));
    cairo_set_source_rgba(cr, lightBall ? 0.1 : 1, lightBall ? 0.1 : 1, lightBall ? 0.15 : 1, 0.85);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgba(cr, lightBall ? 1 : 0, lightBall ? 1 : 0, lightBall ? 1 : 0, 0.6);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawAirBubble(cairo_t* cr) {
    const double c = kCentre, r = kBubbleRadius;
    // Nearly clear in the middle (alpha 0.12) and dense at the rim (0.85), so whatever is behind
    // the bubble shows through.
    cairo_pattern_t* body = cairo_pattern_create_radial(c, c, r * 0.2, c, c, r);
    addStop(body, 0, {0.75, 0.9, 1, 0.12});
    addStop(body, 0.75, {0.7, 0.88, 1, 0.3});
    addStop(body, 1, {0.85, 0.95, 1, 0.85});
    circlePath(cr, c, c, r);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    // The context holds its own reference to the source pattern, so ours can be released here.
    cairo_pattern_destroy(body);
    // Two wind swirls inside.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 3.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    // Without a fresh sub-path cairo_arc would draw a line from any current point to the start of
    // the arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, c - 2, c + 2, 13, M_PI * 0.9, M_PI * 2.1);
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, c + 3, c + 4, 6, M_PI * 1.1, M_PI * 2.4);
    cairo_stroke(cr);
    cairo_move_to(cr, c - 18, c + 12);
    cairo_curve_to(cr, c - 6, c + 16, c + 8, c + 14, c + 16, c + 8);
    cairo_stroke(cr);
    drawGlossOverlay(cr, c, c, r);
}

} // namespace

// Indices outside 0 … 9 fall back to the air colour. The order of the rows is fixed by the file
// numbering and by the index lists of the wildcard, the whirl and the boss spots, so a row may be
// retinted but not moved.
Rgba bubbleColour(int index) {
    static const Rgba colours[] = {
        {0.8, 0.92, 1, 0.5},    // 0 air
        rgb255(255, 120, 0),    // 1 orange
        rgb255(236, 238, 246),  // 2 white
        rgb255(230, 70, 210),   // 3 purple, towards magenta
        rgb255(30, 70, 220),    // 4 blue
        rgb255(52, 52, 66),     // 5 black
        rgb255(250, 218, 28),   // 6 yellow
        rgb255(30, 150, 150),   // 7 cyan, towards teal
        rgb255(28, 212, 92),    // 8 green
        rgb255(222, 30, 48),    // 9 red
    };
    return colours[index < 0 || index > 9 ? 0 : index];
}

Picture drawColourBubble(int index, bool colourBlind) {
    Picture picture(kBubbleFrame, kBubbleFrame);
    cairo_t* cr = picture.cr();
    // Air leaves before the symbol step, so it looks the same in both sets.
    if (index == 0) {
        drawAirBubble(cr);
        return picture;
    }
    const Rgba base = bubbleColour(index);
    drawGlossyBall(cr, kCentre, kCentre, kBubbleRadius, base);
    if (colourBlind) drawSymbol(cr, index, base);
    return picture;
}

Picture drawElectricBubble() {
    Picture picture(kBubbleFrame, kBubbleFrame);
    cairo_t* cr = picture.cr();
    // The halo reaches 38 from the centre, of which the ball then covers the inner 30; just the
    // outer 8 px ring remains visible.
    drawGlow(cr, kCentre, kCentre, kBubbleRadius + 8, {0.5, 0.8, 1, 0.6});
    drawGlossyBall(cr, kCentre, kCentre, kBubbleRadius, rgb255(40, 60, 190));
    boltPath(cr, kCentre, kCentre + 2, 34, 44);
    cairo_set_source_rgb(cr, 1, 0.92, 0.2);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgb(cr, 0.75, 0.4, 0);
    cairo_stroke(cr);
    drawGlossOverlay(cr, kCentre, kCentre, kBubbleRadius);
    return picture;
}

Picture drawWildcardBubble() {
    Picture picture(kBubbleFrame, kBubbleFrame);
    cairo_t* cr = picture.cr();
    // Rainbow order: red, orange, yellow, green, cyan, blue, purple.
    static const int rainbow[] = {9, 1, 6, 8, 7, 4, 3};
    const int wedges = 7;
    for (int i = 0; i < wedges; ++i) {
        const Rgba c = bubbleColour(rainbow[i]);
        cairo_move_to(cr, kCentre, kCentre);
        // The line from the centre and the arc enclose a slice of about 51 degrees. The extra 0.02
        // radians slide under the next slice, so no transparent hairline shows between two
        // antialiased edges.
        cairo_arc(cr, kCentre, kCentre, kBubbleRadius, i * 2 * M_PI / wedges, (i + 1) * 2 * M_PI / wedges + 0.02);
        cairo_close_path(cr);
        setColour(cr, c);
        cairo_fill(cr);
    }
    // Shade the wedges into a sphere.
    cairo_pattern_t* shade = cairo_pattern_create_radial(kCentre - 10, kCentre - 12, 2, kCentre, kCentre, kBubbleRadius);
    addStop(shade, 0, {1, 1, 1, 0.55});
    addStop(shade, 0.5, {1, 1, 1, 0});
    addStop(shade, 1, {0, 0, 0, 0.45});
    circlePath(cr, kCentre, kCentre, kBubbleRadius);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    starPath(cr, kCentre, kCentre + 1, 14, 6, 5);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgba(cr, 0.4, 0.2, 0.5, 0.8);
    cairo_stroke(cr);
    drawGlossOverlay(cr, kCentre, kCentre, kBubbleRadius);
    return picture;
}

Picture drawWoodBubble() {
    Picture picture(kBubbleFrame, kBubbleFrame);
    cairo_t* cr = picture.cr();
    const double r = kBubbleRadius;
    cairo_pattern_t* body = cairo_pattern_create_radial(kCentre - 8, kCentre - 10, 2, kCentre, kCentre, r);
    addStop(body, 0, rgb255(214, 160, 96));
    addStop(body, 0.7, rgb255(160, 98, 44));
    addStop(body, 1, rgb255(96, 54, 22));
    circlePath(cr, kCentre, kCentre, r);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    // Growth rings around an off-centre heart of the wood.
    cairo_save(cr);
    circlePath(cr, kCentre, kCentre, r - 1);
    // The rings and bands are drawn larger than the ball and trimmed here. The sixth ring has
    // radius 36 around a centre shifted by 4, so it reaches 40 to the right where the ball ends at
    // 30; the bands are also longer than the ball is wide at their height.
    cairo_clip(cr);
    cairo_set_line_width(cr, 1.6);
    for (int ring = 1; ring <= 6; ++ring) {
        cairo_save(cr);
        cairo_translate(cr, kCentre + 4, kCentre + 3);
        cairo_scale(cr, 1.0, 0.8);
        circlePath(cr, 0, 0, ring * 6.0);
        // Undoes the flattening before the stroke, so the oval rings keep an even line width.
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 0.35, 0.18, 0.05, 0.55);
        cairo_stroke(cr);
    }
    // Iron bands: it takes a hit to break.
    cairo_set_line_width(cr, 5);
    cairo_set_source_rgb(cr, 0.35, 0.33, 0.36);
    cairo_move_to(cr, kCentre - r, kCentre - 10);
    cairo_line_to(cr, kCentre + r, kCentre - 10);
    cairo_move_to(cr, kCentre - r, kCentre + 12);
    cairo_line_to(cr, kCentre + r, kCentre + 12);
    cairo_stroke(cr);
    for (double x : {kCentre - 16, kCentre + 16}) {
        for (double y : {kCentre - 10, kCentre + 12}) {
            circlePath(cr, x, y, 2);
            cairo_set_source_rgb(cr, 0.75, 0.75, 0.8);
            cairo_fill(cr);
        }
    }
    // Ends the clip before the rim is drawn. The rim spans r - 1.5 to r + 0.5, so the clip at r -
    // 1 would cut off its outer part; unclipped, it covers the trimmed edge of the wood.
    cairo_restore(cr);
    circlePath(cr, kCentre, kCentre, r - 0.5);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgb(cr, 0.3, 0.15, 0.04);
    cairo_stroke(cr);
    return picture;
}

Picture drawCoinBubble() {
    Picture picture(kBubbleFrame, kBubbleFrame);
    cairo_t* cr = picture.cr();
    drawGlossyBall(cr, kCentre, kCentre, kBubbleRadius, rgb255(248, 190, 30));
    // The raised edge of the coin; at radius 21 it leaves a gap around the star, whose points
    // reach 14.
    circlePath(cr, kCentre, kCentre, 21);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgba(cr, 0.6, 0.35, 0, 0.8);
    cairo_stroke(cr);
    starPath(cr, kCentre, kCentre + 1, 14, 6, 5);
    cairo_set_source_rgb(cr, 1, 0.95, 0.6);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgb(cr, 0.65, 0.38, 0);
    cairo_stroke(cr);
    drawGlossOverlay(cr, kCentre, kCentre, kBubbleRadius);
    return picture;
}

Picture drawInvincibleBubble() {
    Picture picture(kBubbleFrame, kBubbleFrame);
    cairo_t* cr = picture.cr();
    // A ring of flame tongues around a white-hot core.
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        cairo_save(cr);
        cairo_translate(cr, kCentre, kCentre);
        cairo_rotate(cr, a);
        // In the turned coordinates up means outwards. A tongue starts at radius 24, under the
        // ball drawn later, and ends at 41, 4 px short of the frame's edge. The save and restore
        // around each one keep the turns from adding up.
        cairo_move_to(cr, -7, -kBubbleRadius + 6);
        cairo_curve_to(cr, -4, -kBubbleRadius - 4, 2, -kBubbleRadius - 8, 0, -kBubbleRadius - 11);
        cairo_curve_to(cr, 5, -kBubbleRadius - 4, 7, -kBubbleRadius + 2, 7, -kBubbleRadius + 6);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 1, 0.45 + 0.25 * (i % 2), 0.05, 0.9);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    drawGlossyBall(cr, kCentre, kCentre, kBubbleRadius, rgb255(236, 70, 20));
    drawGlow(cr, kCentre, kCentre + 2, 20, {1, 0.95, 0.5, 0.95});
    starPath(cr, kCentre, kCentre + 1, 15, 5, 4);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    drawGlossOverlay(cr, kCentre, kCentre, kBubbleRadius);
    return picture;
}

Picture drawBubbleShadow() {
    Picture picture(kBubbleFrame, kBubbleFrame);
    cairo_t* cr = picture.cr();
    // Full strength (alpha 0.35) out to radius 18, then fading to nothing at 35. The circle filled
    // below has that same outer radius, so no hard edge appears, and its lowest point, 45 + 5 + 35
    // = 85, stays inside the frame.
    cairo_pattern_t* shadow = cairo_pattern_create_radial(kCentre + 2, kCentre + 5, kBubbleRadius * 0.6,
                                                          kCentre + 2, kCentre + 5, kBubbleRadius + 5);
    addStop(shadow, 0, {0, 0, 0.1, 0.35});
    addStop(shadow, 1, {0, 0, 0.1, 0});
    circlePath(cr, kCentre + 2, kCentre + 5, kBubbleRadius + 5);
    cairo_set_source(cr, shadow);
    cairo_fill(cr);
    cairo_pattern_destroy(shadow);
    return picture;
}

} // namespace assetgen
