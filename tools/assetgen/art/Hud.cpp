#include "art/Hud.h"

#include <cmath>

#include "art/Gloss.h"
#include "art/Icons.h"
#include "core/Colour.h"
#include "core/Shapes.h"

namespace assetgen {

namespace {

// Night-sky panel colours of the game screen.
const Rgba kPanelTop = rgb255(40, 52, 130);
const Rgba kPanelBottom = rgb255(14, 14, 58);
const Rgba kPanelEdge = rgb255(120, 170, 255);

} // namespace

Picture drawBottomBar() {
    Picture picture(640, 100);
    cairo_t* cr = picture.cr();
    // A low console with a raised lip; it stays below the launcher (y 146) and the next bubble.
    cairo_move_to(cr, 0, 22);
    cairo_curve_to(cr, 120, 10, 200, 30, 320, 30);
    cairo_curve_to(cr, 440, 30, 520, 10, 640, 22);
    cairo_line_to(cr, 640, 100);
    cairo_line_to(cr, 0, 100);
    cairo_close_path(cr);
    fillLinearGradient(cr, 0, 10, 0, 100, {{0, kPanelTop}, {1, kPanelBottom}});
    cairo_move_to(cr, 0, 22);
    cairo_curve_to(cr, 120, 10, 200, 30, 320, 30);
    cairo_curve_to(cr, 440, 30, 520, 10, 640, 22);
    cairo_set_line_width(cr, 3);
    setColour(cr, kPanelEdge);
    cairo_stroke(cr);
    // Rivets and a faint grid for texture.
    for (int x = 30; x < 640; x += 58) {
        circlePath(cr, x, 70, 3);
        cairo_set_source_rgba(cr, 0.6, 0.7, 1, 0.35);
        cairo_fill(cr);
    }
    return picture;
}

Picture drawTopBar() {
    Picture picture(640, 72);
    cairo_t* cr = picture.cr();
    cairo_rectangle(cr, 0, 0, 640, 62);
    fillLinearGradient(cr, 0, 0, 0, 64, {{0, kPanelBottom}, {1, kPanelTop}});
    // Glowing lower edge with a soft shadow under it.
    cairo_rectangle(cr, 0, 62, 640, 10);
    fillLinearGradient(cr, 0, 62, 0, 72, {{0, {0, 0, 0.1, 0.5}}, {1, {0, 0, 0.1, 0}}});
    cairo_rectangle(cr, 0, 59, 640, 3);
    setColour(cr, kPanelEdge);
    cairo_fill(cr);
    return picture;
}

Picture drawCeilingLine() {
    Picture picture(640, 18);
    cairo_t* cr = picture.cr();
    cairo_rectangle(cr, 0, 2, 640, 14);
    fillLinearGradient(cr, 0, 0, 0, 18,
        {{0, rgb255(210, 220, 255)}, {0.5, rgb255(110, 120, 190)}, {1, rgb255(50, 50, 110)}});
    for (int x = 10; x < 640; x += 40) {
        polygonPath(cr, x + 10, 9, 5, 4);
        cairo_set_source_rgba(cr, 1, 0.85, 0.3, 0.9);
        cairo_fill(cr);
    }
    return picture;
}

Picture drawDangerLine() {
    Picture picture(640, 14);
    cairo_t* cr = picture.cr();
    cairo_rectangle(cr, 0, 0, 640, 14);
    fillLinearGradient(cr, 0, 0, 0, 14,
        {{0, {1, 0.1, 0.1, 0}}, {0.5, {1, 0.2, 0.15, 0.6}}, {1, {1, 0.1, 0.1, 0}}});
    for (int x = 4; x < 640; x += 28) {
        roundedRectPath(cr, x, 5, 18, 4, 2);
        cairo_set_source_rgb(cr, 1, 0.35, 0.3);
        cairo_fill(cr);
    }
    return picture;
}

Picture drawLauncherArrow() {
    Picture picture(70, 210);
    cairo_t* cr = picture.cr();
    const double c = 35;
    // A beam of light from the launcher, brightest at the base, ending in an arrow head.
    cairo_move_to(cr, c - 16, 210);
    cairo_line_to(cr, c - 9, 40);
    cairo_line_to(cr, c + 9, 40);
    cairo_line_to(cr, c + 16, 210);
    cairo_close_path(cr);
    fillLinearGradient(cr, 0, 210, 0, 40,
        {{0, {1, 1, 1, 0.05}}, {0.35, {1, 1, 1, 0.55}}, {1, {1, 1, 1, 0.85}}});
    cairo_move_to(cr, c, 2);
    cairo_line_to(cr, c + 30, 46);
    cairo_line_to(cr, c, 36);
    cairo_line_to(cr, c - 30, 46);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgba(cr, 0.5, 0.5, 0.6, 0.9);
    cairo_stroke(cr);
    return picture;
}

Picture drawNumberBadge() {
    Picture picture(74, 74);
    cairo_t* cr = picture.cr();
    drawGlow(cr, 37, 37, 37, {0.4, 0.6, 1, 0.6});
    circlePath(cr, 37, 37, 30);
    cairo_set_source_rgb(cr, 0.85, 0.9, 1);
    cairo_fill(cr);
    drawGlossyBall(cr, 37, 37, 27, rgb255(30, 50, 150));
    return picture;
}

Picture drawCooldownMask() {
    Picture picture(84, 84);
    cairo_t* cr = picture.cr();
    circlePath(cr, 42, 42, 39);
    cairo_set_source_rgba(cr, 0.02, 0.02, 0.12, 0.6);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgba(cr, 1, 0.95, 0.5, 0.95);
    cairo_stroke(cr);
    return picture;
}

Picture drawAimButton(int frame) {
    Picture picture(110, 110);
    cairo_t* cr = picture.cr();
    const double c = 55;
    if (frame == 1) drawGlow(cr, c, c, 55, {1, 0.85, 0.3, 0.7});
    drawGlossyBall(cr, c, c, 42, frame == 0 ? rgb255(220, 60, 60) : rgb255(245, 95, 70));
    for (double r : {26.0, 14.0}) {
        circlePath(cr, c, c, r);
        cairo_set_line_width(cr, 4);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_stroke(cr);
    }
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 4; ++i) {
        const double a = i * M_PI / 2;
        cairo_move_to(cr, c + 20 * std::cos(a), c + 20 * std::sin(a));
        cairo_line_to(cr, c + 34 * std::cos(a), c + 34 * std::sin(a));
    }
    cairo_stroke(cr);
    circlePath(cr, c, c, 4);
    cairo_fill(cr);
    return picture;
}

Picture drawCoinIcon(int size) {
    Picture picture(size, size);
    drawCoin(picture.cr(), size / 2.0, size / 2.0 - 1, size - 4);
    return picture;
}

Picture drawTransparent(int w, int h) { return Picture(w, h); }

Picture drawAimDot() {
    Picture picture(16, 16);
    cairo_t* cr = picture.cr();
    drawGlow(cr, 8, 8, 8, {1, 1, 1, 0.7});
    circlePath(cr, 8, 8, 4.5);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    return picture;
}

Picture drawAimLinePrize() {
    Picture picture(100, 100);
    cairo_t* cr = picture.cr();
    drawGlow(cr, 50, 50, 50, {0.5, 0.8, 1, 0.5});
    drawGlossyBall(cr, 50, 50, 38, rgb255(40, 140, 230));
    drawIcon(cr, Icon::AimLine, 50, 50, 60);
    return picture;
}

Picture drawCoinPile(int size) {
    Picture picture(130, 110);
    cairo_t* cr = picture.cr();
    drawGlow(cr, 65, 60, 60, {1, 0.85, 0.3, 0.45});
    // Coins drawn back to front: 3, 6 or 10 of them.
    static const double layouts[3][10][2] = {
        {{48, 62}, {82, 62}, {65, 46}},
        {{36, 72}, {65, 74}, {94, 72}, {50, 52}, {80, 52}, {65, 32}},
        {{26, 78}, {52, 80}, {78, 80}, {104, 78}, {38, 60}, {65, 60}, {92, 60}, {50, 42}, {80, 42}, {65, 24}},
    };
    static const int counts[] = {3, 6, 10};
    const int which = size < 1 ? 0 : (size > 3 ? 2 : size - 1);
    for (int i = 0; i < counts[which]; ++i) drawCoin(cr, layouts[which][i][0], layouts[which][i][1], 40);
    return picture;
}

} // namespace assetgen
