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
// The game scene, or null when it cannot be set up.
engine::Scene* createGameScene(const Options& options, const LaunchSettings& launch);

} // namespace desktop
