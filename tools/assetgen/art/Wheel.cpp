#include "art/Wheel.h"

#include <cmath>
#include <string>

#include "art/Bubbles.h"
#include "art/Buttons.h"
#include "art/Effects.h"
#include "art/Gloss.h"
#include "art/Hud.h"
#include "art/Icons.h"
#include "core/Shapes.h"
#include "core/Text.h"

namespace assetgen {

namespace {

enum class Prize { Wildcard, Nothing, Coins, AimLine, Bomb };

struct Segment {
    Prize prize;
    const char* amount;
    int coinPile; // 1 … 3 for coin prizes
};

// The prize table of the wheel, segment 1 first.
const Segment kSegments[12] = {
    {Prize::Wildcard, "x1", 0}, {Prize::Nothing, "", 0},    {Prize::Coins, "x3000", 2}, {Prize::Wildcard, "x3", 0},
    {Prize::AimLine, "x1", 0},  {Prize::Nothing, "", 0},    {Prize::Coins, "x50000", 3}, {Prize::Bomb, "x5", 0},
    {Prize::AimLine, "x8", 0},  {Prize::Nothing, "", 0},    {Prize::Coins, "x100", 1},  {Prize::Bomb, "x1", 0},
};

// The prize picture, about half as large again as a board bubble so it reads at a glance.
void drawPrize(cairo_t* cr, const Segment& segment) {
    switch (segment.prize) {
    case Prize::Wildcard: paintCentred(cr, drawWildcardBubble(), 0, 0, 1.15); break;
    case Prize::Bomb: paintCentred(cr, drawBombBubble(0), 0, 0, 1.15); break;
    case Prize::AimLine:
        drawGlossyBall(cr, 0, 0, 35, rgb255(40, 140, 230));
        drawIcon(cr, Icon::AimLine, 0, 0, 55);
        break;
    case Prize::Coins: paintCentred(cr, drawCoinPile(segment.coinPile), 0, 0, 0.72); break;
    case Prize::Nothing:
        // A sad face: this segment pays nothing.
        circlePath(cr, 0, 0, 31);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
        cairo_fill(cr);
        for (int side : {-1, 1}) {
            circlePath(cr, side * 11, -8, 4);
            cairo_set_source_rgb(cr, 0.25, 0.2, 0.35);
            cairo_fill(cr);
        }
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 19, 12, M_PI * 1.15, M_PI * 1.85);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        break;
    }
}

} // namespace

Picture drawWheel() {
    Picture picture(kWheelSize, kWheelSize);
    cairo_t* cr = picture.cr();
    const double c = kWheelSize / 2.0, r = kWheelSize / 2.0 - 8;
    circlePath(cr, c, c, r + 6);
    cairo_set_source_rgb(cr, 0.55, 0.32, 0.05);
    cairo_fill(cr);
    for (int k = 1; k <= 12; ++k) {
        // Clockwise from the top: cairo's angle 0 points right and grows clockwise on screen.
        const double from = (30.0 * (k - 1) - 90) * M_PI / 180, to = (30.0 * k - 90) * M_PI / 180;
        cairo_move_to(cr, c, c);
        cairo_arc(cr, c, c, r, from, to);
        cairo_close_path(cr);
        const Rgba colour = kSegments[k - 1].prize == Prize::Nothing ? rgb255(90, 80, 140)
                            : k % 2 ? rgb255(250, 110, 90) : rgb255(255, 200, 70);
        setColour(cr, colour);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 3);
        cairo_set_source_rgb(cr, 1, 0.95, 0.8);
        cairo_stroke(cr);

        // The prize stands upright along the segment's middle, the amount nearer the rim.
        const double middle = (30.0 * k - 15) * M_PI / 180;
        cairo_save(cr);
        cairo_translate(cr, c, c);
        cairo_rotate(cr, middle);
        cairo_translate(cr, 0, -r * 0.6);
        drawPrize(cr, kSegments[k - 1]);
        if (*kSegments[k - 1].amount) {
            // Upright when the segment stops under the pointer, just inside the rim.
            TextStyle style;
            style.family = displayFamilyFor(Language::English);
            style.size = 30;
            style.fill = {1, 1, 1, 1};
            style.outline = rgb255(80, 20, 20);
            style.outlineWidth = 3;
            style.size = fitTextSize(kSegments[k - 1].amount, style, r * 0.42);
            drawText(cr, kSegments[k - 1].amount, style, 0, -r * 0.27);
        }
        cairo_restore(cr);
    }
    // A soft shade inside the rim gives the disc depth without a glare over any prize.
    cairo_pattern_t* rim = cairo_pattern_create_radial(c, c, r * 0.8, c, c, r);
    addStop(rim, 0, {0, 0, 0, 0});
    addStop(rim, 1, {0.2, 0.08, 0, 0.35});
    circlePath(cr, c, c, r);
    cairo_set_source(cr, rim);
    cairo_fill(cr);
    cairo_pattern_destroy(rim);
    circlePath(cr, c, c, r);
    cairo_set_line_width(cr, 4);
    cairo_set_source_rgb(cr, 1, 0.85, 0.4);
    cairo_stroke(cr);
    return picture;
}

Picture drawWheelPointer() {
    Picture picture(70, 100);
    cairo_t* cr = picture.cr();
    cairo_move_to(cr, 35, 98);
    cairo_line_to(cr, 6, 36);
    cairo_arc(cr, 35, 34, 29, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    fillLinearGradient(cr, 0, 0, 70, 0,
        {{0, rgb255(255, 240, 150)}, {1, rgb255(220, 140, 10)}}, PathAfterFill::Kept);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgb(cr, 0.55, 0.3, 0);
    cairo_stroke(cr);
    drawGlossyBall(cr, 35, 34, 13, buttonRed());
    return picture;
}

namespace {

Picture drawSpinButtonFace(bool running) {
    Picture picture(150, 150);
    cairo_t* cr = picture.cr();
    if (running) drawGlow(cr, 75, 75, 75, {1, 0.9, 0.4, 0.8});
    circlePath(cr, 75, 75, 66);
    cairo_set_source_rgb(cr, 1, 0.9, 0.5);
    cairo_fill(cr);
    drawGlossyBall(cr, 75, 75, 60, running ? rgb255(250, 120, 40) : buttonRed());
    return picture;
}

} // namespace

Picture drawSpinButton(const std::string& word, Language language) {
    Picture picture = drawSpinButtonFace(false);
    TextStyle style;
    style.family = displayFamilyFor(language);
    style.size = 34;
    style.fill = {1, 1, 1, 1};
    style.outline = rgb255(110, 10, 20);
    style.outlineWidth = 2.5;
    style.size = fitTextSize(word, style, 104);
    drawText(picture.cr(), word, style, 75, 75);
    return picture;
}

// The running face has no word: the wheel's prize is shown on it.
Picture drawSpinButtonRunning() { return drawSpinButtonFace(true); }

Picture drawWheelLights(bool oddBulbs) {
    Picture picture(560, 560);
    cairo_t* cr = picture.cr();
    for (int i = 0; i < 24; ++i) {
        const double a = i * M_PI / 12;
        const double x = 280 + 268 * std::cos(a), y = 280 + 268 * std::sin(a);
        const bool lit = (i % 2 == 1) == oddBulbs;
        if (lit) drawGlow(cr, x, y, 12, {1, 0.95, 0.6, 0.9});
        circlePath(cr, x, y, 6);
        if (lit) cairo_set_source_rgb(cr, 1, 1, 0.85);
        else cairo_set_source_rgb(cr, 0.6, 0.45, 0.2);
        cairo_fill(cr);
    }
    return picture;
}

Picture drawWinLight() {
    Picture picture(200, 260);
    cairo_t* cr = picture.cr();
    // A wedge of light from the wheel's centre (bottom) up to the rim.
    cairo_move_to(cr, 100, 260);
    cairo_line_to(cr, 30, 0);
    cairo_line_to(cr, 170, 0);
    cairo_close_path(cr);
    fillLinearGradient(cr, 0, 260, 0, 0, {{0, {1, 1, 0.8, 0}}, {1, {1, 1, 0.8, 0.8}}});
    return picture;
}

} // namespace assetgen
