// While the board moves (an advance, the pull-down of a raised stage board, a ripple) no shot is
// fired on a path that the move makes stale, and a game saved meanwhile comes back with every
// bubble on its cell and the ceiling where the move ends.
#include <cmath>
#include <string>
#include <vector>

#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "Game/AutoPlayer.h"
#include "GameHarness.h"
#include "engine/Menu.h"

namespace gametest {
namespace {

VariableCell* session() { return VariableCell::sharedBank(); }
VariableBank* profile() { return VariableBank::sharedBank(); }

const engine::Point kStraightUp(320, 500);
constexpr float kFrame = 1.f / 60;

class MovingBoard : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        profile()->setMaxLevel(1);
        profile()->setIsFstMovedown(false);
    }
    // A raised stage board: 24 rows, of which rows 8 and below are taken away once it plays, so
    // the board is pulled down towards its resting ceiling with the launcher loaded.
    void startRaisedBoard() {
        std::vector<std::string> rows;
        for (int r = 0; r < 24; ++r) rows.push_back(r % 2 ? "BRBRBRBRB" : "RBRBRBRBRB");
        writeLevel(1, 1, rows);
        ASSERT_NE(startLevel(1), nullptr);
        playUntilPlaying(12);
        playUntilIdle();
        GamePlayLayer* g = game();
        for (int r = 8; r < GamePlayLayer::kBoardRows; ++r)
            for (int c = 0; c < GamePlayLayer::kColumns; ++c)
                if (BubbleSprite* b = g->board[r][c]) {
                    b->removeFromParentAndCleanup(true);
                    g->board[r][c] = nullptr;
                }
    }
    // Saves through the background handler and opens the level again from the saved game.
    void saveAndResume() {
        leaveAndReturn();
        session()->resetToDefaults();
        ASSERT_NE(startLevel(1), nullptr);
        ASSERT_EQ(session()->getGameState(), GameStatePlaying) << "the saved game did not resume";
    }
    // The largest distance of a board bubble from its cell's centre.
    float farthestOffCell() const {
        float worst = 0;
        for (const auto& row : game()->board)
            for (const BubbleSprite* b : row)
                if (b) worst = std::max(worst, b->getPosition().distance(b->getHandlePos()));
        return worst;
    }
};

TEST_F(MovingBoard, NoShotIsFiredWhileTheBoardIsPulledDown) {
    startRaisedBoard();
    GamePlayLayer* g = game();
    step();
    ASSERT_TRUE(g->isAdvancing);
    ASSERT_NE(g->currentBubble, nullptr);
    ASSERT_FALSE(g->isReloading);

    // Neither a released touch nor the shoot button fires during the move.
    shootAt(kStraightUp);
    EXPECT_FALSE(g->isShotFlying);
    g->ShowShootButton();
    session()->setIsUseShootButton(true);
    tapNode(g->shootButton);
    EXPECT_FALSE(g->isShotFlying);
    while (g->isAdvancing) {
        EXPECT_EQ(AutoPlayer::shotNearMovingBoard(*g, kFrame), "");
        step();
    }
    EXPECT_FALSE(g->isShotFlying);

    // Once the board rests, the same touch fires.
    session()->setIsUseShootButton(false);
    shootAt(kStraightUp);
    EXPECT_TRUE(g->isShotFlying);
}

TEST_F(MovingBoard, SoakRuleFindsAShotFlyingIntoTheMovingBoard) {
    writeLevel(1, 1, {"RRRRRRRRRR", "BBBBBBBBB"});
    ASSERT_NE(startLevel(1), nullptr);
    playUntilPlaying();
    playUntilIdle();
    GamePlayLayer* g = game();
    shootAt(kStraightUp);
    ASSERT_TRUE(g->isShotFlying);
    const engine::Point below = g->board[1][4]->getPosition() - engine::Point(0, 30);
    struct Case {
        bool advancing;
        engine::Point at;
        bool broken;
    };
    for (const Case& c : {Case{true, below, true}, Case{false, below, false},
                          Case{true, below - engine::Point(0, 40), false}}) {
        g->isAdvancing = c.advancing;
        g->shotBubble->setPosition(c.at);
        EXPECT_EQ(!AutoPlayer::shotNearMovingBoard(*g, kFrame).empty(), c.broken) << c.advancing << " " << c.at.y;
    }
    g->isAdvancing = false;
}

TEST_F(MovingBoard, GameSavedDuringARippleComesBackOnItsCells) {
    writeLevel(1, 1, {"RRRRRRRRRR", "BBBBBBBBB", "RRRRRRRRRR"});
    ASSERT_NE(startLevel(1), nullptr);
    playUntilPlaying();
    playUntilIdle();
    GamePlayLayer* g = game();
    loadLauncher(BubbleKindGreen); // lands under the reds, matches nothing, ripples its neighbours
    shootAt(kStraightUp);
    ASSERT_TRUE(stepUntil([&] { return !g->isShotFlying && farthestOffCell() > 1; }, 3))
        << "the landing did not ripple the board";
    const std::vector<std::string> cells = boardCells();
    saveAndResume();
    EXPECT_EQ(boardCells(), cells);
    EXPECT_LT(farthestOffCell(), 0.01f);
}

TEST_F(MovingBoard, GameSavedDuringAnAdvanceComesBackWhereTheAdvanceEnds) {
    writeLevel(1, 1, {"RRRRRRRRRR", "BBBBBBBBB"});
    ASSERT_NE(startLevel(1), nullptr);
    playUntilPlaying();
    playUntilIdle();
    GamePlayLayer* g = game();
    g->shotsSinceAdvance = g->shotsPerAdvance - 1;
    const float ceiling = session()->getPopStarPosY();
    loadLauncher(BubbleKindGreen);
    shootAt(kStraightUp);
    ASSERT_TRUE(stepUntil([&] { return g->isAdvancing && g->advanceMoved > 20; }, 3));
    ASSERT_LT(g->advanceMoved, g->advanceDistance);
    saveAndResume();
    g = game();
    EXPECT_FLOAT_EQ(session()->getPopStarPosY(), ceiling - 54);
    EXPECT_EQ(g->shotsSinceAdvance, 0);
    EXPECT_LT(farthestOffCell(), 0.01f);
    EXPECT_NEAR(g->board[0][0]->getPositionY(), ceiling - 54, 0.01);
}

} // namespace
} // namespace gametest
