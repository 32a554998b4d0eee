#pragma once
// The scene the program starts with when no sample is named. Until the game takes over this
// is the sample browser; the game replaces the body of this one function.
#include "LaunchSettings.h"

namespace engine {
class Scene;
}

namespace desktop {

engine::Scene* createFirstScene(const LaunchSettings& settings);

} // namespace desktop
