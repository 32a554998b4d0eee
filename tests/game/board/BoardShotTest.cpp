// What a shot does when it reaches each kind of bubble, and the wildcard's match once it has
// settled, on small boards written in level-file letters.
#include <gtest/gtest.h>

#include "Board/BoardShot.h"
#include "BoardTestSupport.h"

namespace {

using board::Board;
using board::Cell;
using board::ContactEffect;
using boardtest::cellsText;

TEST(BoardShot, EachContactTakesTheFirstEffectItsKindsCallFor) {
    struct Case {
        BubbleKind shot, reached;
        ContactEffect effect;
    };
    const Case table[] = {
        // Electric and bosses stop every shot, the bomb and the piercing one too.
        {BubbleKindRed, BubbleKindElectric, ContactEffect::StrikeRow},
        {BubbleKindBomb, BubbleKindElectric, ContactEffect::StrikeRow},
        {BubbleKindInvincible, BubbleKindElectric, ContactEffect::StrikeRow},
        {BubbleKindBaida, BubbleKindBoss1, ContactEffect::HitBoss},
        {BubbleKindInvincible, BubbleKindBoss2, ContactEffect::HitBoss},
        // Every shot flies on through coins and air.
        {BubbleKindBomb, BubbleKindCoin, ContactEffect::Collect},
        {BubbleKindInvincible, BubbleKindAir, ContactEffect::Pop},
        {BubbleKindBaida, BubbleKindAir, ContactEffect::Pop},
        // The piercing shot goes through the rest, the bomb blows up at it.
        {BubbleKindInvincible, BubbleKindWood, ContactEffect::Pierce},
        {BubbleKindInvincible, BubbleKindBaida, ContactEffect::Pierce},
        {BubbleKindBomb, BubbleKindBaida, ContactEffect::Blast},
        {BubbleKindBomb, BubbleKindCyan, ContactEffect::Blast},
        // Any other shot settles; a wildcard on either side makes it the wildcard's match.
        {BubbleKindBaida, BubbleKindRed, ContactEffect::SettleWildcard},
        {BubbleKindRed, BubbleKindBaida, ContactEffect::SettleWildcard},
        {BubbleKindRed, BubbleKindBlue, ContactEffect::Settle},
        {BubbleKindGreen, BubbleKindWood, ContactEffect::Settle},
    };
    for (const Case& c : table)
        EXPECT_EQ(board::contactEffect(c.shot, c.reached), c.effect) << "shot " << c.shot << " reaching " << c.reached;
    EXPECT_TRUE(board::shotFliesOn(ContactEffect::Pierce));
    EXPECT_FALSE(board::shotFliesOn(ContactEffect::Blast));
}

TEST(BoardShot, TheWildcardsMatchTakesEveryGroupItCompletes) {
    struct Case {
        const char* why;
        std::vector<std::string> rows;
        Cell landed;
        const char* removed; // in the order the bubbles leave
        Cell whirl;          // whose centre the removed bubbles spiral to; (-1, -1) for (0, 0)
    };
    const Case table[] = {
        {"a wildcard shot beside two reds and two blues removes all five", {"RRABB"}, {0, 2}, "0,1 0,0 0,2 0,3 0,4", {0, 2}},
        {"two touching wildcards and one coloured bubble go together", {"AAR"}, {0, 1}, "0,0 0,1 0,2", {0, 1}},
        {"a wildcard beside a coloured shot carries the shot's colour", {"RA", "R"}, {1, 0}, "0,1 0,0 1,0", {0, 1}},
        {"a coloured shot at a wildcard also takes a neighbour's own group of three", {"ARBBB"}, {0, 1}, "0,2 0,3 0,4", {0, 0}},
        {"a wildcard shot hanging from one wildcard takes the colours beside that one", {"-AR", "A"}, {1, 0}, "0,1 1,0 0,2", {1, 0}},
        {"wood and electric bubbles are passed by", {"WWA", "EE"}, {0, 2}, "", {0, 2}},
        {"two reds and a wildcard shot that touches only one of them is no match", {"R-A", "R"}, {0, 2}, "", {0, 2}},
        {"a plain pair beside the wildcard is no match", {"RA"}, {0, 1}, "", {0, 1}},
    };
    for (const Case& c : table) {
        const Board b = Board::fromLetters(c.rows, board::kBoardRows, 900);
        board::Point whirl{-1, -1};
        EXPECT_EQ(cellsText(board::wildcardMatch(b, c.landed, &whirl)), c.removed) << c.why;
        const board::Point want = c.whirl.valid() ? board::cellCentre(c.whirl.row, c.whirl.col, 900) : board::Point();
        EXPECT_EQ(whirl.x, want.x) << c.why;
        EXPECT_EQ(whirl.y, want.y) << c.why;
    }
}

TEST(BoardShot, TheColourMatchNeedsThreeWithWildcardsJoining) {
    struct Case {
        std::vector<std::string> rows;
        Cell landed;
        const char* removed;
    };
    const Case table[] = {
        {{"RR", "R"}, {1, 0}, "1,0 0,1 0,0"},
        {{"RA", "R"}, {1, 0}, "1,0 0,1 0,0"},
        {{"RB", "R"}, {1, 0}, ""},
    };
    for (const Case& c : table)
        EXPECT_EQ(cellsText(board::colourMatch(Board::fromLetters(c.rows), c.landed)), c.removed) << c.rows[0];
}

} // namespace
