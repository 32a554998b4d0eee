/*
 * Runs the game inside a headless 640 by 960 engine so that tests can play it by touch and inspect
 * the result. A test writes its level file first, then starts a level or endless game, steps until
 * play begins and the launcher is idle, and only then shoots or taps. The starters pass their
 * choices through the shared VariableCell, while the helpers look up the layer afresh in the
 * running scene, so no layer pointer is kept between calls. Log lines and played sounds build up
 * in the fixture during a test.
 */
#include "GameHarness.h"
#include "GameResources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "Common/SceneTags.h"
#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "RecordingBridge.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Plist.h"
#include "engine/Scene.h"
#include "engine/SpriteBatchNode.h"
#include "engine/ui/TouchGroup.h"

namespace gametest {
namespace {

void collectGroups(engine::Node* node, std::vector<engine::ui::TouchGroup*>& groups) {
    if (auto* group = dynamic_cast<engine::ui::TouchGroup*>(node)) groups.push_back(group);
    for (engine::Node* child : node->getChildren()) collectGroups(child, groups);
}

engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }

// The first scene has to be started with runWithScene; once one is running, later scenes replace
// it.
void show(engine::Scene* scene) {
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
}

} // namespace

void GameTest::SetUp() {
    engine_ = std::make_unique<bubble_test::HeadlessEngine>(640, 960);
    recording::clearBridgeCalls();
    // Installed before the resources start, so lines logged during startup are collected too.
    engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    startGameResources();
    levelDir_ = engine_->writableDir() + "fixture-levels/";
    engine::createDirectories(levelDir_);
    engine::FileUtils::getInstance().addSearchPath(levelDir_, true);
}

void GameTest::TearDown() {
    app_ = nullptr;
    // The sink captures this fixture, so it is removed before the engine goes down and nothing can
    // call it afterwards.
    engine::setLogSink(nullptr);
    engine_.reset();
}

void GameTest::loadLauncher(BubbleKind kind) {
    GamePlayLayer* g = game();
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->currentBubble, nullptr);
    // The old bubble leaves the scene before its pointer is overwritten, or it would stay on the
    // layer beside the new one.
    g->currentBubble->removeFromParentAndCleanup(true);
    g->currentBubble = BubbleSprite::create(kind, BubbleSlotCurrent, BubbleSlotCurrent);
    g->addChild(g->currentBubble, 2);
}

void GameTest::leaveAndReturn() {
    leaveApp();
    returnToApp();
}

void GameTest::leaveApp() {
    // No server answers there: the application's date check and promotion list stay quiet.
    if (!app_) app_ = engine::adopt(new GameApplication("http://127.0.0.1:9"));
    // app_ is kept after this call because returnToApp must bring the same application object back
    // to the foreground.
    app_->enterBackground();
}

void GameTest::returnToApp() {
    ASSERT_NE(app_, nullptr) << "the app was not left";
    app_->enterForeground();
}

void GameTest::writeLevel(int world, int n, const std::vector<std::string>& rows, const char* rowsText) {
    engine::RefPtr<engine::Dictionary> level(engine::Dictionary::create());
    // "Rows" holds the last row's index, not the count: 24 rows give "23" with keys Row0 to Row23.
    // Without rowsText, rows needs at least one entry, as the subtraction is unsigned. A rowsText
    // lets a test store a value that disagrees with the rows.
    level->setObject(engine::String::create(rowsText ? rowsText : std::to_string(rows.size() - 1)), "Rows");
    for (std::size_t r = 0; r < rows.size(); ++r)
        level->setObject(engine::String::create(rows[r]), "Row" + std::to_string(r));
    ASSERT_TRUE(engine::writePlistToFile(level.get(), levelDir_ + engine::formatText("levelstage%d_%d.plist", world, n)));
    engine::FileUtils::getInstance().purgeCachedEntries();
}

void GameTest::writeLevelBytes(int world, int n, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the cache is purged.
    std::ofstream(levelDir_ + engine::formatText("levelstage%d_%d.plist", world, n), std::ios::binary) << bytes;
    engine::FileUtils::getInstance().purgeCachedEntries();
}

GamePlayLayer* GameTest::startLevel(int level) {
    VariableCell* session = VariableCell::sharedBank();
    session->chooseStageLevel(level);
    engine::Scene* scene = GamePlayLayer::scene();
    if (!scene) return nullptr;
    show(scene);
    step();
    return game();
}

GamePlayLayer* GameTest::startEndless(bool continueSaved) {
    VariableCell* session = VariableCell::sharedBank();
    session->setCurrentGameMode(GameModeEndless);
    session->setIsContinue(continueSaved);
    engine::Scene* scene = GamePlayLayer::scene();
    if (!scene) return nullptr;
    show(scene);
    step();
    return game();
}

// A fatal assertion returns only from this helper; the calling test carries on unless it checks
// for the failure itself.
void GameTest::playUntilPlaying(float maxSeconds) {
    ASSERT_TRUE(stepUntil([] { return VariableCell::sharedBank()->getGameState() == GameStatePlaying; }, maxSeconds))
        << "the game did not reach the playing state";
}

void GameTest::playUntilIdle(float maxSeconds) {
    const bool idle = stepUntil(
        [this] {
            // The layer is fetched on every poll because the scene can change while stepping; with
            // no game layer the wait runs on to its time limit.
            GamePlayLayer* g = game();
            return g && g->currentBubble && !g->isShotFlying && !g->isReloading && !g->isAdvancing &&
                   g->removingBubbles.empty() && g->fallingBubbles.empty();
        },
        maxSeconds);
    ASSERT_TRUE(idle) << "the launcher did not settle";
}

void GameTest::shootAt(engine::Point at) {
    engine_->touchDown(at);
    engine_->touchMove(at);
    engine_->touchUp(at);
}

// The centre is taken in the node's own space, (50, 20) for a 100 by 40 node, and then converted,
// so the transforms of its parents count. Unlike tapWidget, it does not check whether something
// covers the node.
void GameTest::tapNode(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    const engine::Size size = node->getContentSize();
    const engine::Point centre = node->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2));
    engine_->tap(centre);
}

void GameTest::tapWidget(const std::string& name) {
    ASSERT_NE(running(), nullptr);
    std::vector<engine::ui::TouchGroup*> groups;
    collectGroups(running(), groups);
    engine::ui::Widget* target = nullptr;
    // Searching backwards makes the group collected last win when several hold a widget of this
    // name.
    for (auto it = groups.rbegin(); it != groups.rend() && !target; ++it) target = (*it)->getWidgetByName(name);
    ASSERT_NE(target, nullptr) << "no widget named " << name;
    const engine::Rect r = target->getWorldRect();
    const engine::Point centre(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
    // Lower priority values are asked first; the stable sort keeps tree order among equals.
    std::stable_sort(groups.begin(), groups.end(),
                     [](auto* a, auto* b) { return a->getTouchPriority() < b->getTouchPriority(); });
    engine::ui::Widget* taker = nullptr;
    // Works out who would receive the touch before sending it. A modal group ends the search even
    // with no widget at that point, so a button beneath it leaves taker null and the check fails
    // instead of tapping something else.
    for (engine::ui::TouchGroup* group : groups) {
        taker = group->widgetAt(centre);
        if (taker || group->isModal()) break;
    }
    ASSERT_EQ(taker, target) << name << " is covered at its centre";
    engine_->tap(centre);
}

GamePlayLayer* GameTest::game() const {
    engine::Scene* scene = running();
    return scene ? dynamic_cast<GamePlayLayer*>(scene->getChildByTag(SceneTags::kTagGamePlayLayer)) : nullptr;
}

engine::Node* GameTest::sceneChild(int tag) const {
    engine::Scene* scene = running();
    return scene ? scene->getChildByTag(tag) : nullptr;
}

std::vector<std::string> GameTest::takeSounds() {
    std::vector<std::string> all = engine_->playedEffects();
    std::vector<std::string> fresh;
    // Only effects after the last call are returned: with 3 seen and 5 played, entries 3 and 4.
    // "pop.mp3" becomes "pop".
    for (std::size_t i = soundsSeen_; i < all.size(); ++i) {
        std::string name = all[i];
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".mp3") == 0) name.resize(name.size() - 4);
        fresh.push_back(name);
    }
    soundsSeen_ = all.size();
    return fresh;
}

void GameTest::startRaisedBoard() {
    std::vector<std::string> rows;
    // Even rows have ten cells and odd rows nine, with colours alternating along each row.
    for (int r = 0; r < 24; ++r) rows.push_back(r % 2 ? "BRBRBRBRB" : "RBRBRBRBRB");
    writeLevel(1, 1, rows);
    ASSERT_NE(startLevel(1), nullptr);
    playUntilPlaying(12);
    playUntilIdle();
    GamePlayLayer* g = game();
    for (int r = 8; r < GamePlayLayer::kBoardRows; ++r)
        for (int c = 0; c < GamePlayLayer::kColumns; ++c)
            if (BubbleSprite* b = g->board[r][c]) {
                // Bubbles from row 8 on are taken out directly, with no shot or match involved;
                // clearing the cell as well keeps the board from pointing at a removed sprite.
                b->removeFromParentAndCleanup(true);
                g->board[r][c] = nullptr;
            }
}

// Returns null when no game is running or the cell is taken. The row and column must lie on the
// board, and the sprite goes into both the batch and the grid so that the two agree.
BubbleSprite* GameTest::placeBubble(int row, int col, BubbleKind kind) {
    GamePlayLayer* g = game();
    if (!g || g->board[row][col]) return nullptr;
    BubbleSprite* b = BubbleSprite::create(kind, row, col);
    g->bubbleBatch->addChild(b);
    g->board[row][col] = b;
    return b;
}

// Each entry reads "row,column,kind", such as "0,3,2", in row order, so two snapshots can be
// compared directly.
std::vector<std::string> GameTest::boardCells() const {
    std::vector<std::string> cells;
    GamePlayLayer* g = game();
    if (!g) return cells;
    for (int r = 0; r < GamePlayLayer::kBoardRows; ++r)
        for (int c = 0; c < GamePlayLayer::kColumns; ++c)
            if (const BubbleSprite* b = g->board[r][c])
                cells.push_back(std::to_string(r) + "," + std::to_string(c) + "," + std::to_string(b->getKind()));
    return cells;
}

void GameTest::expectNothingLogged() {
    for (const std::string& line : logLines) ADD_FAILURE() << "logged: " << line;
}

} // namespace gametest
