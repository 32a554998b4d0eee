// The 400 generated stage levels: every file loads through the engine's resource look-up and
// passes the checker, and the set as a whole keeps the level design's promises (rising
// difficulty, special bubbles by world, coin-gated levels worth their price, no repeats).
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "LevelChecker.h"
#include "engine/FileUtils.h"

namespace {

// Levels are numbered 1 to 80 inside each of five worlds here, and the loader and the index
// arithmetic below both count on these two values.
constexpr int kWorlds = 5;
constexpr int kLevels = 80;

// One loaded level with its census. The number is the place within its world, so the first level
// of world 2 is world 2, number 1.
struct Level {
    int world, number;
    levelcheck::LevelBoard board;
    levelcheck::LevelCensus census;
};

// True for 11, 21, … 71. Level 1 also leaves no remainder, so it is ruled out by the first test.
bool isCoinGated(int number) { return number > 1 && (number - 1) % 10 == 0 && number < kLevels; }

// The whole set is read once, before the suite's first test, and the tests then only look at the
// shared levels and problems. Problems are gathered during loading and reported by a single test,
// so one bad file does not stop the others from being read.
class LevelSetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setResourceRoots({BUBBLE_GENERATED_RESOURCES});
        files.setSearchPaths({"stage"});
        // World by world, then level by level: level() computes its index from this order.
        for (int w = 1; w <= kWorlds; ++w) {
            for (int n = 1; n <= kLevels; ++n) {
                const std::string name = "levelstage" + std::to_string(w) + "_" + std::to_string(n) + ".plist";
                Level level{w, n, {}, {}};
                std::vector<std::string> problems;
                if (levelcheck::readLevel(name, level.board, problems)) {
                    for (const std::string& p : levelcheck::checkBoard(level.board)) problems.push_back(name + ": " + p);
                }
                // Taken and stored even when reading failed, so that each level keeps its slot and
                // later indexes do not shift.
                level.census = levelcheck::takeCensus(level.board);
                problems_().insert(problems_().end(), problems.begin(), problems.end());
                levels_().push_back(level);
            }
        }
    }
    static std::vector<Level>& levels_() {
        static std::vector<Level> levels;
        return levels;
    }
    static std::vector<std::string>& problems_() {
        static std::vector<std::string> problems;
        return problems;
    }
    // World 1 level 1 is index 0, world 2 level 1 is index 80 and world 5 level 80 is index 399.
    // Nothing checks the range, so callers must stay within 1 to 5 and 1 to 80.
    static const Level& level(int world, int number) { return levels_()[(world - 1) * kLevels + number - 1]; }

    // Mean of a census value over the levels first … last of a world.
    template <typename Value>
    static double mean(int world, int first, int last, Value value) {
        // A double, so that the division below keeps its fraction although the census values are
        // integers.
        double sum = 0;
        for (int n = first; n <= last; ++n) sum += value(level(world, n).census);
        return sum / (last - first + 1);
    }
};

TEST_F(LevelSetTest, EveryLevelLoadsAndPassesTheChecker) {
    ASSERT_EQ(levels_().size(), 400u);
    for (const std::string& p : problems_()) ADD_FAILURE() << p;
}

TEST_F(LevelSetTest, NoTwoLevelsAlike) {
    std::set<std::vector<std::string>> boards;
    // insert() reports false for a board already in the set. Rows are compared as written, so two
    // boards that differ only in a filler character count as different.
    for (const Level& l : levels_()) EXPECT_TRUE(boards.insert(l.board.rows).second) << l.world << "-" << l.number;
}

TEST_F(LevelSetTest, DifficultyRisesThroughEachWorldAndAcrossWorlds) {
    const auto rows = [](const levelcheck::LevelCensus& c) { return c.rows; };
    const auto colours = [](const levelcheck::LevelCensus& c) { return c.colours; };
    const auto specials = [](const levelcheck::LevelCensus& c) {
        return c.coins + c.air + c.electric + c.wildcards + c.wood + c.bosses;
    };
    EXPECT_LE(level(1, 1).census.rows, 8);
    EXPECT_EQ(level(1, 1).census.colours, 3);
    for (int w = 1; w <= kWorlds; ++w) {
        // Rows must strictly grow from the first twenty levels to the last twenty, while the mean
        // number of colours may stay level.
        EXPECT_GT(mean(w, 61, 80, rows), mean(w, 1, 20, rows)) << "world " << w;
        EXPECT_GE(mean(w, 61, 80, colours), mean(w, 1, 20, colours)) << "world " << w;
        // World 1 has no world before it to compare with.
        if (w > 1) {
            EXPECT_GT(mean(w, 1, 80, rows), mean(w - 1, 1, 80, rows)) << "world " << w;
            EXPECT_GE(mean(w, 1, 80, colours), mean(w - 1, 1, 80, colours)) << "world " << w;
            EXPECT_GE(mean(w, 1, 80, specials), mean(w - 1, 1, 80, specials)) << "world " << w;
        }
    }
    int maxRows = 0, maxColours = 0, beyondScreen = 0;
    for (const Level& l : levels_()) {
        EXPECT_GE(l.census.colours, 3) << l.world << "-" << l.number;
        EXPECT_LE(l.census.colours, 8) << l.world << "-" << l.number;
        maxRows = std::max(maxRows, l.census.rows);
        maxColours = std::max(maxColours, l.census.colours);
        // The comparison adds 1 or 0, which counts the levels of 24 rows or more.
        beyondScreen += l.census.rows > 23;
    }
    EXPECT_GE(maxRows, 40);       // well past the 23 rows that fit on the screen
    EXPECT_GE(beyondScreen, 100); // waiting rows and the advance matter in many levels
    EXPECT_GE(maxColours, 7);
}

TEST_F(LevelSetTest, SpecialBubblesArriveWorldByWorld) {
    for (int w = 1; w <= kWorlds; ++w) {
        int coins = 0, air = 0, electric = 0, wildcards = 0, wood = 0, bosses = 0;
        for (int n = 1; n <= kLevels; ++n) {
            const levelcheck::LevelCensus& c = level(w, n).census;
            coins += c.coins;
            air += c.air;
            electric += c.electric;
            wildcards += c.wildcards;
            wood += c.wood;
            bosses += c.bosses;
        }
        EXPECT_GT(coins, 0) << "world " << w;
        EXPECT_GT(air, 0) << "world " << w;
        // Comparing the two truth values checks both directions: none in world 1, and at least one
        // in each world from 2 on.
        EXPECT_EQ(electric > 0, w >= 2) << "world " << w;
        EXPECT_EQ(wildcards > 0, w >= 2) << "world " << w;
        EXPECT_EQ(wood > 0, w >= 3) << "world " << w;
        EXPECT_EQ(bosses > 0, w == 5) << "world " << w; // levels 321-400 only
    }
}

TEST_F(LevelSetTest, CoinGatedLevelsAreWorthTheirPrice) {
    for (int w = 1; w <= kWorlds; ++w) {
        // The neighbours read below run from level 10 to level 72, so they stay inside the world.
        for (int n = 11; n <= 71; n += 10) {
            ASSERT_TRUE(isCoinGated(n));
            const int coins = level(w, n).census.coins;
            EXPECT_GE(coins, 10) << w << "-" << n;
            EXPECT_GT(coins, level(w, n - 1).census.coins) << w << "-" << n;
            EXPECT_GT(coins, level(w, n + 1).census.coins) << w << "-" << n;
        }
    }
}

// A level's first shot never clears it: the ceiling row is never one colour (a match on it
// would drop the whole board), the first levels take several matches, and no level gives most
// of itself away to one shot.
TEST_F(LevelSetTest, NoFirstShotClearsMostOfALevel) {
    for (const Level& l : levels_()) {
        const std::string& top = l.board.rows.front();
        std::set<char> topColours;
        // Only the ten board columns count, and letters that are not colours are left out, so a
        // ceiling of one colour plus special bubbles still fails.
        for (std::size_t c = 0; c < top.size() && c < 10; ++c)
            if (isColorBubbleKind(bubbleKindForLetter(top[c]))) topColours.insert(top[c]);
        EXPECT_GE(topColours.size(), 2u) << l.world << "-" << l.number << ": ceiling row " << top;
        // The first ten levels of world 1 may lose at most 35% of their bubbles to one shot, all
        // others 70%.
        const double limit = l.world == 1 && l.number <= 10 ? 0.35 : 0.7;
        EXPECT_LE(levelcheck::largestFirstShotShare(l.board), limit) << l.world << "-" << l.number;
    }
}

TEST_F(LevelSetTest, ShapesAreMostlySymmetric) {
    // Mirroring looks at which cells are occupied, not at their colours, and at least 60% of the
    // set must have it.
    const auto mirrored = std::count_if(levels_().begin(), levels_().end(),
                                        [](const Level& l) { return l.census.mirrored; });
    EXPECT_GE(mirrored, 240) << "of 400 levels";
}

} // namespace
