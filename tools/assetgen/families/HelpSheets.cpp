// The help pages, one sheet per language ("helpen", "helpcn", "helpjp"): help1 (aim, match,
// the ceiling) and help2 (special bubbles and props), 500 × 600 each, the dialog's title
// ribbon title_help and scroll_more, the sign at the window's foot that more lies below, for
// the help layout.
#include <algorithm>
#include <iterator>
#include <string>

#include "Generator.h"
#include "art/Bubbles.h"
#include "art/Gloss.h"
#include "art/Icons.h"
#include "art/Panels.h"
#include "art/Words.h"
#include "core/SheetBuilder.h"
#include "core/Shapes.h"
#include "core/Text.h"

namespace assetgen {
namespace {

// Both pages are this tall: the help's scroll window (660) shows page one and the top of page
// two, so the second page reads as one to scroll to.
constexpr int kHelpPageHeight = 600;

const Words kAim{"Drag to aim, let go to shoot.\nJoin 3 or more bubbles of one\ncolour to pop them!",
                 "拖动瞄准，松手发射。\n三个或更多同色泡泡\n连在一起就会消除！",
                 "ドラッグでねらって、はなすと発射。\n同じ色を3つ以上つなげると\nはじけます！"};
const Words kCeiling{"Bubbles cut loose fall for extra\npoints. The ceiling comes down\nevery few shots!",
                     "掉落的泡泡有额外加分。\n每隔几次发射天花板会下降！",
                     "落ちた泡はボーナス点。\n何回か撃つと天井が下がります！"};
const Words kRows[] = {
    {"Electric: clears its whole row", "闪电泡泡：消除整行", "いなずま：その列を全部消す"},
    {"Rainbow: matches any colour", "彩虹泡泡：可配任何颜色", "にじ：どの色ともつながる"},
    {"Wood: never pops, make it fall", "木头泡泡：不会消除，让它掉落", "木：消えないので落とそう"},
    {"Coin: hit it for a coin", "金币泡泡：击中得金币", "コイン：当てるとコイン"},
    {"Air: pops as your shot flies by", "空气泡泡：被穿过时破裂", "空気：球が通るとわれる"},
    {"Fireball: pierces the bubbles", "火球：穿透泡泡", "火の玉：泡をつきぬける"},
};

// Room for the text of page one (centred) and of page two's rows (right of their bubble).
constexpr double kPageOneTextWidth = 460;
constexpr double kRowTextLeft = 118;
constexpr double kRowTextWidth = 370;

// The one style of the help's running text: regular weight, white, and one size, the largest
// at which every text of both pages fits its room (the second page shows under the first, so
// the two read as one text).
TextStyle runningTextStyle(Language language) {
    TextStyle style;
    style.family = familyFor(language);
    style.bold = false;
    style.size = 24;
    style.fill = {1, 1, 1, 1};
    double size = style.size;
    for (const Words* text : {&kAim, &kCeiling})
        size = std::min(size, fitTextSize(text->in(language), style, kPageOneTextWidth));
    for (const Words& row : kRows) size = std::min(size, fitTextSize(row.in(language), style, kRowTextWidth));
    style.size = size;
    return style;
}

Picture drawPageOne(Language language) {
    Picture page(500, kHelpPageHeight);
    cairo_t* cr = page.cr();
    // A little board: a row of mixed bubbles and a matching shot flying up.
    const int colours[] = {9, 9, 4, 6, 4, 8};
    for (int i = 0; i < 6; ++i) drawGlossyBall(cr, 100 + i * 60, 60, 29, bubbleColour(colours[i]));
    for (int i = 0; i < 5; ++i) drawGlossyBall(cr, 130 + i * 60, 112, 29, bubbleColour(colours[(i + 2) % 6]));
    for (int i = 0; i < 6; ++i) {
        circlePath(cr, 250 - i * 14, 290 - i * 24, 4);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
        cairo_fill(cr);
    }
    drawGlossyBall(cr, 250, 300, 29, bubbleColour(9));
    const TextStyle style = runningTextStyle(language);
    drawText(cr, kAim.in(language), style, 250, 400);
    drawText(cr, kCeiling.in(language), style, 250, 530);
    return page;
}

Picture drawPageTwo(Language language) {
    Picture page(500, kHelpPageHeight);
    cairo_t* cr = page.cr();
    const Picture pictures[] = {drawElectricBubble(), drawWildcardBubble(), drawWoodBubble(),
                                drawCoinBubble(),     drawColourBubble(0, false), drawInvincibleBubble()};
    const TextStyle style = runningTextStyle(language);
    double y = 50;
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        paintCentred(cr, pictures[i], 62, y, 0.9);
        double w = 0, h = 0;
        measureText(kRows[i].in(language), style, w, h);
        drawText(cr, kRows[i].in(language), style, kRowTextLeft + w / 2, y);
        y += 100;
    }
    return page;
}

// Two gold chevrons pointing down on a dark disc, 56 × 56: more lies below.
Picture drawMoreBelowSign() {
    Picture sign(56, 56);
    cairo_t* cr = sign.cr();
    circlePath(cr, 28, 28, 25);
    cairo_set_source_rgba(cr, 0.05, 0.08, 0.3, 0.85);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgb(cr, 1, 0.9, 0.45);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (double top : {17.0, 28.0}) {
        cairo_move_to(cr, 17, top);
        cairo_line_to(cr, 28, top + 10);
        cairo_line_to(cr, 39, top);
        cairo_stroke(cr);
    }
    return sign;
}

bool generateHelpSheets(const std::string& outRoot) {
    struct Sheet {
        const char* name;
        Language language;
    };
    const Sheet sheets[] = {{"helpen", Language::English}, {"helpcn", Language::Chinese}, {"helpjp", Language::Japanese}};
    bool ok = true;
    for (const Sheet& s : sheets) {
        SheetBuilder sheet(s.name);
        // The dialog's heading, a title ribbon over its header band like the other dialogs'.
        sheet.add("title_help.png", drawRibbon(Words{"How to Play", "游戏帮助", "遊び方"}.in(s.language), s.language));
        sheet.add("help1.png", drawPageOne(s.language));
        sheet.add("help2.png", drawPageTwo(s.language));
        sheet.add("scroll_more.png", drawMoreBelowSign());
        ok = ok && sheet.write(outRoot + "/packer");
    }
    return ok;
}

} // namespace
} // namespace assetgen

ASSETGEN_GENERATOR("help-sheets", assetgen::generateHelpSheets);
