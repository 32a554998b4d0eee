// The dialogs' sheets. Frames for their layouts:
//   winlose:      dialog_bg, dialog_small, light_rays, star_big_on, star_big_off, checkboxOn, checkboxOff,
//                 slider_track, slider_fill, slider_thumb, icon_music, icon_sound, icon_aim (the
//                 shoot button beside its switch, also where the game sheet is not loaded) and the round
//                 buttons btnMenu, btnRetry, btnNext, btnResume, btnHelp, btnMail, btnRateUs,
//                 btnShop, btnGamecenter, btnBuy (each with an "On" pressed frame)
//   otheren/cn:   the dialog titles title_pause, title_settings, title_win, title_lose,
//                 title_store, title_nocoins, title_rate, title_continue, and bg_title (daily bonus)
//   dailybonus:   bg_window, btn_today, btn_other, tag_days, tag_over, reward_day1 … reward_day7
//                 (each day's reward picture, placed on its box) and tag_tick (a taken box)
#include <cmath>
#include <string>

#include "Generator.h"
#include "art/Buttons.h"
#include "art/Gloss.h"
#include "art/Hud.h"
#include "art/Icons.h"
#include "art/Panels.h"
#include "art/Words.h"
#include "core/SheetBuilder.h"

namespace assetgen {
namespace {

// Soft golden rays fanning out from the centre, behind the won dialog's stars (it turns).
Picture drawLightRays() {
    Picture picture(380, 380);
    cairo_t* cr = picture.cr();
    const double c = 190, reach = 186;
    for (int ray = 0; ray < 12; ++ray) {
        const double a = ray * M_PI / 6, half = M_PI / 22;
        cairo_move_to(cr, c, c);
        cairo_arc(cr, c, c, reach, a - half, a + half);
        cairo_close_path(cr);
    }
    cairo_pattern_t* glow = cairo_pattern_create_radial(c, c, 10, c, c, reach);
    addStop(glow, 0, rgb255(255, 250, 200, 0.85));
    addStop(glow, 0.5, rgb255(255, 215, 90, 0.35));
    addStop(glow, 1, rgb255(255, 200, 60, 0));
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    return picture;
}

Picture drawIconBadge(Icon icon) {
    Picture picture(60, 60);
    drawIcon(picture.cr(), icon, 30, 30, 54);
    return picture;
}

bool writeResultSheet(const std::string& folder) {
    SheetBuilder sheet("winlose");
    sheet.add("dialog_bg.png", drawDialogPanel(560, 660));
    sheet.add("dialog_small.png", drawDialogPanel(520, 420));
    sheet.add("star_big_on.png", drawStar(110, true));
    sheet.add("star_big_off.png", drawStar(110, false));
    sheet.add("checkboxOn.png", drawCheckbox(true));
    sheet.add("checkboxOff.png", drawCheckbox(false));
    sheet.add("slider_track.png", drawSliderTrack());
    sheet.add("slider_fill.png", drawSliderFill());
    sheet.add("slider_thumb.png", drawSliderThumb());
    sheet.add("icon_music.png", drawIconBadge(Icon::Music));
    sheet.add("icon_sound.png", drawIconBadge(Icon::Sound));
    sheet.add("icon_aim.png", drawAimButton(0));
    struct RoundButton {
        const char* name;
        Rgba face;
        Icon icon;
    };
    const RoundButton buttons[] = {
        {"btnMenu", buttonBlue(), Icon::Menu},       {"btnRetry", buttonOrange(), Icon::Retry},
        {"btnNext", buttonGreen(), Icon::Next},      {"btnResume", buttonGreen(), Icon::Play},
        {"btnHelp", buttonPurple(), Icon::Help},     {"btnMail", buttonBlue(), Icon::Mail},
        {"btnRateUs", buttonPurple(), Icon::StarRate}, {"btnShop", buttonRed(), Icon::Cart},
        {"btnGamecenter", buttonGreen(), Icon::Trophy}, {"btnBuy", buttonGreen(), Icon::Cart},
    };
    for (const RoundButton& b : buttons) {
        sheet.add(std::string(b.name) + ".png", drawRoundButton(110, b.face, b.icon));
        sheet.add(std::string(b.name) + "On.png", drawRoundButton(110, b.face, b.icon, true));
    }
    sheet.add("light_rays.png", drawLightRays());
    return sheet.write(folder);
}

bool writeDialogWordSheets(const std::string& folder) {
    struct Title {
        const char* frame;
        Words words;
    };
    const Title titles[] = {
        {"title_pause.png", {"Paused", "暂停", "一時停止"}},
        {"title_settings.png", {"Settings", "设置", "設定"}},
        {"title_win.png", {"Level Clear!", "过关啦！", "ステージクリア！"}},
        {"title_lose.png", {"Game Over", "游戏结束", "ゲームオーバー"}},
        {"title_store.png", {"Props Store", "道具商店", "アイテムショップ"}},
        {"title_nocoins.png", {"Not Enough Coins", "金币不足", "コインが足りません"}},
        {"title_rate.png", {"Rate Us", "给我们评分", "評価してね"}},
        {"title_continue.png", {"Continue?", "继续游戏？", "続けますか？"}},
        {"bg_title.png", {"Daily Bonus", "每日奖励", "デイリーボーナス"}},
    };
    bool ok = true;
    for (Language language : kWordLanguages) {
        SheetBuilder sheet("other" + suffixFor(language));
        for (const Title& title : titles) sheet.add(title.frame, drawRibbon(title.words.in(language), language));
        ok = ok && sheet.write(folder);
    }
    return ok;
}

bool writeDailyBonusSheet(const std::string& folder) {
    SheetBuilder sheet("dailybonus");
    sheet.add("bg_window.png", drawDialogPanel(560, 480));
    sheet.add("btn_today.png", drawDayBox(true));
    sheet.add("btn_other.png", drawDayBox(false));
    sheet.add("tag_days.png", drawDayTag(false));
    sheet.add("tag_over.png", drawDayTag(true));
    for (int day = 1; day <= 7; ++day) sheet.add("reward_day" + std::to_string(day) + ".png", drawDayReward(day));
    sheet.add("tag_tick.png", drawTakenBadge());
    return sheet.write(folder);
}

bool generateDialogSheets(const std::string& outRoot) {
    const std::string folder = outRoot + "/packer";
    return writeResultSheet(folder) && writeDialogWordSheets(folder) && writeDailyBonusSheet(folder);
}

} // namespace
} // namespace assetgen

ASSETGEN_GENERATOR("dialog-sheets", assetgen::generateDialogSheets);
