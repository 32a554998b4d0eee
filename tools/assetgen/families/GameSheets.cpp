// The game screen's sheets: "game.plist" (shared, loaded at start and never dropped),
// "gamecoverother.plist" (the screen's furniture and buttons) and "bubblesen.plist" /
// "bubblescn.plist" / "bubblesjp.plist" (captions and banners with words).
#include <string>

#include "Generator.h"
#include "art/Buttons.h"
#include "art/Effects.h"
#include "art/Hud.h"
#include "art/Words.h"
#include "core/SheetBuilder.h"

namespace assetgen {
namespace {

// Fills the sheet in memory and writes it only at the end, so the result reports that one write.
// The game preview loads this sheet by the name "game" and takes the coin from it.
bool writeSharedSheet(const std::string& folder) {
    SheetBuilder sheet("game");
    sheet.add("icoCoin.png", drawCoinIcon(44));
    sheet.add("coloro.png", drawWhirl());
    // Name and picture share one zero-based index: f = 0 gives bombA0.png and f = 8 gives
    // bombA8.png, nine frames in all.
    for (int f = 0; f < 9; ++f) sheet.add("bombA" + std::to_string(f) + ".png", drawExplosion(f));
    sheet.add("btnClose.png", drawRoundButton(64, buttonRed(), Icon::Close));
    // The trailing true draws the pressed look; face, size and icon match the frame above, so the
    // button does not jump when touched.
    sheet.add("btnCloseOn.png", drawRoundButton(64, buttonRed(), Icon::Close, true));
    return sheet.write(folder);
}

bool writeCoverSheet(const std::string& folder) {
    SheetBuilder sheet("gamecoverother");
    // The preview pins this bar by its lower left corner to the screen's corner, so empty space at
    // those edges would show as a gap.
    sheet.add("bg_bottom.png", drawBottomBar());
    sheet.add("btnPause.png", drawRoundButton(64, buttonBlue(), Icon::Pause));
    sheet.add("btnPauseOn.png", drawRoundButton(64, buttonBlue(), Icon::Pause, true));
    sheet.add("btn_up.png", drawRoundButton(72, buttonPurple(), Icon::ArrowUp));
    sheet.add("btn_down.png", drawRoundButton(72, buttonPurple(), Icon::ArrowDown));
    sheet.add("trans.png", drawTransparent(90, 90));
    sheet.add("prop1.png", drawRoundButton(80, buttonOrange(), Icon::Wildcard));
    sheet.add("prop2.png", drawRoundButton(80, buttonBlue(), Icon::AimLine));
    sheet.add("prop3.png", drawRoundButton(80, buttonGreen(), Icon::Bomb));
    sheet.add("prop4.png", drawRoundButton(80, buttonRed(), Icon::Invincible));
    // Frame 0 is the same drawing that the "winlose" sheet holds as icon_aim.png; a change to it
    // shows in both places.
    for (int f = 0; f < 2; ++f) sheet.add("btnAim" + std::to_string(f) + ".png", drawAimButton(f));
    sheet.add("maskTime.png", drawCooldownMask());
    sheet.add("bg_number.png", drawNumberBadge());
    sheet.add("ico_ceiling.png", drawCeilingIcon());
    sheet.add("bgMoveDownLine.png", drawCeilingLine());
    sheet.add("danger_line.png", drawDangerLine());
    // The preview anchors the arrow at its bottom centre on the launcher's position, so it grows
    // upwards from there.
    sheet.add("guangshu.png", drawLauncherArrow());
    return sheet.write(folder);
}

// Frame names are the same in every language and only the sheet's suffix differs, so a layout can
// switch language by switching sheets.
bool writeWordSheet(const std::string& folder, Language language) {
    const Rgba gold = rgb255(255, 236, 120), orange = rgb255(255, 140, 20), navy = rgb255(30, 20, 90);
    SheetBuilder sheet("bubbles" + suffixFor(language));
    // One style for the three captions. Their widths vary with the language; the preview starts
    // the digits 5 pixels after the caption, so one at x 25 and 100 wide puts them at 130.
    const auto caption = [&](const Words& words) {
        return drawCaption(words.in(language), language, 30, rgb255(255, 230, 110), rgb255(20, 16, 70));
    };
    sheet.add("charStage.png", caption({"STAGE", "关卡", "ステージ"}));
    sheet.add("charHighscore.png", caption({"BEST", "最高分", "ベスト"}));
    sheet.add("charScore.png", caption({"SCORE", "得分", "スコア"}));
    // Words are listed in the order English, Chinese, Japanese, and in() picks one.
    sheet.add("ready.png", drawWordArt(Words{"Ready", "准备", "よーい"}.in(language), language, 64, gold, orange, navy));
    sheet.add("go.png", drawWordArt(Words{"Go!", "开始!", "スタート!"}.in(language), language, 72, rgb255(180, 255, 120),
                                    rgb255(40, 170, 40), navy));
    sheet.add("combo.png", drawWordArt(Words{"COMBO", "连击", "コンボ"}.in(language), language, 44, rgb255(255, 200, 255),
                                       rgb255(230, 60, 200), navy));
    struct Praise {
        const char* frame;
        Words words;
        Rgba top, bottom;
    };
    const Praise praises[] = {
        {"nice.png", {"Nice!", "不错!", "ナイス!"}, rgb255(170, 240, 255), rgb255(30, 140, 240)},
        {"excellent.png", {"Excellent!", "太棒了!", "すごい!"}, rgb255(200, 255, 160), rgb255(40, 180, 60)},
        {"perfect.png", {"Perfect!", "完美!", "パーフェクト!"}, rgb255(255, 240, 150), rgb255(250, 140, 20)},
        {"marbelous.png", {"Marvelous!", "神乎其技!", "おみごと!"}, rgb255(255, 190, 230), rgb255(220, 40, 120)},
    };
    for (const Praise& praise : praises)
        sheet.add(praise.frame, drawWordArt(praise.words.in(language), language, 52, praise.top, praise.bottom, navy));
    return sheet.write(folder);
}

// A failed write stops the later ones, but sheets already written stay on disk.
bool generateGameSheets(const std::string& outRoot) {
    const std::string folder = outRoot + "/packer";
    bool ok = writeSharedSheet(folder) && writeCoverSheet(folder);
    for (Language language : kWordLanguages) ok = ok && writeWordSheet(folder, language);
    return ok;
}

} // namespace
} // namespace assetgen

// Stands outside the namespaces, hence the qualified name; it reaches the unnamed namespace only
// from within this source file.
ASSETGEN_GENERATOR("game-sheets", assetgen::generateGameSheets);
