#pragma once
// The game screen's test harness, on the headless engine: the game's search paths and shared
// sheets, the picture decoders and the texture-archive key, the recording bridge, the generator
// seeded with 0, a fresh session and profile for each test, fixture level files, taps at design
// points and on named widgets through the director's real touch dispatcher, and the log
// captured so a test can check that nothing was logged.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/GamePlayLayer.h"
#include "GameApplication.h"
#include "HeadlessEngine.h"
#include "engine/Geometry.h"

namespace gametest {

class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes "levelstage<world>_<n>.plist" with "Rows" = rows.size() - 1 and "Row%d" texts
    // into a folder searched before every other; `rowsText` replaces the "Rows" value when given.
    void writeLevel(int world, int n, const std::vector<std::string>& rows, const char* rowsText = nullptr);
    // Writes raw bytes as a level file (for unreadable files).
    void writeLevelBytes(int world, int n, const std::string& bytes);

    // Runs the game screen for stage level `level` (1-400), as the level selection does, and
    // steps one frame so it enters. Null when the screen cannot be set up.
    GamePlayLayer* startLevel(int level);
    GamePlayLayer* startEndless(bool continueSaved = false);
    // Stage level 1 as a raised board: 24 rows of reds and blues, rows 8 and below taken away
    // once it plays, so the lowest bubble is far above the advance line and the next frame
    // starts the pull-down.
    void startRaisedBoard();
    // Steps until the Ready/Go banners are over (fails the test after `maxSeconds`).
    void playUntilPlaying(float maxSeconds = 10);
    // Steps until the launcher is loaded and nothing flies, reloads or advances.
    void playUntilIdle(float maxSeconds = 10);
    // Aims at `at` and lifts the finger there (the touch path a player takes).
    void shootAt(engine::Point at);
    // Puts a bubble of `kind` into the launcher in place of whatever was drawn.
    void loadLauncher(BubbleKind kind);
    // The app goes to the background (the application's handler saves a game being played) and
    // comes back (the profile is read again from its files).
    void leaveAndReturn();
    // Each half on its own: what the files hold between them is what an app stopped in the
    // background leaves.
    void leaveApp();
    void returnToApp();
    // Steps frames until `done` holds or `maxSeconds` pass; true when it held.
    template <class F> bool stepUntil(F done, float maxSeconds = 10) {
        for (int frame = 0; frame < static_cast<int>(maxSeconds * 60); ++frame) {
            if (done()) return true;
            step();
        }
        return done();
    }

    void step(int frames = 1) { engine_->step(1.f / 60, frames); }
    void advance(float seconds) { engine_->advance(seconds); }
    void tapAt(engine::Point at) { engine_->tap(at); }
    // Taps the centre of a node's world rectangle (a game button).
    void tapNode(engine::Node* node);
    // Taps a layout widget by name in any touch group of the running scene (top-most first);
    // fails the test when it is missing or covered at its centre.
    void tapWidget(const std::string& name);
    void pressBack() { engine_->pressBack(); }

    GamePlayLayer* game() const;
    engine::Node* sceneChild(int tag) const;
    // Effect names played since the last call, without ".mp3".
    std::vector<std::string> takeSounds();
    // Puts one bubble of `kind` into board cell (row, col) of the running game.
    BubbleSprite* placeBubble(int row, int col, BubbleKind kind);
    // Every bubble of the board as "row,col,kind".
    std::vector<std::string> boardCells() const;

    // Fails the test when anything was logged since the start (or the last clearLog()).
    void expectNothingLogged();
    void clearLog() { logLines.clear(); }

    bubble_test::HeadlessEngine& headless() { return *engine_; }
    std::vector<std::string> logLines;

private:
    std::unique_ptr<bubble_test::HeadlessEngine> engine_;
    engine::RefPtr<GameApplication> app_; // made by the first leaveAndReturn()
    std::string levelDir_;
    std::size_t soundsSeen_ = 0;
};

} // namespace gametest
