#include "art/Panels.h"

#include <algorithm>
#include <cmath>

#include "art/Backgrounds.h"
#include "art/Buttons.h"
#include "art/Gloss.h"
#include "art/Icons.h"
#include "core/Shapes.h"

namespace assetgen {

namespace {

const Rgba kGold = rgb255(255, 214, 90);
const Rgba kGoldDark = rgb255(170, 110, 20);

void goldFrame(cairo_t* cr, double x, double y, double w, double h, double radius) {
    roundedRectPath(cr, x, y, w, h, radius);
    cairo_set_line_width(cr, 6);
    setColour(cr, kGoldDark);
    cairo_stroke(cr);
    roundedRectPath(cr, x + 1.5, y + 1.5, w - 3, h - 3, radius - 1);
    cairo_set_line_width(cr, 3);
    setColour(cr, kGold);
    cairo_stroke(cr);
}

} // namespace

Picture drawDialogPanel(int w, int h) {
    Picture picture(w, h);
    cairo_t* cr = picture.cr();
    roundedRectPath(cr, 4, 8, w - 8, h - 10, 30);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
    cairo_fill(cr);
    roundedRectPath(cr, 6, 4, w - 12, h - 12, 28);
    fillLinearGradient(cr, 0, 4, 0, h - 8, {{0, rgb255(60, 80, 190)}, {1, rgb255(20, 24, 90)}});
    // Faint stars on the glass.
    for (int i = 0; i < 24; ++i) {
        const double x = 30 + std::fmod(i * 97.0, w - 60), y = 30 + std::fmod(i * 61.0, h - 70);
        circlePath(cr, x, y, 1.2 + (i % 3) * 0.5);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
        cairo_fill(cr);
    }
    // A header band behind the title ribbon, and the content on an inset panel below it, so
    // the dialog reads as a framed window rather than one flat slab.
    const double band = std::min(64.0, h * 0.2);
    cairo_save(cr);
    roundedRectPath(cr, 6, 4, w - 12, h - 12, 28);
    cairo_clip(cr);
    cairo_rectangle(cr, 6, 4, w - 12, band);
    fillLinearGradient(cr, 0, 4, 0, 4 + band, {{0, rgb255(96, 120, 230)}, {1, rgb255(44, 60, 170)}});
    cairo_rectangle(cr, 6, 4 + band - 3, w - 12, 3);
    setColour(cr, kGoldDark);
    cairo_fill(cr);
    cairo_restore(cr);
    const double inset = 22, top = 4 + band + 14, bottom = h - 8 - inset;
    if (bottom - top > 40) {
        roundedRectPath(cr, inset, top, w - 2 * inset, bottom - top, 18);
        fillLinearGradient(cr, 0, top, 0, bottom, {{0, rgb255(10, 14, 60)}, {1, rgb255(30, 38, 110)}});
        roundedRectPath(cr, inset + 1, top + 1, w - 2 * inset - 2, bottom - top - 2, 17);
        cairo_set_line_width(cr, 2);
        cairo_set_source_rgba(cr, 0.55, 0.7, 1, 0.55);
        cairo_stroke(cr);
    }
    goldFrame(cr, 6, 4, w - 12, h - 12, 28);
    return picture;
}

Picture drawRibbon(const std::string& caption, Language language, int w) {
    const int h = 84;
    Picture picture(w, h);
    cairo_t* cr = picture.cr();
    // Folded ends behind, then the band.
    for (int side : {-1, 1}) {
        const double x = side < 0 ? 0 : w;
        cairo_move_to(cr, x, 24);
        cairo_line_to(cr, x - side * 60, 24);
        cairo_line_to(cr, x - side * 60, 74);
        cairo_line_to(cr, x, 74);
        cairo_line_to(cr, x - side * 18, 49);
        cairo_close_path(cr);
        setColour(cr, rgb255(170, 30, 50));
        cairo_fill(cr);
    }
    roundedRectPath(cr, 36, 8, w - 72, 58, 12);
    fillLinearGradient(cr, 0, 8, 0, 66,
        {{0, rgb255(255, 110, 110)}, {1, rgb255(200, 30, 50)}}, PathAfterFill::Kept);
    cairo_set_line_width(cr, 3);
    setColour(cr, kGold);
    cairo_stroke(cr);
    TextStyle style;
    style.family = displayFamilyFor(language);
    style.size = 34;
    style.fill = {1, 1, 1, 1};
    style.outline = rgb255(110, 10, 30);
    style.outlineWidth = 2.5;
    style.size = fitTextSize(caption, style, w - 100);
    drawText(cr, caption, style, w / 2.0, 37);
    return picture;
}

Picture drawLevelCell() {
    // Wide enough for the row of three stars the level screen puts 38 apart on it.
    Picture picture(124, 140);
    cairo_t* cr = picture.cr();
    drawGlossyPanel(cr, 4, 4, 116, 132, 20, rgb255(70, 110, 230));
    return picture;
}

Picture drawLevelBadge(bool open) {
    Picture picture(60, 60);
    drawGlossyBall(picture.cr(), 30, 30, 27, open ? rgb255(250, 190, 40) : rgb255(120, 120, 150));
    return picture;
}

Picture drawLockBadge(bool coins) {
    Picture picture(60, 60);
    cairo_t* cr = picture.cr();
    drawGlossyBall(cr, 30, 30, 27, rgb255(110, 110, 140));
    drawIcon(cr, Icon::Lock, 30, 28, 40);
    if (coins) drawCoin(cr, 45, 45, 22);
    return picture;
}

Picture drawPlayWorldBadge() {
    Picture picture(60, 60);
    cairo_t* cr = picture.cr();
    drawGlossyBall(cr, 30, 30, 27, buttonGreen());
    drawIcon(cr, Icon::Play, 30, 30, 38);
    return picture;
}

Picture drawStar(int size, bool lit) {
    Picture picture(size, size);
    cairo_t* cr = picture.cr();
    const double c = size / 2.0;
    if (lit) drawGlow(cr, c, c, c, {1, 0.9, 0.4, 0.6});
    starPath(cr, c, c + size * 0.03, size * 0.45, size * 0.2, 5);
    fillLinearGradient(cr, 0, 0, 0, size,
        {{0, lit ? rgb255(255, 250, 190) : rgb255(110, 110, 140)},
         {1, lit ? rgb255(255, 170, 20) : rgb255(60, 60, 90)}}, PathAfterFill::Kept);
    cairo_set_line_width(cr, std::max(1.5, size * 0.04));
    setColour(cr, lit ? kGoldDark : rgb255(30, 30, 50));
    cairo_stroke(cr);
    return picture;
}

Picture drawCheckbox(bool on) {
    Picture picture(56, 56);
    cairo_t* cr = picture.cr();
    if (on) {
        drawGlossyPanel(cr, 3, 3, 50, 50, 12, buttonGreen());
        drawIcon(cr, Icon::Tick, 28, 26, 50);
    } else {
        // Empty: a recessed box with a light rim, nothing in it.
        roundedRectPath(cr, 4, 4, 48, 48, 11);
        fillLinearGradient(cr, 0, 4, 0, 52, {{0, rgb255(8, 10, 40)}, {1, rgb255(34, 40, 100)}});
        roundedRectPath(cr, 5, 5, 46, 46, 10);
        cairo_set_line_width(cr, 3);
        cairo_set_source_rgba(cr, 0.85, 0.9, 1, 0.9);
        cairo_stroke(cr);
    }
    return picture;
}

void drawNightPlate(cairo_t* cr, double x, double y, double w, double h, double radius, double alpha, double lineWidth) {
    roundedRectPath(cr, x, y, w, h, radius);
    cairo_set_source_rgba(cr, 0.02, 0.04, 0.2, alpha);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_source_rgb(cr, 1, 0.84, 0.35);
    cairo_stroke(cr);
}

Picture drawNotePlate(int w, int h) {
    Picture picture(w, h);
    drawNightPlate(picture.cr(), 3, 3, w - 6, h - 6, std::min(28.0, (h - 6) / 2.0), 0.94, 4);
    return picture;
}

Picture drawSliderTrack() {
    Picture picture(300, 24);
    cairo_t* cr = picture.cr();
    roundedRectPath(cr, 2, 4, 296, 16, 8);
    cairo_set_source_rgba(cr, 0.02, 0.04, 0.2, 0.9);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgba(cr, 0.6, 0.7, 1, 0.8);
    cairo_stroke(cr);
    return picture;
}

Picture drawSliderFill() {
    Picture picture(300, 24);
    cairo_t* cr = picture.cr();
    roundedRectPath(cr, 3, 5, 294, 14, 7);
    fillLinearGradient(cr, 0, 4, 0, 20, {{0, rgb255(255, 240, 140)}, {1, rgb255(250, 150, 20)}});
    return picture;
}

Picture drawSliderThumb() {
    Picture picture(44, 44);
    drawGlossyBall(picture.cr(), 22, 22, 19, rgb255(250, 250, 255));
    return picture;
}

Picture drawDayBox(bool today) {
    // Four boxes and their gaps fill a row of the 560-wide window; the reward number is drawn by
    // the game over the lower 40 px, so the coin sits above it.
    Picture picture(124, 140);
    cairo_t* cr = picture.cr();
    if (today) drawGlow(cr, 62, 70, 70, {1, 0.9, 0.4, 0.7});
    drawGlossyPanel(cr, 4, 4, 116, 132, 20, today ? rgb255(250, 170, 30) : rgb255(70, 100, 210));
    // The day's reward picture (drawDayReward) sits over the upper part.
    roundedRectPath(cr, 16, 92, 92, 34, 12);
    cairo_set_source_rgba(cr, 0, 0, 0.15, 0.35);
    cairo_fill(cr);
    return picture;
}

Picture drawDayTag(bool claimed) {
    // A tab across the top of the box; the game writes the day's caption on it, level.
    Picture picture(116, 34);
    cairo_t* cr = picture.cr();
    roundedRectPath(cr, 1, 1, 114, 32, 12);
    const Rgba face = claimed ? buttonGreen() : buttonRed();
    fillLinearGradient(cr, 0, 0, 0, 34,
        {{0, lighter(face, 0.3)}, {1, darker(face, 0.25)}}, PathAfterFill::Kept);
    cairo_set_line_width(cr, 2);
    setColour(cr, kGold);
    cairo_stroke(cr);
    return picture;
}

namespace {

// A treasure chest, lid open, coins heaped inside: the week's last reward.
void drawChest(cairo_t* cr) {
    const Rgba wood = rgb255(150, 82, 30), woodDark = rgb255(92, 46, 14);
    // The open lid, tilted back behind the heap.
    cairo_move_to(cr, 22, 36);
    cairo_line_to(cr, 30, 10);
    cairo_curve_to(cr, 44, 2, 64, 2, 78, 10);
    cairo_line_to(cr, 86, 36);
    cairo_close_path(cr);
    fillLinearGradient(cr, 0, 4, 0, 36, {{0, darker(wood, 0.1)}, {1, woodDark}}, PathAfterFill::Kept);
    cairo_set_line_width(cr, 3);
    setColour(cr, kGoldDark);
    cairo_stroke(cr);
    // Coins heaped above the rim.
    static const double heap[][2] = {{32, 38}, {50, 34}, {68, 34}, {80, 40}, {41, 28}, {59, 26}, {50, 20}};
    for (const auto& c : heap) drawCoin(cr, c[0], c[1], 24);
    // The body, with gold bands and a lock plate.
    roundedRectPath(cr, 14, 40, 80, 36, 6);
    fillLinearGradient(cr, 0, 40, 0, 76, {{0, lighter(wood, 0.15)}, {1, woodDark}}, PathAfterFill::Kept);
    cairo_set_line_width(cr, 3);
    setColour(cr, kGoldDark);
    cairo_stroke(cr);
    for (double x : {26.0, 82.0}) {
        cairo_rectangle(cr, x - 4, 40, 8, 36);
        fillLinearGradient(cr, x - 4, 0, x + 4, 0, {{0, kGold}, {1, kGoldDark}});
    }
    cairo_rectangle(cr, 14, 40, 80, 6);
    fillLinearGradient(cr, 0, 40, 0, 46, {{0, kGold}, {1, kGoldDark}});
    roundedRectPath(cr, 46, 44, 16, 18, 4);
    fillLinearGradient(cr, 0, 44, 0, 62, {{0, kGold}, {1, kGoldDark}});
    circlePath(cr, 54, 52, 2.5);
    setColour(cr, woodDark);
    cairo_fill(cr);
}

} // namespace

Picture drawDayReward(int day) {
    Picture picture(108, 80);
    cairo_t* cr = picture.cr();
    const int d = std::clamp(day, 1, 7);
    // The glow grows with the reward.
    drawGlow(cr, 54, 44, 22 + d * 5, {1, 0.85, 0.3, 0.25 + d * 0.05});
    if (d == 7) {
        // Kept clear of the reward number under the picture.
        cairo_translate(cr, 8, 0);
        cairo_scale(cr, 0.85, 0.85);
        drawChest(cr);
        return picture;
    }
    // Coins back to front, more and more of them: 1, 2, 3, 5, 7 and 10.
    struct Pile {
        int count;
        double size;
        double at[10][2];
    };
    static const Pile piles[6] = {
        {1, 46, {{54, 44}}},
        {2, 40, {{40, 48}, {66, 40}}},
        {3, 36, {{36, 54}, {72, 54}, {54, 34}}},
        {5, 32, {{30, 60}, {54, 62}, {78, 60}, {42, 42}, {66, 42}}},
        {7, 28, {{21, 62}, {43, 64}, {65, 64}, {87, 62}, {32, 46}, {54, 46}, {76, 46}}},
        {10, 26, {{21, 64}, {43, 66}, {65, 66}, {87, 64}, {32, 50}, {54, 50}, {76, 50}, {43, 35}, {65, 35}, {54, 20}}},
    };
    const Pile& pile = piles[d - 1];
    // Raised a little so the reward number under the picture leaves the lower coins visible.
    for (int i = 0; i < pile.count; ++i) drawCoin(cr, pile.at[i][0], pile.at[i][1] - 6, pile.size);
    return picture;
}

Picture drawTakenBadge() {
    Picture picture(44, 44);
    cairo_t* cr = picture.cr();
    circlePath(cr, 22, 22, 19);
    fillLinearGradient(cr, 0, 3, 0, 41, {{0, lighter(buttonGreen(), 0.25)}, {1, darker(buttonGreen(), 0.25)}},
                       PathAfterFill::Kept);
    cairo_set_line_width(cr, 2.5);
    setColour(cr, rgb255(255, 255, 255));
    cairo_stroke(cr);
    drawIcon(cr, Icon::Tick, 22, 23, 34);
    return picture;
}

Picture drawWorldCard(int world) {
    Picture picture(560, 190);
    cairo_t* cr = picture.cr();
    Picture scene = drawWorldBackground(world);
    roundedRectPath(cr, 6, 6, 548, 178, 26);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // Each card shows the band of its scene where the world's landmark is (the scenes keep
    // the board's rows calm and put it low): the whirlpool under the moon, the storm front and
    // its bolt, the cliffs, the dunes under the sun, the islands under the aurora.
    static const double kCardTop[] = {850, 700, 659, 770, 690};
    cairo_translate(cr, 6, 6);
    cairo_scale(cr, 548.0 / kScreenWidth, 548.0 / kScreenWidth);
    cairo_set_source_surface(cr, scene.surface(), 0, -kCardTop[(world - 1) % 5]);
    cairo_paint(cr);
    cairo_restore(cr);
    // A dark band under the progress line (56 above the card's bottom), so its words read over
    // a bright sun or sky.
    roundedRectPath(cr, 60, 114, 440, 40, 20);
    cairo_set_source_rgba(cr, 0.02, 0.02, 0.12, 0.55);
    cairo_fill(cr);
    cairo_new_path(cr);
    goldFrame(cr, 6, 6, 548, 178, 26);
    return picture;
}

} // namespace assetgen
