// The autoplay bot on the real game screen: it wins stage levels by touches alone, and a short soak of games across the worlds and endless mode keeps every
// soundness rule after every frame.
#include <gtest/gtest.h>

#include "Game/AutoPlayer.h"
#include "RulesScenario.h"
#include "engine/Director.h"
#include "engine/Scene.h"

namespace {

class AutoplaySoak : public rulestest::RulesScenario {
protected:
    // Plays the generated level (or an endless game) with the bot until the round ends.
    AutoPlayer::Result autoplay(int level, long frameLimit) {
        // As in a headless bot run, nothing is drawn.
        engine::Director::getInstance()->setRenderDevice(nullptr);
        GamePlayLayer* g = level > 0 ? startLevel(level) : startEndless();
        EXPECT_NE(g, nullptr);
        VariableBank::sharedBank()->setIsFstMovedown(false); // the bot has seen the explanation
        AutoPlayer bot(frameLimit);
        while (bot.beforeFrame()) {
            step();
            if (!bot.checkSoundness()) break;
        }
        return bot.result();
    }
    // Runs an empty scene for a frame, so that no game scene is left and the autorelease pool
    // has been drained, and reads the engine's live objects.
    AutoPlayer::LiveObjects between() {
        engine::Director::getInstance()->replaceScene(engine::Scene::create());
        step();
        return AutoPlayer::liveObjects();
    }
    void soak(std::initializer_list<int> levels);
};

TEST_F(AutoplaySoak, BotWinsByTouchesAndRatesTheRound) {
    const AutoPlayer::Result r = autoplay(85, 20000);
    EXPECT_TRUE(r.won);
    EXPECT_EQ(r.level, 85);
    EXPECT_EQ(r.failure, "");
    EXPECT_GT(r.shots, 0);
    const int total = VariableCell::sharedBank()->getTotalBubbleScore();
    EXPECT_EQ(r.stars, r.score >= total ? 3 : r.score * 4 <= total ? 1 : 2);
    EXPECT_EQ(r.score, VariableCell::sharedBank()->getScoreLevel());
}

// A short soak of thirty games: five stage levels of each world (bosses among the last ones)
// and five endless games of a minute and a half each, every frame checked and the live nodes
// counted around every game; one test per world so that each stays well inside a test's time
// limit under the sanitizers.
void AutoplaySoak::soak(std::initializer_list<int> levels) {
    for (int level : levels) {
        const AutoPlayer::LiveObjects before = between();
        const AutoPlayer::Result r = autoplay(level, level > 0 ? 30000 : 5400);
        const std::string name = level > 0 ? "level " + std::to_string(level) : std::string("endless");
        EXPECT_EQ(r.failure, "") << name;
        EXPECT_EQ(AutoPlayer::leakedSince(before, between()), "") << name;
        EXPECT_GE(r.score, 0);
        if (level > 0) {
            EXPECT_TRUE(r.won) << level;
        } else {
            EXPECT_GT(r.shots, 0);
        }
    }
}

TEST_F(AutoplaySoak, ShortSoakWorld1) { soak({7, 23, 41, 60, 80}); }
TEST_F(AutoplaySoak, ShortSoakWorld2) { soak({101, 118, 137, 150, 160}); }
TEST_F(AutoplaySoak, ShortSoakWorld3) { soak({170, 195, 212, 233, 240}); }
TEST_F(AutoplaySoak, ShortSoakWorld4) { soak({251, 270, 289, 318, 322}); }
TEST_F(AutoplaySoak, ShortSoakWorld5) { soak({345, 363, 377, 398, 400}); }
TEST_F(AutoplaySoak, ShortSoakEndless) { soak({0, 0, 0, 0, 0}); }

} // namespace

namespace {

// A node the game keeps one reference too many of outlives its scene: the check between games
// names it, and once it is let go the count is back where it was.
TEST_F(AutoplaySoak, LeakCheckFindsANodeKeptPastItsGame) {
    const AutoPlayer::LiveObjects before = between();
    EXPECT_EQ(AutoPlayer::leakedSince(before, between()), "") << "an empty scene leaks nothing";
    GamePlayLayer* g = play(1, {"BBBBBBBBBB"});
    ASSERT_NE(g, nullptr);
    engine::Node* kept = engine::Node::create();
    g->addChild(kept);
    kept->retain(); // the fault: nobody releases this reference
    const AutoPlayer::LiveObjects after = between();
    EXPECT_EQ(after.nodes, before.nodes + 1);
    EXPECT_NE(AutoPlayer::leakedSince(before, after).find("nodes leaked by the game: 1 "), std::string::npos)
        << AutoPlayer::leakedSince(before, after);
    kept->release();
    EXPECT_EQ(AutoPlayer::leakedSince(before, between()), "");
}

TEST_F(AutoplaySoak, SoundnessChecksCatchABrokenGame) {
    struct Case {
        const char* name;
        void (*breakIt)(GamePlayLayer&);
        const char* mentions;
    };
    const Case table[] = {
        {"one bubble in two cells", [](GamePlayLayer& g) { g.board[3][0] = g.board[0][0]; }, "two cells"},
        {"a bubble hanging from nothing",
         [](GamePlayLayer& g) {
             BubbleSprite* b = BubbleSprite::create(BubbleKindRed, 5, 5);
             g.bubbleBatch->addChild(b);
             g.board[5][5] = b;
         },
         "hangs from nothing"},
        {"a negative score", [](GamePlayLayer&) { VariableCell::sharedBank()->setScoreLevel(-1); }, "below zero"},
    };
    for (const Case& c : table) {
        GamePlayLayer* g = play(1, {"BBBBBBBBBB"});
        ASSERT_NE(g, nullptr);
        AutoPlayer bot(100);
        EXPECT_TRUE(bot.checkSoundness()) << c.name;
        c.breakIt(*g);
        EXPECT_FALSE(bot.checkSoundness()) << c.name;
        EXPECT_NE(bot.result().failure.find(c.mentions), std::string::npos) << c.name << ": " << bot.result().failure;
        g->board[3][0] = nullptr; // leave the grid as the layer knows it
    }
}

} // namespace
