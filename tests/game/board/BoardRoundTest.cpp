// The round without the engine: a shot fired straight up into small boards written in
// level-file letters, with the events it makes in the rules' order, the score, the combo and
// the board it leaves; and the launcher's swap.
#include <gtest/gtest.h>

#include "Board/BoardRound.h"
#include "BoardTestSupport.h"

namespace {

using board::Round;
using board::RoundEvent;

// Each test sets up a round in plain values, calls its rules directly and compares the outcome
// with a table. Most go through roundOf, which lays out a board and loads the launcher, then call
// fire straight up and read the returned events, the counters, the letters left and the ceiling
// height. The others call swap or the danger and percentage functions. Settings such as bosses and
// shotsPerAdvance have to be filled in between roundOf and fire, because the shot applies them.
constexpr float kCeiling = 870;

// The kind's value is the index, so the names must stand in the order of RoundEvent::Kind, from
// Collected at 0 to Lost at 14. A kind inserted in the enum but not here would shift the names
// after it, and one added after Lost would read past the array.
const char* eventName(RoundEvent::Kind k) {
    static const char* const kNames[] = {"Collected", "Popped", "Pierced", "StruckRow", "BossHit", "BossGone", "Blasted", "Landed",
                                         "Matched",   "NoMatch", "Gone",   "Dropped",   "Won",     "Advanced", "Lost"};
    return kNames[k];
}

// Row 0 is centred at 870, below the 930 where a shot's flight ends, so a straight shot can meet
// it. A boss letter only puts the bubble on the board; r.bosses stays empty until a test fills it.
Round roundOf(const std::vector<std::string>& rows, BubbleKind current, bool endless = false) {
    Round r;
    r.board = board::Board::fromLetters(rows, board::kBoardRows, kCeiling);
    r.current = current;
    r.next = BubbleKindBlue;
    r.endless = endless;
    r.ceilingY = kCeiling;
    r.shotCeilingY = 930;
    r.counters.score = 1000;
    return r;
}

// The expected score is written as a sum: 1000 at the start, less 100 for the shot, plus what it
// earned. In the dropping case that is 1000 - 100 + 300 for the match + 100 for the combo + 100
// for the fallen G = 1400. The combo ends at 1 after a match and at -1 after a miss or a blast.
TEST(BoardRound, AShotStraightUpMakesItsEventsInTheRulesOrder) {
    struct Case {
        const char* why;
        std::vector<std::string> rows;
        BubbleKind shot;
        bool endless;
        const char* events;
        int score, combo, coins;
        const char* row0; // the ceiling row it leaves
    };
    // Straight up from (320, 146) the shot meets (0, 4) at x 290 and settles below it in (1, 4).
    const Case table[] = {
        // A match scores its bubbles and, the combo now running, the combo's 100.
        {"a match of three clears the board", {"----RR----"}, BubbleKindRed, false, "Landed Matched Won", 1000 - 100 + 300 + 100, 1, 0,
         "----------"},
        {"no match: the combo breaks", {"----RR----"}, BubbleKindBlue, false, "Landed NoMatch", 900, -1, 0, "----RR----"},
        {"a pair is no match", {"----BR----"}, BubbleKindRed, false, "Landed NoMatch", 900, -1, 0, "----BR----"},
        {"what hung from the match falls and scores", {"----RR----", "---G"}, BubbleKindRed, false, "Landed Matched Dropped Won",
         1000 - 100 + 300 + 100 + 100, 1, 0, "----------"},
        {"an electric bubble takes its row; only the others score", {"----EE--G-"}, BubbleKindRed, false, "StruckRow Won",
         1000 - 100 + 200, 0, 0, "----------"},
        {"a boss takes a hit and stays", {"----M-----"}, BubbleKindRed, false, "BossHit", 900, 0, 0, "----M-----"},
        {"the bomb's blast never counts as a combo", {"----RRBB--"}, BubbleKindBomb, false, "Blasted", 1000 - 100 + 300, -1, 0,
         "-------B--"},
        {"a coin is collected on the way to the ceiling", {"----I-----"}, BubbleKindGreen, false, "Collected Landed NoMatch", 900, -1, 1,
         "----G-----"},
        {"the piercing shot clears without score and leaves", {"----R-----"}, BubbleKindInvincible, false, "Pierced Gone Won", 900, 0, 0,
         "----------"},
        {"a wildcard shot completes the pair it settles under", {"---RR-----"}, BubbleKindBaida, false, "Landed Matched Won",
         1000 - 100 + 300 + 100, 1, 0, "----------"},
        {"an endless shot that meets nothing is gone", {""}, BubbleKindRed, true, "Gone", 900, 0, 0, "----------"},
    };
    for (const Case& c : table) {
        Round r = roundOf(c.rows, c.shot, c.endless);
        std::string events;
        // Names are joined by single spaces with none at the end, so an extra, missing or
        // reordered event fails the comparison.
        for (const RoundEvent& e : r.fire(board::kPiF / 2)) events += std::string(events.empty() ? "" : " ") + eventName(e.kind);
        EXPECT_EQ(events, c.events) << c.why;
        EXPECT_EQ(r.counters.score, c.score) << c.why;
        EXPECT_EQ(r.counters.combo, c.combo) << c.why;
        EXPECT_EQ(r.counters.coins, c.coins) << c.why;
        EXPECT_EQ(r.counters.shots, 1) << c.why;
        EXPECT_EQ(r.counters.shotsSinceAdvance, 1) << c.why;
        EXPECT_EQ(r.board.rowLetters(0), c.row0) << c.why;
        EXPECT_EQ(r.current, BubbleKindBlue) << c.why << ": the waiting bubble moves up";
        // fire empties the waiting place and does not choose a new bubble for it.
        EXPECT_EQ(r.next, BubbleKindNone) << c.why;
    }
}

// The hit being made counts towards the level: at level 3 with 2 hits before, 2 + 1 = 3 removes
// the boss, while 1 + 1 = 2 leaves it. The R at (0, 0) keeps the board from being empty, so no Won
// follows the drop.
TEST(BoardRound, ABossLeavesWithTheHitThatReachesItsLevel) {
    struct Case {
        int level, hits;
        bool unlisted;
        const char* events;
        const char* row1; // what hung from the boss alone falls with it
    };
    const Case table[] = {
        {3, 0, false, "BossHit", "---G-----"},
        {3, 1, false, "BossHit", "---G-----"},
        {3, 2, false, "BossGone Dropped", "---------"},
        {1, 0, false, "BossGone Dropped", "---------"},
        {1, 0, true, "BossHit", "---G-----"},
    };
    for (const Case& c : table) {
        Round r = roundOf({"R---M-----", "---G"}, BubbleKindRed);
        // A boss that is not in the list has no level to reach, so it stays even in the case whose
        // level of 1 would remove a listed one at once.
        if (!c.unlisted) r.bosses.push_back({{0, 4}, c.level, c.hits});
        std::string events;
        for (const RoundEvent& e : r.fire(board::kPiF / 2)) events += std::string(events.empty() ? "" : " ") + eventName(e.kind);
        EXPECT_EQ(events, c.events) << c.level << " " << c.hits;
        EXPECT_EQ(r.board.rowLetters(1), c.row1) << c.level << " " << c.hits;
        if (!c.unlisted) {
            const bool gone = r.bosses.empty();
            EXPECT_EQ(gone, c.hits + 1 == c.level);
            if (!gone) {
                EXPECT_EQ(r.bosses.front().hits, c.hits + 1);
            }
        }
    }
}

// The count goes up before it is compared: 7 becomes 8, the board moves and the count restarts at
// 0, while 6 becomes 7 and nothing moves. A setting of 0 turns advancing off, and the count simply
// goes on.
TEST(BoardRound, TheShotThatReachesTheCountMovesTheBoardDownARow) {
    struct Case {
        int shotsPerAdvance, shotsBefore;
        bool explains;
        bool advances;
        int shotsAfter;
    };
    const Case table[] = {
        {8, 7, false, true, 0},
        {8, 6, false, false, 7},
        {8, 7, true, false, 8}, // the first advance stops the round to be explained first
        {0, 7, false, false, 8},
    };
    for (const Case& c : table) {
        Round r = roundOf({"R---RR----", "G"}, BubbleKindBlue);
        r.shotsPerAdvance = c.shotsPerAdvance;
        r.explainsFirstAdvance = c.explains;
        r.counters.shotsSinceAdvance = c.shotsBefore;
        const std::vector<RoundEvent> events = r.fire(board::kPiF / 2);
        ASSERT_FALSE(events.empty());
        // The advance comes after the shot has settled and been judged, so it is the last event;
        // the bubbles are far above the danger line and no Lost follows.
        EXPECT_EQ(events.back().kind == RoundEvent::Advanced, c.advances) << c.shotsPerAdvance << " " << c.shotsBefore;
        EXPECT_EQ(r.counters.shotsSinceAdvance, c.shotsAfter);
        const float moved = c.advances ? board::kRowHeight : 0;
        // The ceiling and the bubbles must move by the same amount, or the cells would no longer
        // lie where their bubbles are.
        EXPECT_EQ(r.ceilingY, kCeiling - moved);
        EXPECT_EQ(r.board.position({1, 0}).y, board::cellCentre(1, 0, kCeiling).y - moved);
        EXPECT_EQ(r.board.position({1, 4}).y, board::cellCentre(1, 4, kCeiling).y - moved) << "the settled shot moves too";
    }
}

// The heights stand on both sides of each limit: 459 is calm and 458 blinks with step 12, 399
// still has 12 and 398 has 24, 336 plays on and 335 is lost. A lost round also has step 0, so the
// step alone does not tell it from a calm one.
TEST(BoardRound, TheDangerLineBlinksNearTheLowestBubbleAndEndsTheRoundAtIt) {
    struct Case {
        float lowestY;
        bool lost;
        int blinkStep;
    };
    const Case table[] = {{458, false, 12}, {459, false, 0}, {398, false, 24}, {399, false, 12}, {336, false, 24},
                          {335, true, 0},   {100, true, 0},  {800, false, 0}};
    for (const Case& c : table) {
        const board::Danger d = board::dangerAt(c.lowestY);
        EXPECT_EQ(d.lost, c.lost) << c.lowestY;
        EXPECT_EQ(d.blinkStep, c.blinkStep) << c.lowestY;
    }
    // The shot that moves the board down brings the lowest bubble to the line: a chain down the
    // left side hangs to row 9, whose centre at 870 - 486 = 384 goes down to 330.
    Round r = roundOf({"R---RR----"}, BubbleKindBlue);
    for (int row = 1; row <= 9; ++row) r.board.place({row, 0}, BubbleKindGreen, kCeiling);
    r.shotsPerAdvance = 1;
    // At 384 the round still goes on, so the loss after the shot can only come from the advance.
    ASSERT_FALSE(r.danger().lost);
    const std::vector<RoundEvent> events = r.fire(board::kPiF / 2);
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2].kind, RoundEvent::Advanced);
    EXPECT_EQ(events.back().kind, RoundEvent::Lost);
    EXPECT_TRUE(r.danger().lost);
}

// The share cleared is rounded and never less than 10: 179 left of 200 is 10.5 and gives 11, while
// 195 left is 2.5 and gives 10. A total of 0 also gives 10 instead of dividing by zero.
TEST(BoardRound, ALostLevelCountsTheShareClearedAtLeastTenPercent) {
    struct Case {
        int left, total, percent;
    };
    const Case table[] = {{40, 200, 80}, {195, 200, 10}, {180, 200, 10}, {179, 200, 11}, {0, 200, 100}, {5, 0, 10}, {0, 0, 10}};
    for (const Case& c : table) EXPECT_EQ(board::lostLevelPercent(c.left, c.total), c.percent) << c.left << " of " << c.total;
}

// A refused swap returns false and must leave both bubbles where they were.
TEST(BoardRound, TheLauncherSwapsOnlyWhenItMay) {
    struct Case {
        BubbleKind current, next;
        bool canSwap, swaps;
    };
    const Case table[] = {
        {BubbleKindRed, BubbleKindBlue, true, true},
        {BubbleKindRed, BubbleKindBlue, false, false},
        {BubbleKindBomb, BubbleKindBlue, true, false}, // a prop's shot stays loaded
        {BubbleKindRed, BubbleKindNone, true, false},
    };
    for (const Case& c : table) {
        Round r;
        r.current = c.current;
        r.next = c.next;
        r.canSwap = c.canSwap;
        EXPECT_EQ(r.swap(), c.swaps) << c.current << " " << c.next;
        EXPECT_EQ(r.current, c.swaps ? c.next : c.current);
        EXPECT_EQ(r.next, c.swaps ? c.current : c.next);
    }
}

// The empty launcher is noticed before the shot is charged; otherwise the score would be 900 and
// the shot count 1.
TEST(BoardRound, NothingHappensWithoutALoadedBubble) {
    Round r = roundOf({"----RR----"}, BubbleKindNone);
    EXPECT_TRUE(r.fire(board::kPiF / 2).empty());
    EXPECT_EQ(r.counters.score, 1000);
    EXPECT_EQ(r.counters.shots, 0);
}

} // namespace
