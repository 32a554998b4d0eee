// A shot from the launcher to the board and what follows: the match, the drop, the score, the
// won board; the board advance, the danger line and the loss; saving and restoring a game.
#include <cmath>

#include "Board/GetScore.h"
#include "Common/SceneTags.h"
#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "GameHarness.h"
#include "engine/Menu.h"

namespace gametest {
namespace {

VariableCell* session() { return VariableCell::sharedBank(); }
VariableBank* profile() { return VariableBank::sharedBank(); }

// Straight up from the launcher.
const engine::Point kStraightUp(320, 500);

class ScreenRound : public GameTest {
protected:
    bool menuEnabled() { return game()->buttonsMenu->isEnabled(); }
};

TEST_F(ScreenRound, ShotLandsMatchesDropsScoresAndWinsOnlyAfterEveryAnimationAndOneAndAHalfSeconds) {
    // Two reds hang from the ceiling, a red and two greens below them: a red shot straight up
    // pops four reds and drops both greens.
    writeLevel(1, 1, {"----RR----", "---GRG---"});
    ASSERT_NE(startLevel(1), nullptr);
    playUntilPlaying();
    playUntilIdle();
    loadLauncher(BubbleKindRed);
    takeSounds();
    shootAt(kStraightUp);
    GamePlayLayer* g = game();
    EXPECT_TRUE(g->isShotFlying);
    ASSERT_TRUE(stepUntil([&] { return !g->isShotFlying; }, 3));
    EXPECT_EQ(session()->getScoreLevel(), GetScore::GetShootScore(4) + GetScore::GetFallScore(2));
    EXPECT_TRUE(session()->getLevelUp());
    EXPECT_TRUE(boardCells().empty());
    const std::vector<std::string> sounds = takeSounds();
    EXPECT_EQ(sounds.front(), "bubble_shoot");

    // The won dialog waits for the last vanish, fall and score number, then 1.5 s more.
    ASSERT_TRUE(stepUntil([&] {
        return g->removingBubbles.empty() && g->fallingBubbles.empty() && g->scoreSprites.empty();
    }, 10));
    EXPECT_TRUE(menuEnabled());
    advance(1.45f);
    EXPECT_TRUE(menuEnabled()) << "the won end came before 1.5 s had passed";
    EXPECT_EQ(sceneChild(SceneTags::kTagWinLayer), nullptr);
    advance(0.1f);
    EXPECT_FALSE(menuEnabled()) << "the game did not stop for the won dialog";
    engine::Node* won = sceneChild(SceneTags::kTagWinLayer);
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(won->getZOrder(), SceneTags::kZGameDialog);
    expectNothingLogged();

    // Back on the won dialog goes on to the next level.
    pressBack();
    step(2);
    EXPECT_EQ(session()->getLevel(), 2);
}

TEST_F(ScreenRound, EighthShotWithoutAMatchMovesTheBoardDownOneRow) {
    writeLevel(1, 1, {"RRRRRRRRRR", "BBBBBBBBB"});
    profile()->setIsFstMovedown(false);
    ASSERT_NE(startLevel(1), nullptr);
    playUntilPlaying();
    playUntilIdle();
    GamePlayLayer* g = game();
    g->shotsSinceAdvance = g->shotsPerAdvance - 1;
    loadLauncher(BubbleKindRed); // a red against the blue row matches nothing
    const float ceiling = session()->getPopStarPosY();
    const float topY = g->board[0][0]->getPositionY();
    takeSounds();
    shootAt(kStraightUp);
    ASSERT_TRUE(stepUntil([&] { return g->isAdvancing; }, 3));
    EXPECT_EQ(g->shotsSinceAdvance, 0);
    ASSERT_TRUE(stepUntil([&] { return !g->isAdvancing; }, 3));
    EXPECT_FLOAT_EQ(session()->getPopStarPosY(), ceiling - 54);
    EXPECT_NEAR(g->board[0][0]->getPositionY(), topY - 54, 0.01);
    const std::vector<std::string> sounds = takeSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "movedown"), sounds.end());
    expectNothingLogged();
}

TEST_F(ScreenRound, RaisedStageBoardIsPulledDownToTheLineAndTheCeilingFollows) {
    // 24 level rows: rows 0-1 wait above the ceiling, the intro lifts the rest until the lowest
    // sits at 613. With the lower rows gone the lowest bubble is far above the advance line, so
    // the board is pulled down by the smaller of the hidden height and (lowest - 667).
    ASSERT_NO_FATAL_FAILURE(startRaisedBoard());
    GamePlayLayer* g = game();
    const float ceiling = session()->getPopStarPosY();
    const float lowest = g->board[7][0]->getPositionY();
    // The stage rule reads the lowest y as a whole number.
    const float expected = std::min(ceiling - session()->getLevelStartY(), std::trunc(lowest) - 667);
    ASSERT_GE(lowest, g->advanceLineY);
    step();
    EXPECT_TRUE(g->isAdvancing);
    EXPECT_FLOAT_EQ(g->advanceDistance, expected);
    ASSERT_TRUE(stepUntil([&] { return !g->isAdvancing; }, 10));
    EXPECT_NEAR(session()->getPopStarPosY(), ceiling - expected, 0.01);
    EXPECT_NEAR(g->board[7][0]->getPositionY(), lowest - expected, 0.01);
    EXPECT_NEAR(g->ceilingLine->getPositionY(), session()->getPopStarPosY() + 30, 0.01); // on row 0, not over it
    EXPECT_NEAR(g->ceilingCover->getPositionY(), session()->getPopStarPosY() + 30, 0.01);
}

TEST_F(ScreenRound, BoardAtItsRestingCeilingIsNeverPulledDown) {
    writeLevel(1, 1, {"RBRBRBRBRB"});
    ASSERT_NE(startLevel(1), nullptr);
    playUntilPlaying();
    playUntilIdle();
    const float ceiling = session()->getPopStarPosY();
    step(120);
    EXPECT_FALSE(game()->isAdvancing);
    EXPECT_FLOAT_EQ(session()->getPopStarPosY(), ceiling);
}

TEST_F(ScreenRound, DangerLineBlinksByDistanceAndTheLowestBubbleLosesTheGame) {
    struct Case {
        int row;        // a bubble placed in this row of column 4 (y = 870 - 54 row)
        bool blinking;
        int step;
        bool lost;
    };
    const Case cases[] = {{7, false, 12, false}, {8, true, 12, false}, {9, true, 24, false}, {10, false, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        writeLevel(1, 1, {"RRRRRRRRRR"});
        ASSERT_NE(startLevel(1), nullptr);
        playUntilPlaying();
        playUntilIdle();
        ASSERT_NE(placeBubble(c.row, 4, BubbleKindBlue), nullptr);
        step(2);
        GamePlayLayer* g = game();
        EXPECT_EQ(session()->getGameState() == GameStateLost, c.lost);
        if (c.lost) continue;
        EXPECT_EQ(g->isDangerBlinking, c.blinking);
        EXPECT_EQ(g->dangerLine->isVisible(), c.blinking);
        if (c.blinking) {
            EXPECT_EQ(g->dangerBlinkStep, c.step);
        }
    }
}

TEST_F(ScreenRound, BlinkStepsUpAndDownBetweenThirtyAndFull) {
    writeLevel(1, 1, {"RRRRRRRRRR"});
    ASSERT_NE(startLevel(1), nullptr);
    playUntilPlaying();
    playUntilIdle();
    placeBubble(9, 4, BubbleKindBlue); // step 24
    std::vector<int> seen;
    for (int i = 0; i < 30; ++i) {
        step();
        seen.push_back(game()->dangerLine->getOpacity());
    }
    // The danger check shows the line at its full opacity; from there it fades by 24 a frame
    // to above 30, rests at 30 for a frame and rises again.
    const std::vector<int> expected = {255, 255, 231, 207, 183, 159, 135, 111, 87, 63, 39, 30, 54, 78};
    seen.resize(expected.size());
    EXPECT_EQ(seen, expected);
}

TEST_F(ScreenRound, LossDropsTheBoardRecordsThePercentageAndStopsForTheLostDialog) {
    // 20 level bubbles; 12 leave the board, one is pushed low: 8 of 20 left, 60 % cleared.
    writeLevel(1, 1, {"RRRRRRRRRR", "BBBBBBBBB", "-G--------"});
    ASSERT_NE(startLevel(1), nullptr);
    playUntilPlaying();
    playUntilIdle();
    GamePlayLayer* g = game();
    ASSERT_EQ(session()->getLevelPopNum(), 20);
    int removed = 0;
    for (int c = 0; c < 10 && removed < 12; ++c)
        for (int r = 0; r < 2 && removed < 12; ++r)
            if (BubbleSprite* b = g->board[r][c]) {
                b->removeFromParentAndCleanup(true);
                g->board[r][c] = nullptr;
                ++removed;
            }
    // The green of row 2 moves to row 10 (y 330): 330 - 27 reaches the danger line.
    BubbleSprite* green = g->board[2][1];
    g->board[2][1] = nullptr;
    green->setGridRow(10);
    green->HandlePosition();
    g->board[10][1] = green;
    step();
    EXPECT_EQ(session()->getGameState(), GameStateLost);
    EXPECT_EQ(session()->getLevelPercent(), 60);
    EXPECT_TRUE(boardCells().empty());
    EXPECT_EQ(g->fallingBubbles.size(), 8u);
    ASSERT_TRUE(stepUntil([&] { return g->fallingBubbles.empty(); }, 10));
    EXPECT_TRUE(menuEnabled());
    advance(0.95f);
    EXPECT_TRUE(menuEnabled());
    EXPECT_EQ(sceneChild(SceneTags::kTagGameOverLayer), nullptr);
    advance(0.1f);
    EXPECT_FALSE(menuEnabled());
    ASSERT_NE(sceneChild(SceneTags::kTagGameOverLayer), nullptr);

    // Back on the lost dialog plays the level again, in place.
    pressBack();
    step(2);
    EXPECT_EQ(session()->getGameState(), GameStateIntro);
    EXPECT_EQ(game(), g);
    EXPECT_EQ(session()->getLevelPopNum(), 20);
}

TEST_F(ScreenRound, SavedStageGameComesBackWithItsBoardScoreAndCounters) {
    writeLevel(1, 1, {"RRRRRRRRRR", "BBBBBBBBB", "GGGGGGGGGG"});
    profile()->setMaxLevel(1);
    ASSERT_NE(startLevel(1), nullptr);
    playUntilPlaying();
    playUntilIdle();
    GamePlayLayer* g = game();
    loadLauncher(BubbleKindRed);
    shootAt(kStraightUp);
    playUntilIdle();
    session()->setScoreLevel(1234);
    g->shotCount = 5;
    const std::vector<std::string> before = boardCells();
    const float ceiling = session()->getPopStarPosY();
    const int sinceAdvance = g->shotsSinceAdvance;
    g->saveData();
    EXPECT_EQ(profile()->getIsPlayingStage(), 1);

    // A new game screen for the same level restores instead of starting afresh.
    session()->resetToDefaults();
    ASSERT_NE(startLevel(1), nullptr);
    g = game();
    EXPECT_EQ(session()->getGameState(), GameStatePlaying);
    EXPECT_EQ(boardCells(), before);
    EXPECT_EQ(session()->getScoreLevel(), 1234);
    EXPECT_FLOAT_EQ(session()->getPopStarPosY(), ceiling);
    EXPECT_EQ(g->shotsSinceAdvance, sinceAdvance);
    EXPECT_EQ(g->shotCount, 5);
    EXPECT_EQ(g->getChildByTag(GameLayerTags::kTagReady), nullptr);
    expectNothingLogged();
}

TEST_F(ScreenRound, LeavingALowerLevelOrOutsidePlaySavesNothing) {
    writeLevel(1, 2, {"RRRRRRRRRR"});
    profile()->setMaxLevel(3);
    ASSERT_NE(startLevel(2), nullptr);
    playUntilPlaying();
    game()->saveData();
    EXPECT_EQ(profile()->getIsPlayingStage(), -1);
    writeLevel(1, 3, {"RRRRRRRRRR"});
    ASSERT_NE(startLevel(3), nullptr); // still in its intro
    game()->saveData();
    EXPECT_EQ(profile()->getIsPlayingStage(), -1);
}

} // namespace
} // namespace gametest
