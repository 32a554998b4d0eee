/*
 * Runs the engine inside a test and drives it by hand. The constructor resets the global engine
 * state, points file lookups at a new temporary directory, then hands over the render and audio
 * devices while keeping plain pointers for the accessors. Tests then run frames through step or
 * advance and send input straight to the director's dispatchers. The engine is reached through
 * singletons, so constructing or destroying a second instance resets the state the first one is
 * using.
 */
#include "HeadlessEngine.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "engine/AudioDevice.h"
#include "engine/Director.h"
#include "engine/EngineState.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"

namespace bubble_test {
namespace {

constexpr int kTouchId = 0;

// A variable that is set but empty counts as unset and gives the fallback.
std::string fromEnvironment(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

std::string makeTemporaryDirectory() {
    // mkdtemp overwrites the six X characters in place, so it needs a writable string that ends
    // with them; the slash can only be added afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "bubble-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary directory");
    return pattern + "/";
}

} // namespace

HeadlessEngine::HeadlessEngine(float frameWidth, float frameHeight) {
    // Whatever an earlier boot left behind (scenes, caches, hooks, the clock, the store) goes.
    engine::resetState();
    engine::Director* director = engine::Director::getInstance();
    writableDir_ = makeTemporaryDirectory();
    for (const std::string& root : {fromEnvironment("BUBBLE_GENERATED_RESOURCES", BUBBLE_GENERATED_RESOURCES),
                                    fromEnvironment("BUBBLE_SOURCE_RESOURCES", BUBBLE_SOURCE_RESOURCES)}) {
        // With an error code, a missing path answers false instead of throwing, so that root is
        // skipped and the order of the rest stays.
        std::error_code error;
        if (!root.empty() && std::filesystem::is_directory(root, error)) roots_.push_back(root);
    }
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setResourceRoots(roots_);
    files.setSearchPaths({});
    files.setWritablePath(writableDir_);
    files.purgeCachedEntries();
    // The store is read from this directory: it starts empty.
    engine::UserDefault::getInstance().reload();

    auto device = std::make_unique<engine::HeadlessRenderDevice>();
    // The address is taken here because the move below leaves the unique_ptr empty.
    device_ = device.get();
    director->setFrameSize(frameWidth, frameHeight);
    director->setDesignResolutionSize(frameWidth, frameHeight);
    director->setRenderDevice(std::move(device));
    auto audio = std::make_unique<engine::RecordingAudioDevice>();
    audio_ = audio.get();
    engine::Audio::install(std::move(audio));
}

HeadlessEngine::~HeadlessEngine() {
    engine::resetState();
    // The error code overload reports a failed removal without throwing, since an exception
    // leaving a destructor would end the program.
    std::error_code error;
    std::filesystem::remove_all(writableDir_, error);
}

void HeadlessEngine::step(float dt, int frames) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->stepFrame(dt);
}

void HeadlessEngine::advance(float seconds, float dt) {
    // This form also rejects NaN; a zero or negative dt would never use up the remaining time.
    if (!(dt > 0)) return;
    double left = seconds;
    // For seconds 1 and dt 0.4 the frames are about 0.4, 0.4 and 0.2. A rounding remainder of 1e-9
    // or less does not become another frame.
    while (left > 1e-9) {
        const float frame = static_cast<float>(left < dt ? left : dt);
        step(frame);
        left -= frame;
    }
}

void HeadlessEngine::touchDown(engine::Point at) {
    engine::Director::getInstance()->getTouchDispatcher().touchBegan(kTouchId, at);
}

void HeadlessEngine::touchMove(engine::Point to) {
    engine::Director::getInstance()->getTouchDispatcher().touchMoved(kTouchId, to);
}

void HeadlessEngine::touchUp(engine::Point at) {
    engine::Director::getInstance()->getTouchDispatcher().touchEnded(kTouchId, at);
}

void HeadlessEngine::touchCancel(engine::Point at) {
    engine::Director::getInstance()->getTouchDispatcher().touchCancelled(kTouchId, at);
}

void HeadlessEngine::tap(engine::Point at) {
    touchDown(at);
    touchUp(at);
}

void HeadlessEngine::pressBack() { engine::Director::getInstance()->getKeyDispatcher().dispatch(engine::Key::Back); }

void HeadlessEngine::pressMenu() { engine::Director::getInstance()->getKeyDispatcher().dispatch(engine::Key::Menu); }

engine::Node* HeadlessEngine::findByTag(engine::Node* root, int tag) {
    if (!root) return nullptr;
    for (engine::Node* child : root->getChildren()) {
        // A child is tested before its own subtree, and that subtree before the next sibling, so a
        // deep match under the first child wins over a direct second child.
        if (child->getTag() == tag) return child;
        if (engine::Node* found = findByTag(child, tag)) return found;
    }
    return nullptr;
}

engine::Node* HeadlessEngine::findByTag(int tag) const {
    return findByTag(engine::Director::getInstance()->getRunningScene(), tag);
}

} // namespace bubble_test
