#pragma once
// `--level N` and `--endless [--continue]`: the game screen straight away, through the path the
// menus take (session mode, world and level, GamePlayLayer::scene()), after the launch steps and
// the splash's engine set-up but none of the splash's profile changes.
#include "CommandLine.h"
#include "LaunchSettings.h"

namespace engine {
class Scene;
}

namespace desktop {

// True when the options ask for a game rather than the sample browser.
bool wantsGame(const Options& options);
// The launch steps, the design resolution and the splash's engine set-up, for a run that
// starts past the splash (a game, or a menu screen with --screen).
void launchWithoutSplash(const LaunchSettings& launch);
// The game scene, or null when it cannot be set up.
engine::Scene* createGameScene(const Options& options, const LaunchSettings& launch);

} // namespace desktop
