// "bubbles.plist": the texture of the bubble batch and the arc batch, so it holds every frame
// those batches draw. The colour-blind resource root gets the same sheet with symbols on the
// nine colours.
#include <string>

#include "Generator.h"
#include "art/Bosses.h"
#include "art/Bubbles.h"
#include "art/Effects.h"
#include "core/SheetBuilder.h"

namespace assetgen {
namespace {

bool writeBubbleSheet(const std::string& folder, bool colourBlind) {
    SheetBuilder sheet("bubbles");
    sheet.add("bubbleBg.png", drawBubbleShadow());
    for (int i = 0; i <= 9; ++i) sheet.add("bubbles_" + std::to_string(i) + ".png", drawColourBubble(i, colourBlind));
    sheet.add("bubbles_shandian.png", drawElectricBubble());
    sheet.add("bubbles_baida.png", drawWildcardBubble());
    sheet.add("bubbles_wood.png", drawWoodBubble());
    sheet.add("bubbles_jinbi.png", drawCoinBubble());
    sheet.add("bubbles_ko.png", drawInvincibleBubble());
    for (int boss = 1; boss <= 2; ++boss) {
        for (int f = 0; f < 2; ++f) sheet.add("boss" + std::to_string(boss) + "_" + std::to_string(f) + ".png", drawBossIdle(boss, f));
        for (int f = 0; f < 6; ++f) sheet.add("boss" + std::to_string(boss) + "0" + std::to_string(f) + ".png", drawBossSkill(boss, f));
    }
    for (int f = 0; f < 4; ++f) sheet.add("bossLight" + std::to_string(f) + ".png", drawBossLight(f));
    for (int f = 0; f < 3; ++f) sheet.add("bomb" + std::to_string(f) + ".png", drawSmoke(f));
    for (int f = 0; f < 2; ++f) sheet.add("bubbles_bomb" + std::to_string(f) + ".png", drawBombBubble(f));
    sheet.add("ball_fire.png", drawFireTrail());
    for (int i = 1; i <= 3; ++i) sheet.add("ElectricPoint" + std::to_string(i) + ".png", drawElectricPoint(i));
    return sheet.write(folder);
}

bool generateBubbles(const std::string& outRoot) {
    return writeBubbleSheet(outRoot + "/packer", false) && writeBubbleSheet(outRoot + "/colourblind/packer", true);
}

} // namespace
} // namespace assetgen

ASSETGEN_GENERATOR("bubbles", assetgen::generateBubbles);
