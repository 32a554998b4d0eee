/*
 * Draws the animated and single-picture effects: smoke, explosion, bomb, fire trail, electric
 * points and whirl. Animated ones are pure functions of the frame number, which drives radius,
 * spread and alpha directly, so nothing is carried from one frame to the next and frames can be
 * drawn in any order. Shapes are mostly built from overlapping soft glows, painted from the large
 * dim layers to the small bright ones.
 */
#include "art/Effects.h"

#include <cmath>

#include "art/Bubbles.h"
#include "art/Gloss.h"
#include "core/Random.h"
#include "core/Shapes.h"

namespace assetgen {

Picture drawSmoke(int frame) {
    Picture picture(kBubbleFrame, kBubbleFrame);
    cairo_t* cr = picture.cr();
    const double c = kBubbleFrame / 2.0;
    // Seven puffs drift outwards while they shrink and fade. For frames 0 … 3 the spread is 14,
    // 23, 32, 41 and alpha 0.95, 0.7, 0.45, 0.2; one frame more would make alpha negative.
    const double spread = 14 + frame * 9;
    const double puff = 15 - frame * 2.5;
    const double alpha = 0.95 - frame * 0.25;
    for (int i = 0; i < 7; ++i) {
        const double a = i * 2 * M_PI / 7 + frame * 0.3;
        drawGlow(cr, c + spread * std::cos(a), c + spread * std::sin(a), puff + 6, {1, 1, 1, alpha});
    }
    drawGlow(cr, c, c, 18 - frame * 4, {1, 1, 1, alpha});
    return picture;
}

Picture drawExplosion(int frame) {
    constexpr int size = 200;
    Picture picture(size, size);
    cairo_t* cr = picture.cr();
    const double c = size / 2.0;
    // Seeding from the frame number gives the same picture on every run and a different scatter
    // for each frame. The draws are taken in sequence, so adding or removing one in the loops
    // below also moves the sparks.
    Rng rng(1000 + static_cast<uint64_t>(frame));
    if (frame < 5) {
        // The fireball grows: white core, yellow, orange, a red fringe.
        const double r = 30 + frame * 17;
        drawGlow(cr, c, c, r * 1.25, {1, 0.35, 0.05, 0.8});
        for (int i = 0; i < 9; ++i) {
            const double a = rng.range(0, 2 * M_PI), d = rng.range(0.3, 0.75) * r;
            drawGlow(cr, c + d * std::cos(a), c + d * std::sin(a), r * 0.45, {1, 0.6, 0.1, 0.85});
        }
        drawGlow(cr, c, c, r * 0.8, {1, 0.9, 0.3, 1});
        drawGlow(cr, c, c, r * 0.4, {1, 1, 0.9, 1});
    } else {
        // Then it turns to dark smoke that thins out, with a few embers.
        const double t = (frame - 5) / 3.0;
        const double r = 95 + t * 10;
        for (int i = 0; i < 10; ++i) {
            const double a = rng.range(0, 2 * M_PI), d = rng.range(0.2, 0.7) * r;
            drawGlow(cr, c + d * std::cos(a), c + d * std::sin(a), r * 0.42, {0.3, 0.26, 0.25, 0.75 * (1 - t * 0.85)});
        }
        drawGlow(cr, c, c, r * 0.5 * (1 - t * 0.6), {1, 0.55, 0.1, 0.7 * (1 - t)});
    }
    for (int i = 0; i < 14; ++i) {
        // Sparks fly outwards by 10.5 px a frame. At frame 8 they lie between about 66 and 94.5
        // from the centre, which keeps them just inside the 200 px picture.
        const double a = rng.range(0, 2 * M_PI), d = (frame + 1) * 10.5 * rng.range(0.7, 1.0);
        circlePath(cr, c + d * std::cos(a), c + d * std::sin(a), frame < 6 ? 3 : 2);
        cairo_set_source_rgba(cr, 1, 0.85, 0.3, frame < 8 ? 0.95 : 0.5);
        cairo_fill(cr);
    }
    return picture;
}

Picture drawBombBubble(int frame) {
    Picture picture(kBubbleFrame, kBubbleFrame);
    cairo_t* cr = picture.cr();
    const double c = kBubbleFrame / 2.0;
    // Smaller and 4 px lower than a normal ball, to make room for the fuse at the upper right.
    drawGlossyBall(cr, c, c + 4, kBubbleRadius - 3, rgb255(48, 48, 58));
    // The fuse cap and the fuse.
    cairo_save(cr);
    cairo_translate(cr, c + 14, c - 18);
    cairo_rotate(cr, M_PI / 4);
    roundedRectPath(cr, -7, -5, 14, 10, 2);
    cairo_set_source_rgb(cr, 0.55, 0.55, 0.6);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_move_to(cr, c + 18, c - 22);
    cairo_curve_to(cr, c + 22, c - 30, c + 28, c - 28, c + 30, c - 34);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgb(cr, 0.75, 0.6, 0.4);
    cairo_stroke(cr);
    // The spark flickers between the two frames.
    const double spark = frame == 0 ? 9 : 12;
    // Sits at the end of the fuse, (c + 30, c - 34), and is drawn after it to hide the tip.
    drawGlow(cr, c + 30, c - 35, spark + 4, {1, 0.6, 0.1, 0.9});
    starPath(cr, c + 30, c - 35, spark, spark * 0.4, frame == 0 ? 6 : 8, frame * 0.3);
    cairo_set_source_rgb(cr, 1, 0.95, 0.5);
    cairo_fill(cr);
    return picture;
}

Picture drawFireTrail() {
    // The game centres this picture 10 above the ball's centre, so the ball's centre is at
    // y = 110 of the picture; the flame wraps the ball and streams 60 below it.
    Picture picture(kBubbleFrame, 200);
    cairo_t* cr = picture.cr();
    const double c = kBubbleFrame / 2.0, ball = 110;
    for (int layer = 0; layer < 3; ++layer) {
        // Three nested flames, the widest and reddest first so that the paler ones stay on top.
        // The curve peaks at three quarters of the way to `top`: for layer 0 that is 102 - 0.75 ×
        // 32 = 78, just above the ball's top at 80.
        const double w = 42 - layer * 9, top = ball - 40 + layer * 6, bottom = 198 - layer * 22;
        cairo_move_to(cr, c, bottom);
        cairo_curve_to(cr, c - w * 0.3, bottom - 30, c - w, ball + 20, c - w * 0.9, ball - 8);
        cairo_curve_to(cr, c - w * 0.7, top, c + w * 0.7, top, c + w * 0.9, ball - 8);
        cairo_curve_to(cr, c + w, ball + 20, c + w * 0.3, bottom - 30, c, bottom);
        cairo_close_path(cr);
        static const Rgba colours[] = {{1, 0.3, 0.05, 0.7}, {1, 0.6, 0.1, 0.8}, {1, 0.95, 0.55, 0.9}};
        setColour(cr, colours[layer]);
        cairo_fill(cr);
    }
    return picture;
}

Picture drawElectricPoint(int which) {
    Picture picture(24, 24);
    cairo_t* cr = picture.cr();
    // 1 is a plain soft dot, 2 a blue halo with a white core, and every other value gives the
    // four-pointed sparkle.
    switch (which) {
    case 1: drawGlow(cr, 12, 12, 12, {0.75, 0.9, 1, 1}); break;
    case 2:
        drawGlow(cr, 12, 12, 11, {0.45, 0.65, 1, 0.9});
        drawGlow(cr, 12, 12, 5, {1, 1, 1, 1});
        break;
    default:
        drawGlow(cr, 12, 12, 9, {0.6, 0.8, 1, 0.8});
        starPath(cr, 12, 12, 11, 2.5, 4, M_PI / 4);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
        cairo_fill(cr);
        break;
    }
    return picture;
}

Picture drawWhirl() {
    constexpr int size = 140;
    Picture picture(size, size);
    cairo_t* cr = picture.cr();
    const double c = size / 2.0;
    // The same rainbow order of bubbleColour indices as the wildcard's wedges, but a separate
    // copy; change both to keep them alike.
    static const int arms[] = {9, 1, 6, 8, 7, 4, 3};
    for (int arm = 0; arm < 7; ++arm) {
        // Each arm is a tapering spiral in one of the bubble colours.
        const double start = arm * 2 * M_PI / 7;
        const Rgba colour = bubbleColour(arms[arm]);
        for (int step = 0; step < 40; ++step) {
            const double t = step / 40.0;
            // An arm turns by up to 1.2 π, about 216 degrees, while moving from radius 8 towards
            // 66. Neighbouring dots are at most some 6 px apart and grow along with the gaps, so
            // they merge into a continuous band that widens and fades outwards.
            const double a = start + t * 2.4 * M_PI / 2;
            const double r = 8 + t * 58;
            circlePath(cr, c + r * std::cos(a), c + r * std::sin(a), 2 + 5 * t);
            setColour(cr, withAlpha(colour, 0.9 - 0.6 * t));
            cairo_fill(cr);
        }
    }
    // Drawn last to cover the crowded middle where the seven arms begin.
    drawGlow(cr, c, c, 22, {1, 1, 1, 0.95});
    return picture;
}

} // namespace assetgen
