// The autoplay bot on the real game screen: it wins stage levels by touches alone, and a short soak of games across the worlds and endless mode keeps every
// soundness rule after every frame.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Game/AutoPlayer.h"
#include "RulesScenario.h"
#include "engine/Director.h"
#include "engine/Scene.h"

namespace {

class AutoplaySoak : public rulestest::RulesScenario {
protected:
    // Plays the generated level (or an endless game) with the bot until the round ends, the
    // generator seeded with `seed` first as a soak seeds each game.
    AutoPlayer::Result autoplay(int level, long frameLimit, long seed = 0) {
        // As in a headless bot run, nothing is drawn.
        engine::Director::getInstance()->setRenderDevice(nullptr);
        srand48(seed);
        GamePlayLayer* g = level > 0 ? startLevel(level) : startEndless();
        EXPECT_NE(g, nullptr);
        VariableBank::sharedBank()->setIsFstMovedown(false); // the bot has seen the explanation
        AutoPlayer bot(frameLimit, seed);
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

// A short soak of thirty games: five stage levels of each world, one from each sixteen levels
// of it (drawn once; bosses in world 5), and five endless games of a minute and a half each,
// every frame checked and the live nodes counted around every game; one test per world so that
// each stays well inside a test's time limit under the sanitizers. Every game starts from a seed
// of its own, so that each plays the same whatever the games before it did.
void AutoplaySoak::soak(std::initializer_list<int> levels) {
    long seed = 3200 + *levels.begin(); // each test's games have seeds no other test uses
    for (int level : levels) {
        const AutoPlayer::LiveObjects before = between();
        const AutoPlayer::Result r = autoplay(level, level > 0 ? 30000 : 5400, ++seed);
        const std::string name =
            (level > 0 ? "level " + std::to_string(level) : std::string("endless")) + ", seed " + std::to_string(seed);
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

TEST_F(AutoplaySoak, ShortSoakWorld1) { soak({3, 23, 37, 58, 72}); }
TEST_F(AutoplaySoak, ShortSoakWorld2) { soak({96, 97, 114, 132, 155}); }
TEST_F(AutoplaySoak, ShortSoakWorld3) { soak({171, 178, 208, 220, 225}); }
TEST_F(AutoplaySoak, ShortSoakWorld4) { soak({245, 257, 288, 295, 314}); }
TEST_F(AutoplaySoak, ShortSoakWorld5) { soak({327, 351, 355, 379, 388}); }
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

// A bubble that hangs from nothing may wait for the end of the shot's flight (the flight drops
// what it cut loose), for no longer than a flight lasts; once the flight is over, or with no
// shot at all (bubbles arriving from a boss, a moving board and bubbles falling from it do not
// count), the first check fails.
TEST_F(AutoplaySoak, LooseBubblesWaitOnlyForTheShotInFlight) {
    constexpr int kLongest = AutoPlayer::kLongestFlightFrames;
    struct Case {
        const char* name;
        int flightChecks;   // checks while the shot flies (0: no shot)
        bool arriving;      // a bubble on its way from a boss
        bool moving;        // the board moving down with a bubble falling from it
        int passing;        // checks passed before the failure
        const char* mentions;
    };
    const Case table[] = {
        {"no shot", 0, false, false, 0, "hangs from nothing (1 frames)"},
        {"a boss's bubble arriving", 0, true, false, 0, "hangs from nothing (1 frames)"},
        {"the board moving, a bubble falling", 0, false, true, 0, "hangs from nothing (1 frames)"},
        {"the flight ends", 12, false, false, 12, "hangs from nothing (13 frames)"},
        {"a flight longer than any", kLongest + 100, false, false, kLongest, "the shot still in flight"},
    };
    for (const Case& c : table) {
        GamePlayLayer* g = play(1, {"BBBBBBBBBB"});
        ASSERT_NE(g, nullptr);
        AutoPlayer bot(100000);
        BubbleSprite* loose = BubbleSprite::create(BubbleKindRed, 5, 5);
        g->bubbleBatch->addChild(loose);
        g->board[5][5] = loose;
        if (c.arriving) {
            BubbleSprite* a = BubbleSprite::create(BubbleKindGreen, 1, 0);
            g->bubbleBatch->addChild(a);
            g->incomingBubbles.emplace_back(a);
        }
        if (c.moving) {
            BubbleSprite* f = BubbleSprite::create(BubbleKindGreen, 0, 3);
            g->bubbleBatch->addChild(f);
            g->fallingBubbles.emplace_back(f);
            g->isAdvancing = true;
        }
        if (c.flightChecks > 0) {
            g->shotBubble = BubbleSprite::create(BubbleKindRed, BubbleSlotShot, BubbleSlotShot);
            g->bubbleBatch->addChild(g->shotBubble);
            g->isShotFlying = true;
        }
        int passed = 0;
        while (passed < 2 * kLongest && bot.checkSoundness())
            if (++passed == c.flightChecks) g->isShotFlying = false;
        EXPECT_EQ(passed, c.passing) << c.name;
        EXPECT_NE(bot.result().failure.find(c.mentions), std::string::npos) << c.name << ": " << bot.result().failure;
        g->isShotFlying = false;
        g->isAdvancing = false;
    }
}

} // namespace
