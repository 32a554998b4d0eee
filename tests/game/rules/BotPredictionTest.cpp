// The bot's foresight against the real game screen: before each of fifty shots on varied boards
// (stage levels of every world with their special bubbles, and an endless board), the bot works
// out the board a shot will leave; the screen then plays the shot, and the board it shows when
// the shot has ended must be that board, cell for cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Board/BoardBot.h"
#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "Game/AutoPlayer.h"
#include "Game/GamePlayLayerModel.h"
#include "GameHarness.h"

namespace {

class BotPrediction : public gametest::GameTest {
protected:
    // Plays until the launcher is loaded and nothing on the board moves; false when the round
    // ended first.
    bool untilReady(GamePlayLayer* g) {
        VariableCell* session = VariableCell::sharedBank();
        stepUntil([&] {
            return session->getGameState() == GameStateLost || session->getLevelUp() ||
                   (AutoPlayer::launcherReady(*g) && g->removingBubbles.empty() && g->fallingBubbles.empty());
        }, 30);
        return AutoPlayer::launcherReady(*g) && !session->getLevelUp();
    }

    // The board's cells as letters, row by row ('-' empty).
    static std::string cellsOf(const board::Board& b) {
        std::string out;
        for (int r = 0; r < b.rows(); ++r) out += b.rowLetters(r) + "|";
        return out;
    }
};

TEST_F(BotPrediction, FiftyShotsLeaveTheBoardTheBotForesaw) {
    VariableBank::sharedBank()->setIsFstMovedown(false);
    VariableBank::sharedBank()->setIsChangedBubble(true);
    int compared = 0;
    std::vector<std::string> wrong;
    // Levels with electric, wood, coin, air and wildcard bubbles and bosses; 0 is endless.
    for (int level : {12, 45, 101, 176, 233, 318, 377, 0}) {
        GamePlayLayer* g = level > 0 ? startLevel(level) : startEndless();
        ASSERT_NE(g, nullptr);
        playUntilPlaying();
        for (int shot = 0; shot < 7 && compared < 50 && untilReady(g); ++shot) {
            const board::BotView view = AutoPlayer::viewOf(*g, false);
            const board::BotChoice choice = board::chooseShot(view);
            board::Board foreseen(0);
            board::simulateShot(view, view.current, choice.aimAngle, &foreseen);
            const float ceiling = VariableCell::sharedBank()->getPopStarPosY();
            takeSounds();
            shootAt(gameview::toScreen(choice.touch));
            ASSERT_TRUE(stepUntil([g] { return !g->isShotFlying && !g->shotBubble; }, 10)) << "level " << level;
            // New rows that came down in the same frame move every cell; such a shot is not compared.
            if (VariableCell::sharedBank()->getPopStarPosY() != ceiling) continue;
            ++compared;
            const std::string want = cellsOf(foreseen), got = cellsOf(gameview::modelOf(g->board));
            std::string heard;
            for (const std::string& snd : takeSounds()) heard += snd + " ";
            if (want != got)
                wrong.push_back("level " + std::to_string(level) + " shot " + std::to_string(shot) + " kind " +
                                std::to_string(view.current) + " removed " + std::to_string(choice.outcome.removed) +
                                " dropped " + std::to_string(choice.outcome.dropped) + " sounds " + heard +
                                "\n  before: " + cellsOf(view.board) + "\n  bot:    " + want + "\n  screen: " + got);
        }
    }
    EXPECT_GE(compared, 50);
    EXPECT_EQ(wrong, std::vector<std::string>());
}

} // namespace
