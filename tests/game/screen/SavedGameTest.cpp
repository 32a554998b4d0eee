// A game that is saved, left and resumed keeps the player's progress true: a resumed stage game
// is rated as a fresh one, a lost game does not come back, a cleared board always counts as
// won, and a stage loss keeps a saved endless game. The saves go through the application's
// real background handler.
#include <string>
#include <vector>

#include "Common/SceneTags.h"
#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "GameHarness.h"
#include "Layers/WinLayer.h"

namespace gametest {
namespace {

VariableCell* session() { return VariableCell::sharedBank(); }
VariableBank* profile() { return VariableBank::sharedBank(); }

// The profile as a fresh load from the files gives it.
engine::RefPtr<VariableBank> savedProfile() {
    auto stored = engine::adopt(new VariableBank());
    stored->resetInfoFromFile();
    return stored;
}

const engine::Point kStraightUp(320, 500);

class SavedGame : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        profile()->setMaxLevel(1);
    }
    // A new game screen for stage level 1, as the level list starts it after a restart.
    GamePlayLayer* startAgain() {
        session()->resetToDefaults();
        return startLevel(1);
    }
    // Stage level 1 on a fresh profile, playing: a fresh game, or one saved on leaving the app
    // and resumed in a new game screen.
    void playFreshOrResumed(bool resumed) {
        profile()->resetToDefaults();
        profile()->setMaxLevel(1);
        ASSERT_NE(startAgain(), nullptr);
        playUntilPlaying();
        playUntilIdle();
        if (!resumed) return;
        leaveAndReturn();
        ASSERT_NE(startAgain(), nullptr);
        ASSERT_EQ(session()->getGameState(), GameStatePlaying) << "the saved game did not resume";
        playUntilIdle();
    }
    // Moves one board bubble down to row 10, where it reaches the danger line.
    void dropOneToTheDangerLine() {
        GamePlayLayer* g = game();
        for (int c = 0; c < GamePlayLayer::kColumns; ++c)
            if (BubbleSprite* b = g->board[0][c]) {
                g->board[0][c] = nullptr;
                b->setGridRow(10);
                b->HandlePosition();
                g->board[10][c] = b;
                return;
            }
        FAIL() << "no bubble in row 0";
    }
    void loseAndWaitForTheDialog() {
        dropOneToTheDangerLine();
        ASSERT_TRUE(stepUntil([&] { return sceneChild(SceneTags::kTagGameOverLayer) != nullptr; }, 10));
    }
};

TEST_F(SavedGame, ResumedStageGameIsRatedAsTheSamePlayInAFreshGame) {
    // Two reds hang from the ceiling over a red and two greens: one red shot clears the board
    // for 800 points against a target of 5 x 800, one star.
    writeLevel(1, 1, {"----RR----", "---GRG---"});
    int freshStars = 0;
    for (bool resumed : {false, true}) {
        SCOPED_TRACE(resumed ? "resumed" : "fresh");
        playFreshOrResumed(resumed);
        EXPECT_EQ(session()->getTotalBubbleScore(), 5 * 800);
        EXPECT_EQ(session()->getLevelPopNum(), 5);
        loadLauncher(BubbleKindRed);
        shootAt(kStraightUp);
        ASSERT_TRUE(stepUntil([&] { return sceneChild(SceneTags::kTagWinLayer) != nullptr; }, 10));
        const int stars = static_cast<WinLayer*>(sceneChild(SceneTags::kTagWinLayer))->getStars();
        if (!resumed) {
            freshStars = stars;
            ASSERT_EQ(stars, 1);
        }
        EXPECT_EQ(stars, freshStars);
        EXPECT_EQ(savedProfile()->getBestStarsInLevel(1), freshStars);
    }
}

TEST_F(SavedGame, ResumedStageGameThatIsLostShowsTheShareOfTheLevelCleared) {
    // 29 bubbles; with the green row gone 19 remain: 35 % of the level was cleared.
    writeLevel(1, 1, {"RRRRRRRRRR", "BBBBBBBBB", "GGGGGGGGGG"});
    for (bool resumed : {false, true}) {
        SCOPED_TRACE(resumed ? "resumed" : "fresh");
        playFreshOrResumed(false);
        GamePlayLayer* g = game();
        for (int c = 0; c < GamePlayLayer::kColumns; ++c) {
            g->board[2][c]->removeFromParentAndCleanup(true);
            g->board[2][c] = nullptr;
        }
        if (resumed) {
            leaveAndReturn();
            ASSERT_NE(startAgain(), nullptr);
            ASSERT_EQ(session()->getGameState(), GameStatePlaying);
        }
        loseAndWaitForTheDialog();
        EXPECT_EQ(session()->getLevelPercent(), 35);
    }
}

TEST_F(SavedGame, SavedStageGameThatIsThenLostStartsAfreshNextTime) {
    writeLevel(1, 1, {"RRRRRRRRRR", "BBBBBBBBB"});
    ASSERT_NE(startLevel(1), nullptr);
    playUntilPlaying();
    playUntilIdle();
    leaveAndReturn();
    ASSERT_EQ(savedProfile()->getIsPlayingStage(), 1) << "the game was saved on leaving";

    loseAndWaitForTheDialog();
    EXPECT_EQ(savedProfile()->getIsPlayingStage(), VariableBank::kNoSavedStage);
    tapWidget("btnMenu");
    step(2);
    ASSERT_NE(startAgain(), nullptr);
    EXPECT_EQ(session()->getGameState(), GameStateIntro) << "the lost game came back";
    EXPECT_EQ(boardCells().size(), 19u);
}

TEST_F(SavedGame, LeavingWhileTheLostBoardDropsKeepsNoGameToResume) {
    writeLevel(1, 1, {"RRRRRRRRRR", "BBBBBBBBB"});
    ASSERT_NE(startLevel(1), nullptr);
    playUntilPlaying();
    playUntilIdle();
    leaveAndReturn();
    dropOneToTheDangerLine();
    step();
    ASSERT_EQ(session()->getGameState(), GameStateLost);
    leaveAndReturn();
    EXPECT_EQ(savedProfile()->getIsPlayingStage(), VariableBank::kNoSavedStage);
    ASSERT_NE(startAgain(), nullptr);
    EXPECT_EQ(session()->getGameState(), GameStateIntro);
}

TEST_F(SavedGame, ClearedBoardCountsAsWonWhateverThePlayerDoesBeforeItsDialog) {
    writeLevel(1, 1, {"----RR----", "---GRG---"});
    ASSERT_NE(startLevel(1), nullptr);
    playUntilPlaying();
    playUntilIdle();
    leaveAndReturn(); // a copy of the game in progress is saved
    ASSERT_EQ(savedProfile()->getIsPlayingStage(), 1);
    loadLauncher(BubbleKindRed);
    shootAt(kStraightUp);
    ASSERT_TRUE(stepUntil([&] { return session()->getLevelUp(); }, 3));

    session()->setScoreLevel(100000); // three stars: 2 x 50 first-clear coins
    const int coins = profile()->getCoins();

    // During the wait before the won dialog: Back does not pause; leaving keeps no empty board
    // as a game to resume and records the win at once, so an app stopped in the background
    // has it too.
    pressBack();
    step();
    EXPECT_EQ(sceneChild(SceneTags::kTagPauseLayer), nullptr);
    leaveApp();
    {
        const engine::RefPtr<VariableBank> stored = savedProfile();
        EXPECT_EQ(stored->getIsPlayingStage(), VariableBank::kNoSavedStage);
        EXPECT_EQ(stored->getMaxLevel(), 2);
        EXPECT_EQ(stored->getBestStarsInLevel(1), 3);
        EXPECT_EQ(stored->getCoins(), coins + 100);
    }
    returnToApp();
    leaveAndReturn(); // a second trip records nothing more

    // The won dialog comes as ever and shows the reward, paid once.
    ASSERT_TRUE(stepUntil([&] { return sceneChild(SceneTags::kTagWinLayer) != nullptr; }, 10));
    const auto* won = static_cast<WinLayer*>(sceneChild(SceneTags::kTagWinLayer));
    EXPECT_EQ(won->getStars(), 3);
    EXPECT_EQ(won->getAddedCoins(), 100);
    const engine::RefPtr<VariableBank> stored = savedProfile();
    EXPECT_EQ(stored->getMaxLevel(), 2);
    EXPECT_EQ(stored->getBestStarsInLevel(1), 3);
    EXPECT_EQ(stored->getCoins(), coins + 100);
    EXPECT_EQ(profile()->getCoins(), coins + 100);
}

TEST_F(SavedGame, LostStageGameKeepsTheSavedEndlessGame) {
    ASSERT_NE(startEndless(), nullptr);
    playUntilPlaying();
    playUntilIdle();
    const std::vector<std::string> endlessBoard = boardCells();
    ASSERT_FALSE(endlessBoard.empty());
    leaveAndReturn();
    ASSERT_TRUE(savedProfile()->getIsPlayingGame());

    writeLevel(1, 1, {"RRRRRRRRRR", "BBBBBBBBB"});
    session()->resetToDefaults();
    ASSERT_NE(startLevel(1), nullptr);
    playUntilPlaying();
    playUntilIdle();
    loseAndWaitForTheDialog();
    EXPECT_TRUE(profile()->getIsPlayingGame());
    EXPECT_TRUE(savedProfile()->getIsPlayingGame()) << "the endless game was thrown away";

    session()->resetToDefaults();
    ASSERT_NE(startEndless(true), nullptr);
    EXPECT_EQ(session()->getGameState(), GameStatePlaying);
    EXPECT_EQ(boardCells(), endlessBoard);
}

} // namespace
} // namespace gametest
