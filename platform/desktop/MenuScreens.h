#pragma once
// `--screen NAME`: one menu screen or result dialog straight away, for looking at it (the
// review pictures) and for scripted runs that start on a screen. The launch steps and the
// splash's engine set-up run first; the profile is the one in the writable directory.
#include <string>
#include <vector>

#include "LaunchSettings.h"

namespace engine {
class Scene;
}

namespace desktop {

// The names --screen takes, in the order `--screen list` prints them.
const std::vector<std::string>& menuScreenNames();
// The scene of that screen, or null for an unknown name or a screen that cannot be built.
engine::Scene* createMenuScreen(const std::string& name, const LaunchSettings& launch);

} // namespace desktop
