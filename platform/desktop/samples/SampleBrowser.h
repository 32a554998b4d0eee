#pragma once
// The sample browser (a menu of every registered sample) and the scene a sample runs in.
#include <string>

namespace engine {
class Scene;
}

namespace samples {

// A scene listing every sample; tapping one pushes it.
engine::Scene* createSampleBrowserScene();
// The named sample's scene, with the Back key popping it (which ends the program when it is
// the only scene). Null for an unknown name or a sample that cannot be built.
engine::Scene* createSampleScene(const std::string& name);

// The font the samples write with, when the generated fonts exist; "" otherwise.
std::string sampleFont();

} // namespace samples
