/*
 * Paints the two boss monsters, in idle and skill poses, and the flash shown while a boss casts.
 * The idle and skill functions only fill in a Face; drawBoss then turns those few numbers into a
 * picture, painting from back to front: horns, ball, spots, eyes, brows, mouth. Almost everything
 * is measured from the frame's centre in fractions of the body radius, so one swell value scales
 * the whole head. The flash is a separate picture that uses no Face.
 */
#include "art/Bosses.h"

#include <cmath>

#include "art/Bubbles.h"
#include "art/Gloss.h"
#include "core/Shapes.h"

namespace assetgen {

namespace {

constexpr double kCentre = kBubbleFrame / 2.0;

struct Face {
    double eyeOpen = 1;   // 0 closed … 1 open
    double mouthOpen = 0; // 0 grin … 1 wide roar
    double swell = 1;     // body scale
};

// Both horn roots lie inside the body circle (about 0.86 r and 0.89 r from the centre), so the
// ball painted afterwards hides the seam. Drawing the horns after the ball would leave them lying
// on the forehead.
void drawHorns(cairo_t* cr, int boss, double r) {
    const Rgba horn = boss == 1 ? rgb255(255, 236, 180) : rgb255(255, 210, 80);
    for (int side : {-1, 1}) {
        cairo_move_to(cr, kCentre + side * r * 0.35, kCentre - r * 0.78);
        cairo_curve_to(cr, kCentre + side * r * 0.55, kCentre - r * 1.1, kCentre + side * r * 0.85,
                       kCentre - r * 1.1, kCentre + side * r * 0.95, kCentre - r * 1.18);
        cairo_curve_to(cr, kCentre + side * r * 0.9, kCentre - r * 1.0, kCentre + side * r * 0.8,
                       kCentre - r * 0.75, kCentre + side * r * 0.7, kCentre - r * 0.55);
        cairo_close_path(cr);
        setColour(cr, horn);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.5);
        setColour(cr, darker(horn, 0.5));
        cairo_stroke(cr);
    }
}

// Below 0.2 the eye becomes a single sagging lid line. That branch also keeps `open` = 0 away from
// cairo_scale, where a zero factor would put the context into an error state.
void drawEye(cairo_t* cr, double x, double y, double size, double open) {
    if (open < 0.2) {
        cairo_move_to(cr, x - size, y);
        cairo_curve_to(cr, x - size / 2, y + size / 2, x + size / 2, y + size / 2, x + size, y);
        cairo_set_line_width(cr, 2.5);
        cairo_set_source_rgb(cr, 0.1, 0.05, 0.1);
        cairo_stroke(cr);
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1, open);
    circlePath(cr, 0, 0, size);
    // The path keeps its squashed shape after the restore, while the outline is stroked in
    // unscaled space. Stroking before the restore would thin the line at the top and bottom of a
    // half-open eye.
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgb(cr, 0.1, 0.05, 0.1);
    cairo_stroke(cr);
    circlePath(cr, x + size * 0.15, y + size * 0.1 * open, size * 0.5 * open);
    cairo_set_source_rgb(cr, 0.08, 0.02, 0.08);
    cairo_fill(cr);
    circlePath(cr, x + size * 0.3, y - size * 0.2 * open, size * 0.18);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

void drawMouth(cairo_t* cr, double r, double open) {
    const double y = kCentre + r * 0.35;
    const double halfWidth = r * (0.42 + 0.1 * open);
    const double depth = r * (0.12 + 0.42 * open);
    cairo_move_to(cr, kCentre - halfWidth, y);
    cairo_curve_to(cr, kCentre - halfWidth * 0.6, y + depth * 1.3, kCentre + halfWidth * 0.6, y + depth * 1.3,
                   kCentre + halfWidth, y);
    cairo_curve_to(cr, kCentre + halfWidth * 0.4, y + depth * 0.25, kCentre - halfWidth * 0.4, y + depth * 0.25,
                   kCentre - halfWidth, y);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.35, 0.02, 0.08);
    cairo_fill(cr);
    // Two fangs.
    for (int side : {-1, 1}) {
        // Fangs keep a fixed length of 7 px. In the resting grin `depth` is only 0.12 × 29.4 ≈
        // 3.5, so they poke out below the lip; in the full roar they hang inside the opening.
        const double x = kCentre + side * halfWidth * 0.45;
        cairo_move_to(cr, x - 3, y + depth * 0.15);
        cairo_line_to(cr, x + 3, y + depth * 0.15);
        cairo_line_to(cr, x, y + depth * 0.15 + 7);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    }
}

Picture drawBoss(int boss, const Face& face) {
    Picture picture(kBubbleFrame, kBubbleFrame);
    cairo_t* cr = picture.cr();
    const double r = kBubbleRadius * 0.98 * face.swell;
    drawHorns(cr, boss, r);
    if (boss == 1) {
        drawGlossyBall(cr, kCentre, kCentre, r, rgb255(60, 170, 70));
    } else {
        drawGlossyBall(cr, kCentre, kCentre, r, rgb255(130, 60, 200));
        // Boss 2 makes bubbles of every colour: its spots show them.
        static const int spots[][3] = {{-18, -4, 9}, {17, -8, 6}, {-6, 18, 4}, {14, 16, 8}, {-20, 12, 1}};
        // Each row is an x offset, a y offset and a bubbleColour index. The offsets follow the
        // swell but the dots stay 4.5 in radius. The eyes come later because they overlap the
        // outer spots.
        for (const auto& s : spots) {
            circlePath(cr, kCentre + s[0] * face.swell, kCentre + s[1] * face.swell, 4.5);
            setColour(cr, withAlpha(bubbleColour(s[2]), 0.9));
            cairo_fill(cr);
        }
    }
    drawEye(cr, kCentre - r * 0.36, kCentre - r * 0.2, r * 0.24, face.eyeOpen);
    drawEye(cr, kCentre + r * 0.36, kCentre - r * 0.2, r * 0.24, face.eyeOpen);
    // Angry brows.
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgb(cr, 0.1, 0.05, 0.1);
    // The inner ends sit lower (0.42 r above the centre against 0.55 r), and that slant towards
    // the nose makes the frown.
    cairo_move_to(cr, kCentre - r * 0.6, kCentre - r * 0.55);
    cairo_line_to(cr, kCentre - r * 0.18, kCentre - r * 0.42);
    cairo_move_to(cr, kCentre + r * 0.6, kCentre - r * 0.55);
    cairo_line_to(cr, kCentre + r * 0.18, kCentre - r * 0.42);
    cairo_stroke(cr);
    drawMouth(cr, r, face.mouthOpen);
    return picture;
}

} // namespace

Picture drawBossIdle(int boss, int frame) {
    Face face;
    // 0.1 falls under drawEye's 0.2 limit, so any frame but 0 shows the closed lid.
    face.eyeOpen = frame == 0 ? 1.0 : 0.1;
    return drawBoss(boss, face);
}

Picture drawBossSkill(int boss, int frame) {
    // The roar: swell and open up over frames 1 … 3, then settle back by frame 5.
    static const double swell[] = {1.0, 1.06, 1.12, 1.16, 1.1, 1.03};
    // The two tables are read with the same index and must stay equally long. At the peak, frame
    // 3, r is 29.4 × 1.16 ≈ 34.1 and the horn tips reach 45 - 1.18 × 34.1 ≈ 4.8, still inside the
    // frame; a much larger swell would cut them off.
    static const double mouth[] = {0.0, 0.45, 0.85, 1.0, 0.6, 0.2};
    Face face;
    face.swell = swell[frame % 6];
    face.mouthOpen = mouth[frame % 6];
    face.eyeOpen = frame == 3 ? 0.6 : 1.0;
    return drawBoss(boss, face);
}

Picture drawBossLight(int frame) {
    Picture picture(kBubbleFrame, kBubbleFrame);
    cairo_t* cr = picture.cr();
    // Over frames 0 … 3 the radius runs 30, 34.5, 39, 43.5 and alpha 0.95, 0.75, 0.55, 0.35. The
    // ring's width of 5 - frame would reach zero at frame 5.
    const double radius = 30 + frame * 4.5;
    const double alpha = 0.95 - frame * 0.2;
    drawGlow(cr, kCentre, kCentre, radius + 8, {1, 0.95, 0.6, alpha * 0.6});
    circlePath(cr, kCentre, kCentre, radius);
    cairo_set_line_width(cr, 5 - frame);
    cairo_set_source_rgba(cr, 1, 1, 0.85, alpha);
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
        // Eight rays 45 degrees apart, turned a further 0.2 radians each frame. They gather in one
        // path and are stroked together after the loop.
        const double a = i * M_PI / 4 + frame * 0.2;
        const double inner = radius - 4, outer = radius + 6 + frame * 2;
        cairo_move_to(cr, kCentre + inner * std::cos(a), kCentre + inner * std::sin(a));
        cairo_line_to(cr, kCentre + outer * std::cos(a), kCentre + outer * std::sin(a));
    }
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_stroke(cr);
    return picture;
}

} // namespace assetgen
