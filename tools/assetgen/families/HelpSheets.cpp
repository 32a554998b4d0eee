// The help pages, one sheet per language ("helpen", "helpcn", "helpjp"): help1 (aim, match,
// the ceiling) and help2 (special bubbles and props), 500 × 660 each, for the help layout.
#include <string>

#include "Generator.h"
#include "art/Bubbles.h"
#include "art/Gloss.h"
#include "art/Icons.h"
#include "core/SheetBuilder.h"
#include "core/Shapes.h"
#include "core/Text.h"

namespace assetgen {
namespace {

struct HelpText {
    const char* en;
    const char* cn;
    const char* jp;
    std::string in(Language language) const {
        return language == Language::Chinese ? cn : language == Language::Japanese ? jp : en;
    }
};

void drawCaptionText(cairo_t* cr, const std::string& text, Language language, double cy, double maxWidth) {
    TextStyle style;
    style.family = familyFor(language);
    style.bold = false;
    style.size = 24;
    style.fill = {1, 1, 1, 1};
    style.size = fitTextSize(text, style, maxWidth);
    drawText(cr, text, style, 250, cy);
}

Picture drawPageOne(Language language) {
    Picture page(500, 660);
    cairo_t* cr = page.cr();
    // A little board: a row of mixed bubbles and a matching shot flying up.
    const int colours[] = {9, 9, 4, 6, 4, 8};
    for (int i = 0; i < 6; ++i) drawGlossyBall(cr, 100 + i * 60, 90, 29, bubbleColour(colours[i]));
    for (int i = 0; i < 5; ++i) drawGlossyBall(cr, 130 + i * 60, 142, 29, bubbleColour(colours[(i + 2) % 6]));
    for (int i = 0; i < 6; ++i) {
        circlePath(cr, 250 - i * 14, 320 - i * 24, 4);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
        cairo_fill(cr);
    }
    drawGlossyBall(cr, 250, 330, 29, bubbleColour(9));
    const HelpText aim{"Drag to aim, let go to shoot.\nJoin 3 or more bubbles of one\ncolour to pop them!",
                       "拖动瞄准，松手发射。\n三个或更多同色泡泡\n连在一起就会消除！",
                       "ドラッグでねらって、はなすと発射。\n同じ色を3つ以上つなげると\nはじけます！"};
    drawCaptionText(cr, aim.in(language), language, 430, 460);
    const HelpText ceiling{"Bubbles cut loose fall for extra\npoints. The ceiling comes down\nevery few shots!",
                           "掉落的泡泡有额外加分。\n每隔几次发射天花板会下降！",
                           "落ちた泡はボーナス点。\n何回か撃つと天井が下がります！"};
    drawCaptionText(cr, ceiling.in(language), language, 570, 460);
    return page;
}

Picture drawPageTwo(Language language) {
    Picture page(500, 660);
    cairo_t* cr = page.cr();
    struct Row {
        Picture picture;
        HelpText text;
    };
    Row rows[] = {
        {drawElectricBubble(), {"Electric: clears its whole row", "闪电泡泡：消除整行", "いなずま：その列を全部消す"}},
        {drawWildcardBubble(), {"Rainbow: matches any colour", "彩虹泡泡：可配任何颜色", "にじ：どの色ともつながる"}},
        {drawWoodBubble(), {"Wood: never pops, make it fall", "木头泡泡：不会消除，让它掉落", "木：消えないので落とそう"}},
        {drawCoinBubble(), {"Coin: hit it for a coin", "金币泡泡：击中得金币", "コイン：当てるとコイン"}},
        {drawColourBubble(0, false), {"Air: pops as your shot flies by", "空气泡泡：被穿过时破裂", "空気：球が通るとわれる"}},
        {drawInvincibleBubble(), {"Fireball: pierces the bubbles", "火球：穿透泡泡", "火の玉：泡をつきぬける"}},
    };
    double y = 70;
    for (const Row& row : rows) {
        paintCentred(cr, row.picture, 70, y, 0.9);
        TextStyle style;
        style.family = familyFor(language);
        style.size = 24;
        style.fill = {1, 1, 1, 1};
        style.size = fitTextSize(row.text.in(language), style, 360);
        double w = 0, h = 0;
        measureText(row.text.in(language), style, w, h);
        drawText(cr, row.text.in(language), style, 130 + w / 2, y);
        y += 100;
    }
    return page;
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
        sheet.add("help1.png", drawPageOne(s.language));
        sheet.add("help2.png", drawPageTwo(s.language));
        ok = ok && sheet.write(outRoot + "/packer");
    }
    return ok;
}

} // namespace
} // namespace assetgen

ASSETGEN_GENERATOR("help-sheets", assetgen::generateHelpSheets);
