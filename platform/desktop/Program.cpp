#include "Program.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "BuildSettings.h"
#include "EngineSetup.h"
#include "FirstScene.h"
#include "FrameLoop.h"
#include "InputScript.h"
#include "ResourceRoots.h"
#include "TreeDump.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "samples/Sample.h"
#include "samples/SampleBrowser.h"

namespace desktop {
namespace {

constexpr int kBadInput = 2;
constexpr int kFailed = 1;

bool readScript(const std::string& path, std::vector<ScriptedEvent>& events) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "bubble: %s: cannot read the input file\n", path.c_str());
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    const ParsedScript parsed = parseInputScript(text.str());
    if (!parsed.ok) {
        std::fprintf(stderr, "bubble: %s:%s\n", path.c_str(), parsed.error.c_str());
        return false;
    }
    events = parsed.events;
    return true;
}

engine::Scene* startScene(const Options& options) {
    if (!options.sample.empty()) return samples::createSampleScene(options.sample);
    LaunchSettings launch;
    launch.language = options.language >= 0 ? options.language : systemLanguage();
    launch.serverUrl = options.server.empty() ? settings::kServerUrl : options.server;
    return createFirstScene(launch);
}

// Frames a run without a window lasts when --frames is not given.
long headlessFrames(const std::vector<ScriptedEvent>& events) {
    return events.empty() ? 1 : events.back().frame;
}

} // namespace

int runProgram(const Options& options) {
    LoopSettings loop;
    if (!options.inputFile.empty() && !readScript(options.inputFile, loop.events)) return kBadInput;
    if (!options.sample.empty() && !samples::findSample(options.sample)) {
        std::fprintf(stderr, "bubble: no sample named \"%s\" (see --sample list)\n", options.sample.c_str());
        return kBadInput;
    }
    std::string error;
    if (!setUpEngine(options, error)) {
        std::fprintf(stderr, "bubble: %s\n", error.c_str());
        tearDownEngine();
        return kFailed;
    }
    engine::Scene* scene = startScene(options);
    if (!scene) {
        std::fprintf(stderr, "bubble: the first scene could not be created\n");
        tearDownEngine();
        return kFailed;
    }
    engine::Director::getInstance()->runWithScene(scene);

    loop.window = !options.headless;
    loop.frames = options.frames > 0 ? options.frames : (options.headless ? headlessFrames(loop.events) : 0);
    const LoopResult result = runFrameLoop(loop);

    int status = 0;
    for (const std::string& failed : result.failures) {
        std::fprintf(stderr, "bubble: cannot write the screenshot %s\n", failed.c_str());
        status = kFailed;
    }
    if (!options.screenshot.empty() && !writeScreenshot(options.screenshot)) {
        std::fprintf(stderr, "bubble: cannot write the screenshot %s\n", options.screenshot.c_str());
        status = kFailed;
    }
    if (!options.dumpTree.empty() &&
        !writeTreeDump(engine::Director::getInstance()->getRunningScene(), options.dumpTree)) {
        std::fprintf(stderr, "bubble: cannot write the tree dump %s\n", options.dumpTree.c_str());
        status = kFailed;
    }
    tearDownEngine();
    return status;
}

} // namespace desktop
