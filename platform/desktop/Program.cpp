#include "Program.h"

#include <sys/stat.h>

#include <memory>

#include "AutoPlayRun.h"

#include <cstdio>
#include <fstream>

#include "BuildSettings.h"
#include "DesktopWindow.h"
#include "EngineSetup.h"
#include "FrameLoop.h"
#include "GameLaunch.h"
#include "GameStateDump.h"
#include "GameApplication.h"
#include "MenuScreens.h"
#include "InputScript.h"
#include "QuitSignals.h"
#include "ResourceRoots.h"
#include "TreeDump.h"
#include "UnopenedLinks.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "samples/Sample.h"
#include "samples/SampleBrowser.h"

namespace desktop {
namespace {

// Exit status for a script that cannot be read or parsed and for an unknown sample.
constexpr int kBadInput = 2;
// Exit status for whatever fails from engine set-up onwards, output files included.
constexpr int kFailed = 1;

// Longest scripted input file read: a real script is a few kilobytes, and a device or a huge
// file must not fill the memory.
constexpr std::size_t kMaxScriptBytes = 16 * 1024 * 1024;

// The events of the input file; false (with a message) when it cannot be used, `status` then
// saying why: a file that cannot be read or has a bad line is bad input, one that is not a
// regular file or is too large cannot start the run.
bool readScript(const std::string& path, std::vector<ScriptedEvent>& events, int& status) {
    struct stat info;
    if (::stat(path.c_str(), &info) == 0 && (!S_ISREG(info.st_mode) || info.st_size > off_t(kMaxScriptBytes))) {
        std::fprintf(stderr, "bubble: %s: %s\n", path.c_str(),
                     S_ISREG(info.st_mode) ? "the input file is larger than 16 MiB" : "the input is not a regular file");
        status = kFailed;
        return false;
    }
    status = kBadInput;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "bubble: %s: cannot read the input file\n", path.c_str());
        return false;
    }
    // Read in blocks up to the limit: a file that grew since it was looked at is refused too.
    std::string text;
    char block[64 * 1024];
    while (file.read(block, sizeof block) || file.gcount() > 0) {
        text.append(block, static_cast<std::size_t>(file.gcount()));
        if (text.size() > kMaxScriptBytes) {
            std::fprintf(stderr, "bubble: %s: the input file is larger than 16 MiB\n", path.c_str());
            status = kFailed;
            return false;
        }
    }
    const ParsedScript parsed = parseInputScript(text);
    if (!parsed.ok) {
        std::fprintf(stderr, "bubble: %s:%s\n", path.c_str(), parsed.error.c_str());
        return false;
    }
    events = parsed.events;
    return true;
}

LaunchSettings launchSettings(const Options& options) {
    LaunchSettings launch;
    launch.language = options.language >= 0 ? options.language : systemLanguage();
    launch.serverUrl = options.server.empty() ? settings::kServerUrl : options.server;
    launch.seed = options.seed;
    return launch;
}

// The first scene of a run that does not launch the whole game: a sample, one screen, or a
// game started straight away.
engine::Scene* startScene(const Options& options) {
    if (options.sample == "browser") return samples::createSampleBrowserScene();
    if (!options.sample.empty()) return samples::createSampleScene(options.sample);
    if (!options.screen.empty()) return createMenuScreen(options.screen, launchSettings(options));
    return createGameScene(options, launchSettings(options)); // --level, --endless, --autoplay
}

// The game's application object for a run without --sample; it runs its first scene itself.
struct GameRun {
    // Stays null for samples and menu screens. It is released when runProgram returns, which is
    // after tearDownEngine().
    GameApplication* application = nullptr;
    ~GameRun() {
        if (application) application->release();
    }
    bool launch(const Options& options) {
        const LaunchSettings launch = launchSettings(options);
        // The language is set before the application object is constructed, so it is in place for
        // all that follows.
        engine::Application::setCurrentLanguage(launch.language);
        application = new GameApplication(launch.serverUrl);
        return application->run() == 0;
    }
    // The application object alone, for a run that starts straight in a game: it handles the
    // background, foreground and quit events as in a launched game.
    void adopt(const Options& options) {
        // Unlike launch(), this does not call run(): the caller makes the scene and hands it to
        // the director.
        const LaunchSettings launch = launchSettings(options);
        engine::Application::setCurrentLanguage(launch.language);
        application = new GameApplication(launch.serverUrl);
    }
};

bool runsTheGame(const Options& options) {
    return options.sample.empty() && options.screen.empty() && !wantsGame(options);
}

// Frames a run without a window lasts when --frames is not given.
long headlessFrames(const std::vector<ScriptedEvent>& events) {
    // Events are in frame order, so the last one has the highest frame: a script ending at frame
    // 120 runs 120 frames. Without events one frame is run, enough for a screenshot.
    return events.empty() ? 1 : events.back().frame;
}

} // namespace

int runProgram(const Options& options) {
    LoopSettings loop;
    int scriptStatus = 0;
    if (!options.inputFile.empty() && !readScript(options.inputFile, loop.events, scriptStatus)) return scriptStatus;
    if (!options.sample.empty() && options.sample != "browser" && !samples::findSample(options.sample)) {
        std::fprintf(stderr, "bubble: no sample named \"%s\" (see --sample list)\n", options.sample.c_str());
        return kBadInput;
    }
    std::string error;
    if (!setUpEngine(options, error)) {
        std::fprintf(stderr, "bubble: %s\n", error.c_str());
        tearDownEngine();
        return kFailed;
    }
    showUnopenedLinksInTheGame();
    GameRun game;
    if (runsTheGame(options)) {
        if (!game.launch(options)) {
            std::fprintf(stderr, "bubble: the game could not start\n");
            tearDownEngine();
            return kFailed;
        }
    } else {
        if (wantsGame(options)) game.adopt(options);
        engine::Scene* scene = startScene(options);
        if (!scene) {
            std::fprintf(stderr, "bubble: the first scene could not be created\n");
            tearDownEngine();
            return kFailed;
        }
        engine::Director::getInstance()->runWithScene(scene);
    }
    installQuitSignals();
    nameWindow(programWindow());

    loop.window = !options.headless;
    loop.dump = writeGameState;
    loop.frames = options.frames > 0 ? options.frames : (options.headless ? headlessFrames(loop.events) : 0);
    std::unique_ptr<AutoPlayRun> autoplay;
    if (options.autoplay) {
        autoplay = std::make_unique<AutoPlayRun>(options);
        autoplay->attach(loop);
    }
    const LoopResult result = runFrameLoop(loop);
    if (loop.window) rememberWindowPlace(programWindow()); // the next start opens it there again
    // Asked to end (window closed, a signal, a quit event): the game saves as when it is left.
    if (result.quit) {
        if (engine::Application* application = engine::Application::getInstance()) application->enterBackground();
    }

    int status = 0;
    for (const std::string& failed : result.failures) {
        std::fprintf(stderr, "bubble: cannot write %s\n", failed.c_str());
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
    // The option's file, unlike a scripted dump (which may feed a pipe), must be a file.
    if (!options.dumpState.empty() &&
        (engine::isNonRegularFile(options.dumpState) || !writeGameState(options.dumpState))) {
        std::fprintf(stderr, "bubble: cannot write the state dump %s\n", options.dumpState.c_str());
        status = kFailed;
    }
    if (autoplay && autoplay->status() != 0) status = kFailed;
    autoplay.reset();
    tearDownEngine();
    return status;
}

} // namespace desktop
