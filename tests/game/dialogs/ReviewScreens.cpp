// Review pictures of the meta-game's dialogs: each over the screen it opens on, drawn offscreen
// in one language per run and written as PNG files for a person to look at.
//   dialog_review_screens --language CODE --out DIR
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Common/SceneTags.h"
#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "EngineSetup.h"
#include "FrameLoop.h"
#include "Game/GamePlayLayer.h"
#include "Layers/DailyBonusLayer.h"
#include "Layers/HelpLayer.h"
#include "Layers/MainMenu.h"
#include "Layers/MaskLayer.h"
#include "Layers/NoCoinLayer.h"
#include "Layers/PauseLayer.h"
#include "Layers/PropLayer.h"
#include "Layers/RateLayer.h"
#include "Layers/SettingLayer.h"
#include "Layers/SpinLayer.h"
#include "Layers/SpinRules.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"

namespace {

using namespace SceneTags;

// One picture to take. main builds the game or the menu scene according to overGame, lets it run,
// hands it to open, waits the given seconds and writes the screen under the name plus the language
// number.
struct Shot {
    const char* name;
    bool overGame;
    std::function<void(engine::Scene*)> open; // adds the dialog to the running scene
    float seconds;                            // time to let it settle (or turn) before the picture
};

// Advances the director in frames of 1/60 s until the time is used up, then by one frame more. So
// 0.5 gives about 31 frames, and step(0) still gives one, which main needs after popping a scene.
void step(float seconds) {
    engine::Director* director = engine::Director::getInstance();
    for (float t = 0; t < seconds; t += 1.f / 60) director->stepFrame(1.f / 60);
    director->stepFrame(1.f / 60);
}

// Calls exitGame on the running game before the dialog goes on top. Where the lookup finds no
// GamePlayLayer, the cast yields null and the call is skipped. A dialog that could not be created
// is left out, so the picture then shows the bare scene.
void over(engine::Scene* scene, engine::Node* dialog, int z, int tag) {
    if (auto* game = dynamic_cast<GamePlayLayer*>(scene->getChildByTag(kTagGamePlayLayer))) game->exitGame();
    if (dialog) scene->addChild(dialog, z, tag);
}

// The lambdas run later, when main calls open, so building this list creates no dialog and draws
// nothing from the random generator.
std::vector<Shot> shots() {
    return {
        {"pause", true, [](engine::Scene* s) { over(s, PauseLayer::create(), kZGameDialog, kTagPauseLayer); }, 0.5f},
        {"settings", false, [](engine::Scene* s) { over(s, SettingLayer::create(), kZDialog, kTagSettingLayer); }, 0.5f},
        {"help", false, [](engine::Scene* s) { over(s, HelpLayer::create(), kZDialog, kTagHelpLayer); }, 0.5f},
        {"spin", false, [](engine::Scene* s) { over(s, SpinLayer::create(), kZDialog, kTagSpinLayer); }, 0.5f},
        {"spin_prize", false,
         [](engine::Scene* s) {
             auto* wheel = SpinLayer::create();
             over(s, wheel, kZDialog, kTagSpinLayer);
             step(0.1f);
             // A seed whose first draw wins, so the picture shows a prize.
             long seed = 1;
             // Trying a seed uses up its first draw, so the loop notes which seed wins rather than
             // keeping the generator as it is. If seeds 1 to 99 all lost, seed would end at 100.
             for (; seed < 100; ++seed) {
                 srand48(seed);
                 if (SpinRules::isWinning(SpinRules::drawSegment(1))) break;
             }
             // Seeding again rewinds the generator, so the wheel's own first draw repeats the
             // winning one just found.
             srand48(seed);
             wheel->SpinCallback(nullptr, engine::ui::TouchEventType::Ended);
         },
         SpinLayer::kTurnSeconds + 1.5f},
        {"props_store", true, [](engine::Scene* s) { over(s, PropLayer::create(PropEnterTypeGame), kZDialog, kTagPropLayer); }, 0.5f},
        {"no_coins", true, [](engine::Scene* s) { over(s, NoCoinLayer::create(NoCoinsEnterTypeStore), kZDialog, kTagNoCoinLayer); }, 0.5f},
        {"rate_plain", false, [](engine::Scene* s) { over(s, RateLayer::create(RatingEnterTypeMenu), kZDialog, kTagRateLayer); }, 0.5f},
        {"rate_reward", false, [](engine::Scene* s) { over(s, RateLayer::create(RatingEnterTypeLaunch), kZDialog, kTagRateLayer); }, 0.5f},
        {"mask", true, [](engine::Scene* s) { over(s, MaskLayer::create(), kZMaskLayer, kTagMaskLayer); }, 0.3f},
        {"daily_bonus", false,
         [](engine::Scene*) {
             // Fixed, consecutive dates make this a next-day visit whatever the real date: by the
             // daily bonus rules a saved streak of 2 becomes 3.
             VariableBank* bank = VariableBank::sharedBank();
             bank->setDateToday("2026-12-23");
             bank->setDateSaved("2026-12-22");
             bank->setDateSavedNum(2);
             // The bonus is a scene of its own, pushed over the base instead of added to it. That
             // is why the scene argument goes unused and why main pops scenes after the picture.
             engine::Director::getInstance()->pushScene(DailyBonusLayer::scene());
         },
         0.5f},
        {"daily_bonus_week", false,
         [](engine::Scene*) {
             VariableBank* bank = VariableBank::sharedBank();
             bank->setDateToday("2026-12-24");
             bank->setDateSaved("2026-12-23");
             // A saved streak of 8 becomes 9 on the next day, which shows the dialog beyond its
             // first seven days.
             bank->setDateSavedNum(8);
             engine::Director::getInstance()->pushScene(DailyBonusLayer::scene());
         },
         0.5f},
    };
}

}  // namespace

int main(int argc, char** argv) {
    int language = 0;
    std::string out = ".";
    // Arguments are read in pairs. A last key without a value is ignored, and an unknown key is
    // skipped together with its value.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--language") language = std::atoi(argv[i + 1]);
        else if (key == "--out") out = argv[i + 1];
    }
    desktop::Options options;
    options.headless = true;
    // A sibling of the output directory, so files the engine writes there do not land among the
    // pictures.
    options.writable = out + "/../screens-writable";
    std::string error;
    if (!desktop::setUpEngine(options, error)) {
        std::fprintf(stderr, "dialog_review_screens: %s\n", error.c_str());
        return 1;
    }
    // The search paths must be set before the two frame lists below are loaded, since those are
    // named without a directory.
    engine::FileUtils::getInstance().setSearchPaths({"animation", "stage", "particle", "fonts", "sound", "packer", "screen"});
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("bubbles.plist");
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("game.plist");
    VariableCell::sharedBank()->setCurrentLanguage(language);
    VariableBank* bank = VariableBank::sharedBank();
    // Fixed balances and flags keep the numbers in the pictures independent of earlier saved
    // state.
    bank->setCoins(1250);
    bank->setBaidaNum(2);
    bank->setLineNum(5);
    bank->setBombNum(1);
    bank->setIsRated(false);
    bank->setMaxLevel(1);
    int failed = 0;
    for (const Shot& shot : shots()) {
        // Seed, spin count, mode, scene and level are set anew for each shot before its base scene
        // is built, so a picture does not depend on what the shots before it did to them.
        srand48(3);
        bank->setSpinTimes(0);
        VariableCell::sharedBank()->setCurrentGameMode(GameModeStage);
        VariableCell::sharedBank()->setCurrentScene(1);
        VariableCell::sharedBank()->setLevel(1);
        engine::Scene* base = shot.overGame ? GamePlayLayer::scene() : MainMenu::scene();
        engine::Director* director = engine::Director::getInstance();
        // The first shot has no running scene to replace and must start the director; later shots
        // swap their base in.
        if (director->getRunningScene())
            director->replaceScene(base);
        else
            director->runWithScene(base);
        step(shot.overGame ? 3.f : 0.5f);
        shot.open(base);
        step(shot.seconds);
        const std::string file = out + "/" + shot.name + "_" + std::to_string(language) + ".png";
        // A failed write is counted and the remaining shots are still taken; the exit code then
        // becomes 1.
        if (!desktop::writeScreenshot(file)) {
            std::fprintf(stderr, "dialog_review_screens: cannot write %s\n", file.c_str());
            ++failed;
        }
        // Leave a pushed scene before the next picture.
        while (director->getRunningScene() && director->getRunningScene() != base) {
            // The pop is followed by a frame so that the director can change scenes before the
            // loop looks again. The loop ends with the base running, ready to be replaced by the
            // next shot.
            director->popScene();
            step(0);
        }
    }
    desktop::tearDownEngine();
    return failed ? 1 : 0;
}
