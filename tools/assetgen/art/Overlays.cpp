#include "art/Overlays.h"

#include <cmath>

#include "Board/BoardGeometry.h"
#include "art/Backgrounds.h"
#include "art/Bubbles.h"
#include "art/Buttons.h"
#include "art/Gloss.h"
#include "art/Words.h"
#include "core/Shapes.h"

namespace assetgen {

namespace {

const Words kTitle{"Bubble Star", "泡泡星", "バブルスター"};

// A rounded speech panel with a light border; the tail points down from (tailX, h).
void drawSpeechPanel(cairo_t* cr, double w, double h, double tailX, double tailLength) {
    // The tail takes its length out of h: with h 170 and a tail of 40 the body ends at y 127, and
    // the tail's base at 124 reaches 3 into it so that no gap shows.
    const double bodyH = h - tailLength;
    roundedRectPath(cr, 3, 3, w - 6, bodyH - 6, 22);
    cairo_move_to(cr, tailX + 18, bodyH - 6);
    cairo_line_to(cr, tailX, h - 2);
    cairo_line_to(cr, tailX - 18, bodyH - 6);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0.1, 0.16, 0.5, 0.95);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    cairo_set_source_rgb(cr, 1, 0.9, 0.45);
    cairo_stroke(cr);
}

void shadeWithHoles(cairo_t* cr, double alpha, const double holes[][3], int count) {
    cairo_rectangle(cr, 0, 0, kScreenWidth, kScreenHeight);
    for (int i = 0; i < count; ++i) {
        // Without a new sub-path cairo would join the end of the rectangle or of the previous
        // circle to this arc with a straight line.
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, holes[i][0], holes[i][1], holes[i][2], 2 * M_PI, 0);
    }
    // Even-odd leaves out what lies inside both the rectangle and one circle. Where two holes
    // overlapped the shade would come back, so they must stay apart.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_source_rgba(cr, 0, 0, 0.04, alpha);
    cairo_fill(cr);
    for (int i = 0; i < count; ++i) {
        circlePath(cr, holes[i][0], holes[i][1], holes[i][2]);
        cairo_set_line_width(cr, 4);
        cairo_set_source_rgba(cr, 1, 0.9, 0.45, 0.9);
        cairo_stroke(cr);
    }
}

TextStyle bodyStyle(Language language, double size) {
    TextStyle style;
    style.family = familyFor(language);
    style.size = size;
    style.fill = {1, 1, 1, 1};
    style.outline = {0.05, 0.05, 0.25, 1};
    style.outlineWidth = 1.5;
    return style;
}

} // namespace

Picture drawTitle(Language language, double size) {
    return drawWordArt(kTitle.in(language), language, size, rgb255(255, 245, 150), rgb255(255, 130, 30),
                       rgb255(40, 16, 100));
}

Picture drawSplash(Language language) {
    Picture picture = drawMenuSky();
    cairo_t* cr = picture.cr();
    // A cluster of bubbles under the title.
    static const double cluster[][3] = {{200, 610, 9}, {262, 600, 4}, {324, 612, 6}, {386, 598, 8}, {448, 610, 3},
                                        {231, 662, 7}, {293, 656, 1}, {355, 664, 2}, {417, 656, 9}, {320, 712, 4}};
    for (const auto& b : cluster) drawGlossyBall(cr, b[0], b[1], 31, bubbleColour(static_cast<int>(b[2])));
    // Everything stays inside the middle 512 columns: on a 20:9 phone the picture is scaled up to
    // cover the screen's height and loses 64 columns on each side.
    paintCentred(cr, drawTitle(language, language == Language::Chinese ? 104 : 70), kScreenWidth / 2.0, 420);
    TextStyle style = bodyStyle(language, 28);
    style.fill = {0.85, 0.9, 1, 0.9};
    drawText(cr, Words{"Loading…", "加载中…", "読み込み中…"}.in(language), style, kScreenWidth / 2.0, 860);
    return picture;
}

Picture drawSwapHintShade() {
    // The launcher bubble (320, 146) and the next bubble (183, 138), measured from the bottom.
    const double holes[][3] = {{320, kScreenHeight - board::kLauncherY, 46},
                               {320 + board::kNextOffsetX, kScreenHeight - board::kNextY, 46}};
    Picture picture(kScreenWidth, kScreenHeight);
    shadeWithHoles(picture.cr(), 0.55, holes, 2);
    return picture;
}

Picture drawSwapHint(Language language) {
    Picture picture(300, 170);
    cairo_t* cr = picture.cr();
    // Centred at (286, 278) on screen, so x 47 of the picture is straight above the next bubble
    // and the panel stands right of the ceiling counter, clear of both launcher bubbles.
    drawSpeechPanel(cr, 300, 170, 47, 40);
    TextStyle style = bodyStyle(language, 26);
    const std::string text = Words{"Tap a launcher bubble\nto swap them!", "点击发射台上的泡泡\n可以交换它们！",
                                    "発射台の泡をタップして\n入れ替えよう！"}.in(language);
    style.size = fitTextSize(text, style, 270);
    drawText(cr, text, style, 150, 65);
    return picture;
}

Picture drawAdvanceHintShade() {
    Picture picture(kScreenWidth, kScreenHeight);
    // With a count of 0 the null array is never read and the shade has no gaps.
    shadeWithHoles(picture.cr(), 0.6, nullptr, 0);
    return picture;
}

Picture drawAdvanceHint(Language language) {
    Picture picture(440, 300);
    cairo_t* cr = picture.cr();
    roundedRectPath(cr, 3, 3, 434, 294, 26);
    cairo_set_source_rgba(cr, 0.1, 0.16, 0.5, 0.95);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    cairo_set_source_rgb(cr, 1, 0.9, 0.45);
    cairo_stroke(cr);
    // A row of bubbles with an arrow: the ceiling comes down.
    for (int i = 0; i < 6; ++i) drawGlossyBall(cr, 95 + i * 50, 62, 22, bubbleColour(1 + (i * 4) % 9));
    cairo_move_to(cr, 220, 96);
    cairo_line_to(cr, 220, 130);
    cairo_set_line_width(cr, 8);
    cairo_set_source_rgb(cr, 1, 0.9, 0.45);
    cairo_stroke(cr);
    polygonPath(cr, 220, 138, 16, 3, M_PI);
    cairo_fill(cr);
    TextStyle style = bodyStyle(language, 24);
    const std::string text = Words{"Every few shots the ceiling\nmoves down one row.\nClear the bubbles before\nthey reach the red line!",
                                   "每隔几次发射，\n天花板会下降一行。\n在泡泡碰到红线之前\n把它们消除！",
                                   "何回か撃つごとに\n天井が1段下がります。\n泡が赤い線に届く前に\n消しましょう！"}.in(language);
    style.size = fitTextSize(text, style, 410);
    drawText(cr, text, style, 220, 218);
    return picture;
}

} // namespace assetgen
