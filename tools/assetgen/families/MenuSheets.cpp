// The main menu's and the selection screens' sheets. Frames for their layouts:
//   menulayer:        titlePaopao, titleCloud, btnSpin, btnSetting, btnRate, btnScore, btnWeixin, btnStore
//   menulayeren/cn:   logo, title2, btnStage(On), btnEndless(On)
//   menulayerbgother: bg (the full-screen night sky)
//   bglarge:          world1 … world5 (world cards), panel_large
//   levelselect:      btnbkground, icoLevel, icoLock, icoCoinLock, starNone, starOn, btnPlayWorld,
//                     btnBack(On), level_top, coin_counter, icoPrice (the coin before a coin lock's price),
//                     plate_message (a short note over the screen)
//   levelselecten/cn: title_world, title_level, worldname1 … worldname5
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "Generator.h"
#include "art/Backgrounds.h"
#include "art/Buttons.h"
#include "art/Gloss.h"
#include "art/Hud.h"
#include "art/Icons.h"
#include "art/Overlays.h"
#include "art/Panels.h"
#include "art/Words.h"
#include "core/SheetBuilder.h"
#include "core/Shapes.h"
#include "texts/StringTables.h"

namespace assetgen {
namespace {

// The string-table keys of the five worlds' names, world 1 first.
const char* const kWorldNameKeys[5] = {"BlueWhirlpool", "PurpleStorm", "GreenRock", "GoldenSands", "MagicSky"};

const char* tableNameFor(Language language) {
    return language == Language::Chinese ? "Localized_zh" : language == Language::Japanese ? "Localized_jp" : "Localized_en";
}

Picture drawTitleBubble() {
    Picture picture(120, 120);
    cairo_t* cr = picture.cr();
    circlePath(cr, 60, 60, 54);
    cairo_set_source_rgba(cr, 0.7, 0.85, 1, 0.18);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_stroke(cr);
    drawGlossOverlay(cr, 60, 60, 54);
    return picture;
}

Picture drawCloud() {
    // Puffs on a base rounded at both ends, so the outline has no square corner or step. Each
    // piece is filled opaque into a group that is laid down once, so overlaps do not show.
    Picture picture(230, 100);
    cairo_t* cr = picture.cr();
    cairo_push_group(cr);
    auto fillPiece = [cr] { fillLinearGradient(cr, 0, 8, 0, 96, {{0, {1, 1, 1, 1}}, {1, {0.75, 0.82, 1, 1}}}); };
    roundedRectPath(cr, 10, 56, 210, 40, 20);
    fillPiece();
    static const double puffs[][3] = {{52, 60, 28}, {95, 46, 36}, {145, 44, 32}, {184, 60, 26}};
    for (const auto& p : puffs) {
        circlePath(cr, p[0], p[1], p[2]);
        fillPiece();
    }
    // A soft shade along the underside gives the cloud some depth.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_rectangle(cr, 0, 72, 230, 28);
    fillLinearGradient(cr, 0, 72, 0, 96, {{0, {0.55, 0.62, 0.9, 0}}, {1, {0.55, 0.62, 0.9, 0.45}}});
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.95);
    return picture;
}

Picture drawTopStrip() {
    Picture picture(640, 100);
    cairo_t* cr = picture.cr();
    cairo_rectangle(cr, 0, 0, 640, 92);
    fillLinearGradient(cr, 0, 0, 0, 100, {{0, rgb255(20, 24, 90)}, {1, rgb255(50, 70, 170)}});
    cairo_rectangle(cr, 0, 90, 640, 4);
    cairo_set_source_rgb(cr, 1, 0.84, 0.35);
    cairo_fill(cr);
    return picture;
}

Picture drawCoinCounter() {
    Picture picture(210, 60);
    cairo_t* cr = picture.cr();
    drawNightPlate(cr, 20, 10, 186, 42, 21, 0.85, 2.5);
    drawCoin(cr, 28, 31, 50);
    return picture;
}

bool writeMenuSheets(const std::string& folder) {
    SheetBuilder menu("menulayer");
    menu.add("titlePaopao.png", drawTitleBubble());
    menu.add("titleCloud.png", drawCloud());
    menu.add("btnSpin.png", drawRoundButton(120, buttonOrange(), Icon::Wheel));
    menu.add("btnSetting.png", drawRoundButton(96, buttonBlue(), Icon::Gear));
    menu.add("btnRate.png", drawRoundButton(96, buttonPurple(), Icon::StarRate));
    menu.add("btnScore.png", drawRoundButton(96, buttonGreen(), Icon::Trophy));
    menu.add("btnWeixin.png", drawRoundButton(96, buttonGreen(), Icon::Share));
    menu.add("btnStore.png", drawRoundButton(96, buttonRed(), Icon::Cart));
    bool ok = menu.write(folder);

    for (Language language : kWordLanguages) {
        SheetBuilder words("menulayer" + suffixFor(language));
        const Rgba gold = rgb255(255, 245, 150), orange = rgb255(255, 130, 30), navy = rgb255(40, 16, 100);
        // The Chinese title is built from single characters, each inside a 120-pixel title
        // bubble: "泡" twice, then "星".
        const bool chinese = language == Language::Chinese;
        words.add("logo.png", chinese ? drawWordArt("泡", language, 78, gold, orange, navy) : drawTitle(language, 88));
        words.add("title2.png", drawWordArt(Words{"Star", "星", "スター"}.in(language), language, chinese ? 78 : 64,
                                            rgb255(200, 240, 255), rgb255(60, 150, 255), navy));
        const std::string stage = Words{"Stage", "闯关模式", "ステージ"}.in(language), endless = Words{"Endless", "无尽模式", "エンドレス"}.in(language);
        words.add("btnStage.png", drawCaptionButton(320, 100, buttonGreen(), stage, language));
        words.add("btnStageOn.png", drawCaptionButton(320, 100, buttonGreen(), stage, language, true));
        words.add("btnEndless.png", drawCaptionButton(320, 100, buttonOrange(), endless, language));
        words.add("btnEndlessOn.png", drawCaptionButton(320, 100, buttonOrange(), endless, language, true));
        ok = ok && words.write(folder);
    }

    SheetBuilder background("menulayerbgother");
    background.add("bg.png", drawMenuSky());
    return ok && background.write(folder);
}

bool writeSelectionSheets(const std::string& folder) {
    SheetBuilder large("bglarge");
    for (int world = 1; world <= 5; ++world) large.add("world" + std::to_string(world) + ".png", drawWorldCard(world));
    large.add("panel_large.png", drawDialogPanel(580, 780));
    bool ok = large.write(folder);

    SheetBuilder cells("levelselect");
    cells.add("btnbkground.png", drawLevelCell());
    cells.add("icoLevel.png", drawLevelBadge(true));
    cells.add("icoLock.png", drawLockBadge(false));
    cells.add("icoCoinLock.png", drawLockBadge(true));
    cells.add("btnPlayWorld.png", drawPlayWorldBadge());
    cells.add("starNone.png", drawStar(36, false));
    cells.add("starOn.png", drawStar(36, true));
    cells.add("btnBack.png", drawRoundButton(84, buttonBlue(), Icon::Back));
    cells.add("btnBackOn.png", drawRoundButton(84, buttonBlue(), Icon::Back, true));
    cells.add("level_top.png", drawTopStrip());
    cells.add("coin_counter.png", drawCoinCounter());
    cells.add("icoPrice.png", drawCoinIcon(24));
    cells.add("plate_message.png", drawNotePlate(500, 150));
    ok = ok && cells.write(folder);

    for (Language language : kWordLanguages) {
        // The world names come from the string tables, so a picture never names a world
        // differently from the world screen's titles.
        std::vector<std::pair<std::string, std::string>> table;
        const char* tableName = tableNameFor(language);
        if (!loadTable(tableName, table)) {
            std::fprintf(stderr, "assetgen: cannot read the string table %s\n", tableName);
            return false;
        }
        SheetBuilder words("levelselect" + suffixFor(language));
        words.add("title_world.png", drawRibbon(Words{"Choose a World", "选择世界", "ワールドをえらぶ"}.in(language), language));
        words.add("title_level.png", drawRibbon(Words{"Choose a Level", "选择关卡", "ステージをえらぶ"}.in(language), language));
        for (int world = 0; world < 5; ++world) {
            const std::string name = tableValue(table, kWorldNameKeys[world]);
            if (name.empty()) {
                std::fprintf(stderr, "assetgen: %s has no text for \"%s\"\n", tableName, kWorldNameKeys[world]);
                return false;
            }
            words.add("worldname" + std::to_string(world + 1) + ".png",
                      drawCaption(name, language, 40, {1, 1, 1, 1}, rgb255(20, 16, 70)));
        }
        ok = ok && words.write(folder);
    }
    return ok;
}

bool generateMenuSheets(const std::string& outRoot) {
    const std::string folder = outRoot + "/packer";
    return writeMenuSheets(folder) && writeSelectionSheets(folder);
}

} // namespace
} // namespace assetgen

ASSETGEN_GENERATOR("menu-sheets", assetgen::generateMenuSheets);
