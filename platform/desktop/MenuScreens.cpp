#include "MenuScreens.h"

#include <functional>
#include <utility>

#include "GameLaunch.h"
#include "Common/SceneTags.h"
#include "Common/VariableCell.h"
#include "Game/GamePlayLayer.h"
#include "Layers/ContinueLayer.h"
#include "Layers/GameOverLayer.h"
#include "Layers/LevelSelectLayer.h"
#include "Layers/MainMenu.h"
#include "Layers/SceneSelectLayer.h"
#include "Layers/WinLayer.h"
#include "engine/Scene.h"

namespace desktop {
namespace {

// The game scene of stage level `level` (or an endless game) with `dialog` opened over it,
// as the game opens it, once the game has run for half a second.
engine::Scene* gameWithDialog(GameMode mode, int level, std::function<engine::Node*()> dialog, int tag) {
    VariableCell* session = VariableCell::sharedBank();
    session->setCurrentGameMode(mode);
    session->setLevel(level);
    session->setCurrentScene((level - 1) / 80 + 1);
    session->setIsContinue(false);
    engine::Scene* scene = GamePlayLayer::scene();
    if (!scene) return nullptr;
    scene->scheduleOnce("open dialog", [scene, dialog = std::move(dialog), tag](float) {
        auto* game = dynamic_cast<GamePlayLayer*>(scene->getChildByTag(SceneTags::kTagGamePlayLayer));
        if (game) game->exitGame();
        if (engine::Node* node = dialog()) scene->addChild(node, SceneTags::kZGameDialog, tag);
    }, 0.5f);
    return scene;
}

using Builder = std::function<engine::Scene*()>;

const std::vector<std::pair<std::string, Builder>>& builders() {
    static const std::vector<std::pair<std::string, Builder>> table = {
        {"menu", [] { return MainMenu::scene(); }},
        {"continue",
         [] {
             engine::Scene* scene = MainMenu::scene();
             if (scene) scene->addChild(ContinueLayer::create(), SceneTags::kZDialog, SceneTags::kTagContinueLayer);
             return scene;
         }},
        {"worlds", [] { return SceneSelectLayer::scene(); }},
        {"levels", [] { return LevelSelectLayer::scene(); }},
        {"won",
         [] {
             return gameWithDialog(GameModeStage, 12, [] {
                 // A round that met its target: three stars.
                 VariableCell::sharedBank()->setScoreLevel(VariableCell::sharedBank()->getTotalBubbleScore() + 1230);
                 return WinLayer::create();
             }, SceneTags::kTagWinLayer);
         }},
        {"lost-stage",
         [] {
             return gameWithDialog(GameModeStage, 12, [] {
                 VariableCell::sharedBank()->setLevelPercent(64);
                 return GameOverLayer::create();
             }, SceneTags::kTagGameOverLayer);
         }},
        {"lost-endless",
         [] {
             return gameWithDialog(GameModeEndless, 1, [] {
                 VariableCell::sharedBank()->setScoreLevel(48250);
                 return GameOverLayer::create();
             }, SceneTags::kTagGameOverLayer);
         }},
    };
    return table;
}

} // namespace

const std::vector<std::string>& menuScreenNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const auto& entry : builders()) all.push_back(entry.first);
        return all;
    }();
    return names;
}

engine::Scene* createMenuScreen(const std::string& name, const LaunchSettings& launch) {
    for (const auto& [screen, build] : builders()) {
        if (screen != name) continue;
        launchWithoutSplash(launch);
        return build();
    }
    return nullptr;
}

} // namespace desktop
