// While the board moves (an advance, the pull-down of a raised stage board, a ripple) no shot is
// fired on a path that the move makes stale, and a game saved meanwhile comes back with every
// bubble on its cell and the ceiling where the move ends.
#include <cmath>
#include <string>
#include <vector>

#include "Common/SceneTags.h"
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

TEST_F(MovingBoard, APullDownWaitsForTheShotInFlightToLand) {
    startRaisedBoard();
    GamePlayLayer* g = game();
    shootAt(kStraightUp); // fired in the frame before the raised board would start to come down
    ASSERT_TRUE(g->isShotFlying);
    bool pulled = false;
    for (int frame = 0; frame < 600 && !(pulled && !g->isAdvancing); ++frame) {
        ASSERT_FALSE(g->isAdvancing && g->isShotFlying) << "the board moves under a shot in flight";
        pulled = pulled || g->isAdvancing;
        step();
    }
    EXPECT_TRUE(pulled) << "the board was not pulled down once the shot had landed";
}

TEST_F(MovingBoard, TheFirstAdvanceWaitsForAShotFiredWhileThePopPlays) {
    // The shot that fills the advance count pops six yellows and drops the two greens that hung
    // from them; the next shot is fired while they still fall. The explanation of the first
    // advance, and the advance after it, wait until that shot has landed.
    writeLevel(1, 1, {"RRRYYYYRRR", "---GYG---"});
    profile()->setIsFstMovedown(true);
    ASSERT_NE(startLevel(1), nullptr);
    playUntilPlaying();
    playUntilIdle();
    GamePlayLayer* g = game();
    g->shotsSinceAdvance = g->shotsPerAdvance - 1;
    loadLauncher(BubbleKindYellow);
    shootAt(kStraightUp);
    ASSERT_TRUE(stepUntil([&] { return !g->isShotFlying; }, 3));
    ASSERT_TRUE(stepUntil([&] { return g->currentBubble && !g->isReloading; }, 2));
    step(30); // the greens fall for about a second: the shot is fired late enough to outlast them
    ASSERT_FALSE(g->fallingBubbles.empty()) << "the drop was over before the shot was fired";
    shootAt(kStraightUp);
    ASSERT_TRUE(g->isShotFlying);

    bool dropEndedInFlight = false, advanced = false;
    for (int frame = 0; frame < 600 && !(advanced && !g->isAdvancing); ++frame) {
        dropEndedInFlight = dropEndedInFlight || (g->fallingBubbles.empty() && g->isShotFlying);
        if (sceneChild(SceneTags::kTagMaskLayer)) {
            ASSERT_FALSE(g->isShotFlying) << "the explanation stopped a shot in flight";
            pressBack(); // closes the explanation, as a touch on it does
        }
        ASSERT_FALSE(g->isAdvancing && g->isShotFlying) << "the board moves under a shot in flight";
        ASSERT_EQ(AutoPlayer::shotNearMovingBoard(*g, kFrame), "");
        advanced = advanced || g->isAdvancing;
        step();
    }
    EXPECT_TRUE(dropEndedInFlight) << "the drop did not end while the shot flew";
    EXPECT_TRUE(advanced) << "the first advance never came";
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

TEST_F(MovingBoard, GameSavedDuringAPullDownComesBackWhereThePullDownEnds) {
    // The same raised board, three shots into its advance count, played through its pull-down
    // once and saved halfway through it once: both end with the same ceiling and counter.
    float ceilingAtRest = 0;
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved during the pull-down" : "played through");
        startRaisedBoard();
        GamePlayLayer* g = game();
        g->shotsSinceAdvance = 3;
        ASSERT_TRUE(stepUntil([&] { return g->isAdvancing && g->advanceMoved > 20; }, 3));
        ASSERT_LT(g->advanceMoved, g->advanceDistance);
        if (saved) {
            saveAndResume();
            g = game();
            EXPECT_LT(farthestOffCell(), 0.01f);
        }
        ASSERT_TRUE(stepUntil([&] { return !g->isAdvancing; }, 5));
        if (!saved) ceilingAtRest = session()->getPopStarPosY();
        EXPECT_FLOAT_EQ(session()->getPopStarPosY(), ceilingAtRest);
        EXPECT_EQ(g->shotsSinceAdvance, 0);
        EXPECT_LT(farthestOffCell(), 0.01f);
    }
}

} // namespace
} // namespace gametest
