// The lucky wheel's sheets. Frames for its layout:
//   spin:      spin_panel, spin_wheel, spin_pointer, spin_button_run, spin_lights1,
//              spin_lights2, spin_winlight, and the prize frames coinSpin1 … coinSpin3, line
//              (the wildcard and bomb prizes are the bubble sheet's frames), spin_prize_plate
//              (under the words that say what was won)
//   spinen/cn/jp: spin_title, spin_button (the button's word)
#include <string>

#include "Generator.h"
#include "art/Hud.h"
#include "art/Panels.h"
#include "art/Wheel.h"
#include "art/Words.h"
#include "core/SheetBuilder.h"

namespace assetgen {
namespace {

bool generateSpinSheets(const std::string& outRoot) {
    const std::string folder = outRoot + "/packer";
    SheetBuilder sheet("spin");
    sheet.add("spin_panel.png", drawDialogPanel(620, 900));
    sheet.add("spin_wheel.png", drawWheel());
    sheet.add("spin_pointer.png", drawWheelPointer());
    sheet.add("spin_button_run.png", drawSpinButtonRunning());
    sheet.add("spin_lights1.png", drawWheelLights(false));
    sheet.add("spin_lights2.png", drawWheelLights(true));
    sheet.add("spin_winlight.png", drawWinLight());
    for (int pile = 1; pile <= 3; ++pile) sheet.add("coinSpin" + std::to_string(pile) + ".png", drawCoinPile(pile));
    sheet.add("line.png", drawAimLinePrize());
    sheet.add("spin_prize_plate.png", drawNotePlate(400, 64));
    bool ok = sheet.write(folder);
    for (Language language : kWordLanguages) {
        SheetBuilder words("spin" + suffixFor(language));
        words.add("spin_button.png", drawSpinButton(Words{"SPIN", "抽奖", "回す"}.in(language), language));
        words.add("spin_title.png", drawRibbon(Words{"Lucky Wheel", "幸运转盘", "ラッキールーレット"}.in(language), language, 460));
        ok = ok && words.write(folder);
    }
    return ok;
}

} // namespace
} // namespace assetgen

ASSETGEN_GENERATOR("spin-sheets", assetgen::generateSpinSheets);
