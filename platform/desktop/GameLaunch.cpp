/*
 * Starts a game directly: the engine is prepared first, then the choice of game is written to the
 * shared session, and only then is the scene built.
 */
#include "GameLaunch.h"

#include "Common/VariableCell.h"
#include "Game/GamePlayLayer.h"
#include "Game/GameStart.h"
#include "GameApplication.h"
#include "WPSplash.h"
#include "engine/Director.h"
#include "engine/Scene.h"

namespace desktop {

bool wantsGame(const Options& options) { return options.level > 0 || options.endless; }

void launchWithoutSplash(const LaunchSettings& launch) {
    GameStart::launch(launch.language, launch.seed);
    engine::Director* director = engine::Director::getInstance();
    const engine::Size frame = director->getFrameSize();
    director->setDesignResolutionSize(640, 960, GameApplication::fitPolicyForFrame(frame.width, frame.height));
    WPSplash::prepareEngine();
}

// GamePlayLayer::scene() takes no arguments, so the mode, level and continue flag must be in the
// session before it is called.
engine::Scene* createGameScene(const Options& options, const LaunchSettings& launch) {
    launchWithoutSplash(launch);
    VariableCell* session = VariableCell::sharedBank();
    // Endless wins when a level is given as well; continuing applies to endless games only.
    if (options.endless) {
        session->setCurrentGameMode(GameModeEndless);
        session->setIsContinue(options.continueGame);
    } else {
        session->chooseStageLevel(options.level);
        session->setIsContinue(false);
    }
    return GamePlayLayer::scene();
}

} // namespace desktop
