/*
 * Builds the ground a menu test stands on and gives it its hands and eyes. SetUp makes the engine
 * before it touches the file paths, session and profile, and starts capturing the log last. show
 * then hands a scene to the director, and widget and tapWidget search that running scene afresh on
 * each call, so they follow scene changes. Sounds are read from the engine and bridge calls from
 * the recorder. TearDown lets go in the opposite direction, with the engine last.
 */
#include "MenuHarness.h"

#include <algorithm>
#include <cstdlib>

#include "BuildSettings.h"
#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "GameApplication.h"
#include "RecordingBridge.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/MediaCodecs.h"
#include "engine/TextureArchive.h"
#include "engine/ui/TouchGroup.h"

namespace menutest {
namespace {

// Walks depth first and adds a node before its children, so a group added later to the scene comes
// later in the list; widget() and tapWidget() both build on that order. The node must not be null.
void collectGroups(engine::Node* node, std::vector<engine::ui::TouchGroup*>& groups) {
    if (auto* group = dynamic_cast<engine::ui::TouchGroup*>(node)) groups.push_back(group);
    for (engine::Node* child : node->getChildren()) collectGroups(child, groups);
}

// A first launch: no progress, no coins, nothing saved, nothing rated.
void resetProfile() {
    VariableBank* bank = VariableBank::sharedBank();
    bank->resetInfoFromFile(); // the fresh writable directory holds no files: results empty
    bank->setCoins(0);
    bank->setMaxLevel(1);
    bank->setHighestScore(0);
    bank->setIsPlayingGame(false);
    bank->setIsPlayingStage(-1);
    bank->setIsRated(false);
    bank->setLaunchTimes(1);
}

} // namespace

// Unset gives 0, and so does text that is not a number, because atoi returns 0 for it; "1" gives
// 1.
int processLanguage() {
    const char* value = std::getenv("BUBBLE_TEST_LANGUAGE");
    return value ? std::atoi(value) : 0;
}

void MenuTest::SetUp() {
    engine_ = std::make_unique<bubble_test::HeadlessEngine>(640, 960);
    engine::FileUtils::getInstance().setSearchPaths({"animation", "stage", "particle", "fonts", "sound", "packer", "screen"});
    engine::registerMediaCodecs();
    engine::setTextureArchiveKey(settings::kTextureArchiveKey);
    recording::clearBridgeCalls();
    VariableCell* session = VariableCell::sharedBank();
    session->setCurrentLanguage(processLanguage());
    session->setCurrentGameMode(GameModeStage);
    session->setCurrentScene(1);
    session->setLevel(1);
    session->setIsContinue(false);
    // Must follow the making of the engine, whose empty writable directory is what the load inside
    // finds.
    resetProfile();
    // Installed last, so lines logged by the set-up above do not count against a test. The sink
    // holds this fixture's address, which is why TearDown removes it.
    engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
}

void MenuTest::bootWindow(float frameWidth, float frameHeight) {
    // Destroys the old engine first; a plain assignment would build the new one while the old
    // still lived, and run the old destructor after it.
    engine_.reset();
    engine_ = std::make_unique<bubble_test::HeadlessEngine>(frameWidth, frameHeight);
    engine::Director::getInstance()->setDesignResolutionSize(640, 960, GameApplication::fitPolicyForFrame(frameWidth, frameHeight));
    engine::FileUtils::getInstance().setSearchPaths({"animation", "stage", "particle", "fonts", "sound", "packer", "screen"});
    engine::registerMediaCodecs();
    resetProfile();
}

void MenuTest::TearDown() {
    // The fixture's hold on the application goes while the engine still exists.
    app_ = nullptr;
    engine::setLogSink(nullptr);
    engine_.reset();
}

GameApplication& MenuTest::application() {
    // No server answers there: the date check and the promotion list stay quiet.
    if (!app_) app_ = engine::adopt(new GameApplication("http://127.0.0.1:9"));
    return *app_;
}

void MenuTest::show(engine::Scene* scene) {
    // A failed ASSERT leaves only this function, not the calling test, which goes on to its next
    // line.
    ASSERT_NE(scene, nullptr);
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    step();
}

engine::Scene* MenuTest::running() const { return engine::Director::getInstance()->getRunningScene(); }

engine::ui::Widget* MenuTest::widget(const std::string& name) const {
    if (!running()) return nullptr;
    std::vector<engine::ui::TouchGroup*> groups;
    collectGroups(running(), groups);
    // Backwards, so a dialog's group is searched before that of the menu it was added over when
    // both hold the name.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
        if (engine::ui::Widget* found = (*it)->getWidgetByName(name)) return found;
    return nullptr;
}

void MenuTest::tapWidget(const std::string& name) {
    engine::ui::Widget* target = widget(name);
    ASSERT_NE(target, nullptr) << "no widget named " << name;
    const engine::Rect r = target->getWorldRect();
    // A rectangle at (100, 200) of 80 x 40 is tapped at (140, 220).
    const engine::Point centre(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
    // The groups in the dispatcher's order: the lowest priority is asked first; a modal one
    // keeps the touch even when it misses its widgets.
    std::vector<engine::ui::TouchGroup*> groups;
    collectGroups(running(), groups);
    // Stable, so groups of equal priority keep the order of the walk.
    std::stable_sort(groups.begin(), groups.end(), [](auto* a, auto* b) { return a->getTouchPriority() < b->getTouchPriority(); });
    engine::ui::Widget* taker = nullptr;
    for (engine::ui::TouchGroup* group : groups) {
        taker = group->widgetAt(centre);
        // A modal group that misses leaves taker null, and the check below then fails.
        if (taker || group->isModal()) break;
    }
    ASSERT_EQ(taker, target) << name << " is covered at its centre (" << centre.x << ", " << centre.y << ")";
    engine_->tap(centre);
}

std::vector<std::string> MenuTest::takeSounds() {
    std::vector<std::string> all = engine_->playedEffects();
    std::vector<std::string> fresh;
    // The engine's list keeps growing, so soundsSeen_ marks where the last call stopped: with 3
    // seen and 5 played, entries 3 and 4 are returned.
    for (std::size_t i = soundsSeen_; i < all.size(); ++i) {
        std::string name = all[i];
        const std::string suffix = ".mp3";
        // "coin.mp3" becomes "coin"; a name that is nothing but the suffix is left whole.
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            name.resize(name.size() - suffix.size());
        fresh.push_back(name);
    }
    soundsSeen_ = all.size();
    return fresh;
}

// Reading does not use the calls up, unlike takeSounds(): a second call returns the same names
// again, counted from the clear in SetUp.
std::vector<std::string> MenuTest::bridgeCallNames() const {
    std::vector<std::string> names;
    for (const recording::BridgeCall& call : recording::bridgeCalls()) names.push_back(call.name);
    return names;
}

} // namespace menutest
