#include "art/Hud.h"

#include <cmath>

#include "Board/BoardGeometry.h"
#include "art/Bubbles.h"
#include "art/Gloss.h"
#include "art/Icons.h"
#include "art/Panels.h"
#include "core/Colour.h"
#include "core/Shapes.h"

namespace assetgen {

namespace {

// Night-sky panel colours of the game screen.
const Rgba kPanelTop = rgb255(40, 52, 130);
const Rgba kPanelBottom = rgb255(14, 14, 58);
const Rgba kPanelEdge = rgb255(120, 170, 255);

} // namespace

namespace {

// The bottom picture is 220 tall; design y maps to picture row 220 - y.
constexpr double kBottomHeight = 220;
double bottomRow(double designY) { return kBottomHeight - designY; }

// A cup under a slot: a metal ring open at the top (from below the left side round the bottom
// to below the right side), its inside left clear so the bubble in the slot shows through.
void drawSlotCup(cairo_t* cr, double cx, double cy, double inner, double outer, const Rgba& metal) {
    const double from = M_PI * 0.06, to = M_PI * 0.94; // cairo angles: y points down
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, outer, from, to);
    cairo_arc_negative(cr, cx, cy, inner, to, from);
    cairo_close_path(cr);
    fillLinearGradient(cr, 0, cy - outer, 0, cy + outer,
        {{0, lighter(metal, 0.55)}, {0.55, metal}, {1, darker(metal, 0.55)}});
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, outer, from, to);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgba(cr, 0.75, 0.85, 1, 0.8);
    cairo_stroke(cr);
}

// The launcher: a domed pedestal rising from the console into the cup of the loaded bubble.
void drawLauncherBody(cairo_t* cr, double cx, double slotRow) {
    const double top = slotRow + 30, base = bottomRow(30);
    cairo_move_to(cr, cx - 34, top);
    cairo_curve_to(cr, cx - 40, top + 30, cx - 78, base - 20, cx - 96, base);
    cairo_line_to(cr, cx + 96, base);
    cairo_curve_to(cr, cx + 78, base - 20, cx + 40, top + 30, cx + 34, top);
    cairo_close_path(cr);
    fillLinearGradient(cr, cx - 96, 0, cx + 96, 0,
        {{0, rgb255(28, 34, 96)}, {0.42, rgb255(86, 108, 210)}, {0.6, rgb255(60, 76, 170)}, {1, rgb255(20, 24, 78)}});
    cairo_move_to(cr, cx - 34, top);
    cairo_curve_to(cr, cx - 40, top + 30, cx - 78, base - 20, cx - 96, base);
    cairo_move_to(cr, cx + 34, top);
    cairo_curve_to(cr, cx + 40, top + 30, cx + 78, base - 20, cx + 96, base);
    cairo_set_line_width(cr, 2.5);
    setColour(cr, kPanelEdge);
    cairo_stroke(cr);
    // A glowing band round the neck and three lamps on the dome.
    roundedRectPath(cr, cx - 42, top + 12, 84, 9, 4.5);
    fillLinearGradient(cr, 0, top + 12, 0, top + 21, {{0, rgb255(255, 236, 150)}, {1, rgb255(220, 140, 30)}});
    for (int i = -1; i <= 1; ++i) {
        drawGlow(cr, cx + 30.0 * i, base - 24, 9, {0.5, 0.85, 1, 0.7});
        circlePath(cr, cx + 30.0 * i, base - 24, 3.5);
        cairo_set_source_rgb(cr, 0.85, 0.95, 1);
        cairo_fill(cr);
    }
    drawSlotCup(cr, cx, slotRow, 32, 44, rgb255(150, 165, 230));
}

// The coin counter: a recessed pill that holds the balance, the coin resting on its top.
void drawCoinCounter(cairo_t* cr, double cx, double labelRow) {
    const double w = 116, h = 38;
    roundedRectPath(cr, cx - w / 2 - 3, labelRow - h / 2 - 3, w + 6, h + 6, (h + 6) / 2);
    fillLinearGradient(cr, 0, labelRow - h / 2, 0, labelRow + h / 2, {{0, rgb255(255, 230, 130)}, {1, rgb255(170, 100, 20)}});
    roundedRectPath(cr, cx - w / 2, labelRow - h / 2, w, h, h / 2);
    fillLinearGradient(cr, 0, labelRow - h / 2, 0, labelRow + h / 2, {{0, rgb255(8, 8, 30)}, {1, rgb255(40, 36, 90)}});
    // A socket for the coin above the pill.
    circlePath(cr, cx, labelRow - 47, 27);
    cairo_set_source_rgba(cr, 0.02, 0.02, 0.1, 0.45);
    cairo_fill(cr);
}

// A dark round socket a button sits in.
void drawSocket(cairo_t* cr, double cx, double cy, double r) {
    circlePath(cr, cx, cy, r);
    fillLinearGradient(cr, 0, cy - r, 0, cy + r, {{0, rgb255(6, 6, 26)}, {1, rgb255(52, 62, 150)}});
    circlePath(cr, cx, cy, r);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgba(cr, 0.55, 0.7, 1, 0.7);
    cairo_stroke(cr);
}

} // namespace

Picture drawBottomBar() {
    Picture picture(640, static_cast<int>(kBottomHeight));
    cairo_t* cr = picture.cr();
    // The console: a low band with a raised lip along the bottom of the screen.
    const double lip = bottomRow(78);
    cairo_move_to(cr, 0, lip);
    cairo_curve_to(cr, 120, lip - 12, 200, lip + 8, 320, lip + 8);
    cairo_curve_to(cr, 440, lip + 8, 520, lip - 12, 640, lip);
    cairo_line_to(cr, 640, kBottomHeight);
    cairo_line_to(cr, 0, kBottomHeight);
    cairo_close_path(cr);
    fillLinearGradient(cr, 0, lip - 12, 0, kBottomHeight, {{0, kPanelTop}, {1, kPanelBottom}});
    cairo_move_to(cr, 0, lip);
    cairo_curve_to(cr, 120, lip - 12, 200, lip + 8, 320, lip + 8);
    cairo_curve_to(cr, 440, lip + 8, 520, lip - 12, 640, lip);
    cairo_set_line_width(cr, 3);
    setColour(cr, kPanelEdge);
    cairo_stroke(cr);
    for (int x = 30; x < 640; x += 58) {
        circlePath(cr, x, bottomRow(30), 3);
        cairo_set_source_rgba(cr, 0.6, 0.7, 1, 0.35);
        cairo_fill(cr);
    }
    // Everything the game places over the console: the next bubble's cup at (w/2 - 137, 138),
    // the launcher under the loaded bubble at (w/2, 146), the coin counter (coin at 175, the
    // balance at 128), sockets for the aim-line prop (w/2 + 170, 145) and the props button
    // (w/2 + 270, 175).
    const double next = 320 + board::kNextOffsetX;
    cairo_move_to(cr, next - 30, bottomRow(112));
    cairo_line_to(cr, next - 50, bottomRow(60));
    cairo_line_to(cr, next + 50, bottomRow(60));
    cairo_line_to(cr, next + 30, bottomRow(112));
    cairo_close_path(cr);
    fillLinearGradient(cr, next - 50, 0, next + 50, 0, {{0, rgb255(24, 30, 90)}, {0.45, rgb255(70, 90, 190)}, {1, rgb255(20, 24, 78)}});
    drawSlotCup(cr, next, bottomRow(board::kNextY), 31, 40, rgb255(130, 145, 215));
    // Chevrons from the next slot towards the launcher: the two swap.
    for (int i = 0; i < 3; ++i) {
        const double x = 236 + 16.0 * i, y = bottomRow(96);
        cairo_move_to(cr, x, y - 7);
        cairo_line_to(cr, x + 7, y);
        cairo_line_to(cr, x, y + 7);
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_source_rgba(cr, 1, 0.9, 0.5, 0.45 + 0.2 * i);
        cairo_stroke(cr);
    }
    drawLauncherBody(cr, 320, bottomRow(board::kLauncherY));
    drawCoinCounter(cr, 70, bottomRow(128));
    drawSocket(cr, 320 + 170, bottomRow(145), 45);
    drawSocket(cr, 320 + 270, bottomRow(175), 41);
    return picture;
}

Picture drawTopBar() {
    Picture picture(640, 72);
    cairo_t* cr = picture.cr();
    cairo_rectangle(cr, 0, 0, 640, 62);
    fillLinearGradient(cr, 0, 0, 0, 64, {{0, kPanelBottom}, {1, kPanelTop}});
    // Recessed plates for the stage (or best) and score captions at y 30 from the top, x 25 and
    // 285, and a socket for the pause button.
    const double plates[2][2] = {{12, 256}, {272, 554}};
    for (const auto& plate : plates) {
        roundedRectPath(cr, plate[0], 8, plate[1] - plate[0], 44, 14);
        fillLinearGradient(cr, 0, 8, 0, 52, {{0, rgb255(6, 6, 28)}, {1, rgb255(30, 34, 96)}});
        roundedRectPath(cr, plate[0] + 0.5, 8.5, plate[1] - plate[0] - 1, 43, 13.5);
        cairo_set_line_width(cr, 1.5);
        cairo_set_source_rgba(cr, 0.55, 0.7, 1, 0.6);
        cairo_stroke(cr);
    }
    circlePath(cr, 598, 34, 36);
    cairo_set_source_rgba(cr, 0.02, 0.02, 0.12, 0.5);
    cairo_fill(cr);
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

Picture drawCeilingIcon() {
    // The ceiling bar with three hanging bubbles and an arrow pointing down beside them, on a
    // dark plate so it reads over every world's backdrop.
    Picture picture(64, 40);
    cairo_t* cr = picture.cr();
    drawNightPlate(cr, 1, 1, 62, 38, 10, 0.8, 2);
    cairo_rectangle(cr, 6, 7, 34, 5);
    cairo_set_source_rgb(cr, 0.85, 0.88, 1);
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) drawGlossyBall(cr, 12 + i * 11, 19, 5.5, bubbleColour(1 + i * 3));
    cairo_move_to(cr, 51, 8);
    cairo_line_to(cr, 51, 24);
    cairo_set_line_width(cr, 4);
    cairo_set_source_rgb(cr, 1, 0.84, 0.35);
    cairo_stroke(cr);
    polygonPath(cr, 51, 28, 7, 3, M_PI);
    cairo_fill(cr);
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
