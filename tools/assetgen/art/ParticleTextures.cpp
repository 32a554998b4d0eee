/*
 * Draws three small square textures that do not depend on each other: the first two use pure white
 * and vary only its alpha, while the star carries its own gold over a glow.
 */
#include "art/ParticleTextures.h"

#include "art/Gloss.h"
#include "core/Shapes.h"

namespace assetgen {

Picture drawFireParticle() {
    Picture picture(32, 32);
    drawGlow(picture.cr(), 16, 16, 16, {1, 1, 1, 1});
    return picture;
}

Picture drawBubbleParticle() {
    Picture picture(32, 32);
    cairo_t* cr = picture.cr();
    circlePath(cr, 16, 16, 13);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_stroke(cr);
    circlePath(cr, 11, 11, 3.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
    return picture;
}

Picture drawWinStar() {
    Picture picture(48, 48);
    cairo_t* cr = picture.cr();
    drawGlow(cr, 24, 24, 24, {1, 0.9, 0.4, 0.8});
    starPath(cr, 24, 25, 19, 8, 5);
    // With radius 19 around y 25 the star lies between 6 and 44, which the gradient spans; its
    // path is kept for the outline.
    fillLinearGradient(cr, 0, 6, 0, 44,
        {{0, rgb255(255, 250, 200)}, {1, rgb255(255, 180, 20)}}, PathAfterFill::Kept);
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgb(cr, 0.8, 0.45, 0);
    cairo_stroke(cr);
    return picture;
}

} // namespace assetgen
