/*
 * Builds a menu screen or dialog by name, in a state worth looking at, without playing up to it. A
 * table pairs each name with a function that makes its scene; createMenuScreen does the launch
 * steps and then calls the one chosen. Dialogs over the menu are added at once, while those over a
 * game are opened by a timer after the round has started. The builders set up what a screen shows
 * by writing to the shared session and profile, so those writes must come before the layer that
 * reads them is created.
 */
#include "MenuScreens.h"

#include <cstdlib>
#include <functional>
#include <utility>

#include "BuildSettings.h"
#include "GameLaunch.h"
#include "Board/BoardGeometry.h"
#include "Common/SceneTags.h"
#include "Common/VariableCell.h"
#include "Game/GamePlayLayer.h"
#include "Common/VariableBank.h"
#include "Layers/ContinueLayer.h"
#include "Layers/DailyBonusLayer.h"
#include "Layers/GameOverLayer.h"
#include "Layers/LevelSelectLayer.h"
#include "Layers/HelpLayer.h"
#include "Layers/LinkNoticeLayer.h"
#include "Layers/MainMenu.h"
#include "Layers/MaskLayer.h"
#include "Layers/NoCoinLayer.h"
#include "Layers/PauseLayer.h"
#include "Layers/PropLayer.h"
#include "Layers/RateLayer.h"
#include "Layers/SceneSelectLayer.h"
#include "Layers/SettingLayer.h"
#include "Layers/SpinLayer.h"
#include "Layers/SpinRules.h"
#include "Layers/WinLayer.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"

namespace desktop {
namespace {

// The game scene of stage level `level` (or an endless game) with `dialog` opened over it,
// as the game opens it, once the game has run for half a second.
engine::Scene* gameWithDialog(GameMode mode, int level, std::function<engine::Node*()> dialog, int tag,
                              int z = SceneTags::kZGameDialog) {
    // The session is filled in before the scene is made, because GamePlayLayer::scene() is given
    // no mode or level. The world is worked out from the level, so the two agree.
    VariableCell* session = VariableCell::sharedBank();
    session->setCurrentGameMode(mode);
    session->setLevel(level);
    session->setCurrentScene(board::worldOfLevel(level));
    session->setIsContinue(false);
    engine::Scene* scene = GamePlayLayer::scene();
    if (!scene) return nullptr;
    // The dialog is passed as a function and not as a node, so it is created only when the timer
    // fires. Changes to the session made inside that function therefore land after the round has
    // set itself up. The timer belongs to the scene it captures.
    scene->scheduleOnce("open dialog", [scene, dialog = std::move(dialog), tag, z](float) {
        auto* game = dynamic_cast<GamePlayLayer*>(scene->getChildByTag(SceneTags::kTagGamePlayLayer));
        // The game is told to exit before the dialog is created and added over it.
        if (game) game->exitGame();
        if (engine::Node* node = dialog()) scene->addChild(node, z, tag);
    }, 0.5f);
    return scene;
}

// The main menu with `dialog` opened over it at the dialogs' z-order.
engine::Scene* menuWithDialog(engine::Node* dialog, int tag) {
    // The dialog is an argument, so it has been created before the menu scene is. A null dialog
    // leaves the plain menu.
    engine::Scene* scene = MainMenu::scene();
    if (scene && dialog) scene->addChild(dialog, SceneTags::kZDialog, tag);
    return scene;
}

// The daily bonus on a day of a streak (the day before was the last bonus).
engine::Scene* dailyBonusOn(const char* today, const char* lastBonus, int streakBefore, int takenDays = -1) {
    // Days taken of the streak, one bit a day; -1 leaves none recorded (every past day taken).
    if (takenDays >= 0) engine::UserDefault::getInstance().setIntegerForKey(DailyBonusLayer::kTakenDaysKey, takenDays);
    // In the mask above, bit 0 stands for the first day: 0b01 with a streak of 2 means day 1 was
    // taken and day 2 was not. The dates and the streak go into the shared profile before the
    // scene is built.
    VariableBank* profile = VariableBank::sharedBank();
    profile->setDateToday(today);
    profile->setDateSaved(lastBonus);
    profile->setDateSavedNum(streakBefore);
    return DailyBonusLayer::scene();
}

using Builder = std::function<engine::Scene*()>;

// Building the table runs none of the functions in it. It is a vector and not a map so that the
// names are listed in the order written here.
const std::vector<std::pair<std::string, Builder>>& builders() {
    static const std::vector<std::pair<std::string, Builder>> table = {
        {"menu", [] { return MainMenu::scene(); }},
        {"continue",
         [] {
             // The scene comes first here, and the layer is created only if there is a scene to
             // hold it; menuWithDialog works the other way round.
             engine::Scene* scene = MainMenu::scene();
             if (scene) scene->addChild(ContinueLayer::create(), SceneTags::kZDialog, SceneTags::kTagContinueLayer);
             return scene;
         }},
        {"worlds", [] { return SceneSelectLayer::scene(); }},
        {"levels", [] { return LevelSelectLayer::scene(); }},
        {"won",
         [] {
             // The inner function runs when the dialog opens, half a second into the round. The
             // score is set relative to the round's total bubble score, which is read at that
             // time, just before the layer is created.
             return gameWithDialog(GameModeStage, 12, [] {
                 // A round that met its target: three stars.
                 VariableCell::sharedBank()->setScoreLevel(VariableCell::sharedBank()->getTotalBubbleScore() + 1230);
                 return WinLayer::create();
             }, SceneTags::kTagWinLayer);
         }},
        {"lost-stage",
         [] {
             return gameWithDialog(GameModeStage, 12, [] {
                 // Has to precede create(), so that the percentage is in the session when the
                 // layer is made.
                 VariableCell::sharedBank()->setLevelPercent(64);
                 return GameOverLayer::create();
             }, SceneTags::kTagGameOverLayer);
         }},
        {"pause",
         [] { return gameWithDialog(GameModeStage, 12, [] { return PauseLayer::create(); }, SceneTags::kTagPauseLayer); }},
        {"settings", [] { return menuWithDialog(SettingLayer::create(), SceneTags::kTagSettingLayer); }},
        {"help", [] { return menuWithDialog(HelpLayer::create(), SceneTags::kTagHelpLayer); }},
        {"wheel", [] { return menuWithDialog(SpinLayer::create(), SceneTags::kTagSpinLayer); }},
        {"wheel-prize",
         [] {
             SpinLayer* wheel = SpinLayer::create();
             engine::Scene* scene = menuWithDialog(wheel, SceneTags::kTagSpinLayer);
             // The wheel is a child of the scene that runs this timer, and is used only if both
             // were made.
             if (scene && wheel)
                 scene->scheduleOnce("spin", [wheel](float) {
                     // A seed whose first draw wins, so the wheel stops on a prize.
                     long seed = 1;
                     // Tries seeds 1 to 99 and stops at the first that wins. If none did, seed
                     // would be 100 and the wheel would spin with that.
                     for (; seed < 100; ++seed) {
                         srand48(seed);
                         if (SpinRules::isWinning(SpinRules::drawSegment(1))) break;
                     }
                     // The trial draw has moved the generator on; seeding again makes the wheel's
                     // own first draw the one just tried.
                     srand48(seed);
                     // Calls the handler directly with the Ended event, as at the end of a tap,
                     // with no sender.
                     wheel->SpinCallback(nullptr, engine::ui::TouchEventType::Ended);
                 }, 0.5f);
             return scene;
         }},
        {"store",
         [] {
             // Passes the z-order used over the menu in place of the default one for dialogs over
             // a game.
             return gameWithDialog(GameModeStage, 12, [] { return PropLayer::create(PropEnterTypeGame); },
                                   SceneTags::kTagPropLayer, SceneTags::kZDialog);
         }},
        {"no-coins",
         [] {
             return gameWithDialog(GameModeStage, 12, [] { return NoCoinLayer::create(NoCoinsEnterTypeStore); },
                                   SceneTags::kTagNoCoinLayer, SceneTags::kZDialog);
         }},
        {"rate", [] { return menuWithDialog(RateLayer::create(RatingEnterTypeMenu), SceneTags::kTagRateLayer); }},
        {"rate-reward", [] { return menuWithDialog(RateLayer::create(RatingEnterTypeLaunch), SceneTags::kTagRateLayer); }},
        {"link-notice",
         [] { return menuWithDialog(LinkNoticeLayer::create(settings::kStoreUrl, true), SceneTags::kTagLinkNoticeLayer); }},
        {"first-advance",
         [] {
             // Level 1 here, and a z-order of its own for the mask.
             return gameWithDialog(GameModeStage, 1, [] { return MaskLayer::create(); }, SceneTags::kTagMaskLayer,
                                   SceneTags::kZMaskLayer);
         }},
        {"daily-bonus", [] { return dailyBonusOn("2026-12-23", "2026-12-22", 2, 0b01); }}, // day 2 missed
        {"daily-bonus-week", [] { return dailyBonusOn("2026-12-23", "2026-12-22", 8); }},
        {"lost-endless",
         [] {
             // Level 1 is still needed in an endless game, as the world is derived from it. The
             // score is written when the dialog opens, before the layer is created.
             return gameWithDialog(GameModeEndless, 1, [] {
                 VariableCell::sharedBank()->setScoreLevel(48250);
                 return GameOverLayer::create();
             }, SceneTags::kTagGameOverLayer);
         }},
    };
    return table;
}

} // namespace

// Taken from the table once, on the first call, so a new entry there is listed without a change
// here.
const std::vector<std::string>& menuScreenNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const auto& entry : builders()) all.push_back(entry.first);
        return all;
    }();
    return names;
}

// The launch steps run only once the name has matched, and before build(), whose functions already
// use the session, the profile and the layers. An unknown name returns null with nothing launched;
// null can also mean that the scene could not be made.
engine::Scene* createMenuScreen(const std::string& name, const LaunchSettings& launch) {
    for (const auto& [screen, build] : builders()) {
        if (screen != name) continue;
        launchWithoutSplash(launch);
        return build();
    }
    return nullptr;
}

} // namespace desktop
