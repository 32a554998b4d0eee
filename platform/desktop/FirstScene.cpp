/*
 * Starts the program in the sample browser, whatever the launch settings say.
 */
#include "FirstScene.h"

#include "samples/SampleBrowser.h"

namespace desktop {

engine::Scene* createFirstScene(const LaunchSettings&) {
    return samples::createSampleBrowserScene();
}

} // namespace desktop
