// The bot's foresight against the real game screen: before each of fifty shots on varied boards
// (stage levels of every world with their special bubbles, and an endless board), a copy of the
// round the bot plans with fires the chosen shot; the screen then plays it, and when the shot has
// ended the screen must show what the round foresaw: the board cell for cell, the score, the
// combo, the shot counter, and the special bubbles' events one for one (each has its sound).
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

    // The sounds of the events that have one of their own, in order.
    static std::string specialSounds(const std::vector<board::RoundEvent>& events) {
        std::string out;
        for (const board::RoundEvent& e : events) {
            const char* sound = e.kind == board::RoundEvent::Collected ? "get_money"
                                : e.kind == board::RoundEvent::Popped  ? "bubble_air_collide"
                                : e.kind == board::RoundEvent::StruckRow ? "ele"
                                : e.kind == board::RoundEvent::Blasted   ? "bomb_explode"
                                : e.kind == board::RoundEvent::BossHit   ? "hurt"
                                : e.kind == board::RoundEvent::BossGone  ? "dead"
                                                                         : nullptr;
            if (sound) out += std::string(sound) + " ";
        }
        return out;
    }
    static std::string specialSounds(const std::vector<std::string>& heard) {
        std::string out;
        for (const std::string& s : heard)
            if (s == "get_money" || s == "bubble_air_collide" || s == "ele" || s == "bomb_explode" || s == "hurt" || s == "dead")
                out += s + " ";
        return out;
    }

    // The board's cells as letters, row by row ('-' empty).
    static std::string cellsOf(const board::Board& b) {
        std::string out;
        for (int r = 0; r < b.rows(); ++r) out += b.rowLetters(r) + "|";
        return out;
    }
};

TEST_F(BotPrediction, FiftyShotsDoWhatTheBotsRoundForesaw) {
    VariableBank::sharedBank()->setIsFstMovedown(false);
    VariableBank::sharedBank()->setIsChangedBubble(true);
    int compared = 0;
    std::vector<std::string> wrong;
    // Endless (0) and levels with electric, wood, coin, air and wildcard bubbles and bosses; 205's
    // board is taller than the screen.
    for (int level : {0, 12, 45, 101, 176, 205, 233, 318, 377}) {
        GamePlayLayer* g = level > 0 ? startLevel(level) : startEndless();
        ASSERT_NE(g, nullptr);
        playUntilPlaying();
        for (int shot = 0; shot < 6 && compared < 50 && untilReady(g); ++shot) {
            const board::Round view = AutoPlayer::roundOf(*g, false);
            const board::BotChoice choice = board::chooseShot(view);
            board::Round foreseen = view;
            const std::vector<board::RoundEvent> events = foreseen.fire(choice.aimAngle);
            const float ceiling = VariableCell::sharedBank()->getPopStarPosY();
            takeSounds();
            shootAt(gameview::toScreen(choice.touch));
            ASSERT_TRUE(stepUntil([g] { return !g->isShotFlying && !g->shotBubble; }, 10)) << "level " << level;
            // New rows that came down in the same frame move every cell; such a shot is not compared.
            if (VariableCell::sharedBank()->getPopStarPosY() != ceiling) continue;
            ++compared;
            const std::vector<std::string> sounds = takeSounds();
            const auto outcome = [](const board::Round& r, const std::string& specials) {
                return cellsOf(r.board) + " score " + std::to_string(r.counters.score) + " combo " +
                       std::to_string(r.counters.combo) + " shots " + std::to_string(r.counters.shotsSinceAdvance) +
                       " sounds " + specials;
            };
            const std::string want = outcome(foreseen, specialSounds(events)),
                              got = outcome(AutoPlayer::roundOf(*g, false), specialSounds(sounds));
            std::string heard;
            for (const std::string& snd : sounds) heard += snd + " ";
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

// On a stage board taller than the screen the ceiling row hangs far above the screen's top; a
// shot up a column empty to the ceiling flies there and settles, as the round foresees.
TEST_F(BotPrediction, AShotUpAnEmptyColumnSettlesUnderACeilingAboveTheScreen) {
    VariableBank::sharedBank()->setIsFstMovedown(false);
    // 24 rows of wood (which no shot matches) with a chimney in the middle, empty up to the
    // ceiling row, and one red at the bottom.
    std::vector<std::string> rows;
    for (int r = 0; r < 24; ++r) rows.push_back(r % 2 == 0 ? "WWWW--WWWW" : "WWWW-WWWW-");
    rows.push_back("R");
    writeLevel(1, 1, rows);
    GamePlayLayer* g = startLevel(1);
    ASSERT_NE(g, nullptr);
    playUntilPlaying();
    ASSERT_TRUE(untilReady(g));
    const board::Round round = AutoPlayer::roundOf(*g, false);
    ASSERT_GT(round.ceilingY, g->h + board::kShotLostMargin) << "the ceiling row must hang above the screen";
    board::Round foreseen = round;
    const std::vector<board::RoundEvent> events = foreseen.fire(board::kPiF / 2);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().kind, board::RoundEvent::Landed);
    EXPECT_EQ(events.front().cell, board::Cell(0, 4));
    EXPECT_EQ(events.back().kind, board::RoundEvent::NoMatch);
    shootAt(engine::Point(g->w / 2, 446)); // straight up
    ASSERT_TRUE(stepUntil([g] { return !g->isShotFlying && !g->shotBubble; }, 10));
    ASSERT_NE(g->board[0][4], nullptr) << "the shot was lost above the screen";
    EXPECT_EQ(g->board[0][4]->getKind(), round.current);
}

} // namespace
