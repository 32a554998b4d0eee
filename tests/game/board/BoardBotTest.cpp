// The bot's choice on small boards: it finds the shot that matches, prefers one that drops more,
// swaps when only the waiting bubble can match, and chooses the same way every time.
#include <gtest/gtest.h>

#include "Board/BoardBot.h"
#include "BoardTestSupport.h"

namespace {

using board::Board;
using board::Round;

constexpr float kCeiling = 870;

Round roundOf(const std::vector<std::string>& rows, BubbleKind current, BubbleKind next = BubbleKindNone) {
    Round v;
    v.board = Board::fromLetters(rows, board::kBoardRows, kCeiling);
    v.current = current;
    v.next = next;
    v.canSwap = next != BubbleKindNone;
    v.ceilingY = kCeiling;
    v.shotCeilingY = 930;
    v.dangerRow = 8;
    return v;
}

TEST(BoardBot, TouchAnglesFollowTheLauncherFormula) {
    EXPECT_FLOAT_EQ(board::aimAngleForTouch({320, 500}, 640), 3.14159265f / 2);
    EXPECT_LT(board::aimAngleForTouch({100, 300}, 640), 3.14159265f / 2); // left of the launcher: angle below pi/2
    EXPECT_GT(board::aimAngleForTouch({600, 300}, 640), 3.14159265f / 2);
}

TEST(BoardBot, ChoosesAShotThatMatchesAndDrops) {
    // Only the two reds at the right can take a third; the greens hang from them.
    const Round v = roundOf({"BBBBBBBBRR", "--------G", "-------GG-"}, BubbleKindRed);
    const board::BotChoice c = board::chooseShot(v);
    EXPECT_FALSE(c.swap);
    EXPECT_GE(c.outcome.removed, 3);
    EXPECT_GE(c.outcome.dropped, 1);
    // The outcome is what the model says for that exact angle.
    const board::ShotOutcome again = board::simulateShot(v, BubbleKindRed, c.aimAngle);
    EXPECT_EQ(again.removed, c.outcome.removed);
    EXPECT_EQ(again.dropped, c.outcome.dropped);
}

TEST(BoardBot, SwapsWhenOnlyTheWaitingBubbleMatches) {
    const Round v = roundOf({"RRRRRRRRRR", "RR-----RR"}, BubbleKindYellow, BubbleKindRed);
    const board::BotChoice c = board::chooseShot(v);
    EXPECT_TRUE(c.swap);
    EXPECT_GE(c.outcome.removed, 3);
}

TEST(BoardBot, ClearingTheBoardBeatsEverything) {
    // Hitting the lone red anchor drops the whole board.
    const Round v = roundOf({"---RR-----", "---GG----", "--GGGG----"}, BubbleKindRed);
    const board::BotChoice c = board::chooseShot(v);
    EXPECT_EQ(c.outcome.lowestRow, -1);
    EXPECT_EQ(c.outcome.removed + c.outcome.dropped, 9);
}

// The bot shares paths between directions and works out each distinct outcome once; its choice
// must be exactly the one a plain search finds: every aim simulated on its own, the first of the
// highest value, the loaded bubble before the waiting one (which costs kSwapCost).
TEST(BoardBot, ChoiceEqualsTheShotByShotSearch) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        BubbleKind current, next;
        bool endless;
    };
    const Case table[] = {
        {"a match that drops", {"BBBBBBBBRR", "--------G", "-------GG-", "--------G"}, BubbleKindRed, BubbleKindGreen, false},
        {"colours", {"RGBYPRGBYP", "GBYPRGBYP", "RRGGBBYYPP", "GBYPRGBY-", "--RRGG----"}, BubbleKindGreen, BubbleKindYellow, false},
        {"coins and air on the way", {"RRBBGGYYPP", "RIGCBIYCP", "-I-C--I-C-", "--I---C---"}, BubbleKindBlue, BubbleKindRed, false},
        {"an electric row", {"RRRRGGGGBB", "BBEBBBBEB", "-G-R--Y-B-"}, BubbleKindYellow, BubbleKindNone, false},
        {"a bomb", {"RGBYPRGBYP", "GBYPRGBYP", "-RGB--YPR-"}, BubbleKindBomb, BubbleKindNone, false},
        {"a piercing shot", {"RGBYPRGBYP", "GBEPRGBYP", "RGBYIRGBYP", "-B-Y-C-B-"}, BubbleKindInvincible, BubbleKindNone, false},
        {"a wildcard", {"RRGGBBYYPP", "RGAGBBYYP", "--A---A---"}, BubbleKindBaida, BubbleKindNone, false},
        {"an endless board with gaps", {"R-G-B-Y-P-", "RGBYPRGBY", "----------", "GG-BB-YY--"}, BubbleKindPurple, BubbleKindGreen, true},
    };
    for (const Case& c : table) {
        Round v = roundOf(c.rows, c.current, c.next);
        v.endless = c.endless;
        const board::BotChoice chosen = board::chooseShot(v);

        bool found = false;
        board::BotChoice best;
        for (int s = 0; s < 2; ++s) {
            if (s == 1 && !v.canSwap) continue;
            for (const board::Point& touch : board::aimTouches(v.visibleWidth)) {
                const float angle = board::aimAngleForTouch(touch, v.visibleWidth);
                board::ShotOutcome o = board::simulateShot(v, s == 1 ? c.next : c.current, angle);
                if (s == 1) o.value -= board::kSwapCost;
                if (!found || o.value > best.outcome.value) best = {s == 1, touch, angle, o};
                found = true;
            }
        }
        ASSERT_TRUE(found) << c.name;
        EXPECT_EQ(chosen.swap, best.swap) << c.name;
        EXPECT_EQ(chosen.touch, best.touch) << c.name;
        EXPECT_EQ(chosen.aimAngle, best.aimAngle) << c.name;
        EXPECT_EQ(chosen.outcome.value, best.outcome.value) << c.name;
        EXPECT_EQ(chosen.outcome.removed, best.outcome.removed) << c.name;
        EXPECT_EQ(chosen.outcome.dropped, best.outcome.dropped) << c.name;
        EXPECT_EQ(chosen.outcome.coins, best.outcome.coins) << c.name;
        EXPECT_EQ(chosen.outcome.landingRow, best.outcome.landingRow) << c.name;
    }
}

TEST(BoardBot, ChoiceIsDeterministic) {
    const Round v = roundOf({"RGBYPRGBYP", "GBYPRGBYP", "RGBYPRGBYP"}, BubbleKindBlue, BubbleKindPurple);
    const board::BotChoice a = board::chooseShot(v), b = board::chooseShot(v);
    EXPECT_EQ(a.swap, b.swap);
    EXPECT_EQ(a.touch, b.touch);
    EXPECT_EQ(a.aimAngle, b.aimAngle);
}

} // namespace
