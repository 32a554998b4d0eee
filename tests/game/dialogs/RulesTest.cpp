// The meta-game's rules apart from their screens: wheel prices, weights, draws and prizes; the
// daily bonus's rewards, day states and streak; paying and earning coins.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <string>

#include "Common/VariableBank.h"
#include "Layers/CoinPurse.h"
#include "Layers/DailyBonusRules.h"
#include "Layers/SpinRules.h"

namespace {

// From the third paid spin the price is (spins - 2) * 400, so 3 gives 400 and 7 gives 2000. Below
// that it is 0, 100 and 200, and a negative count is priced like none.
TEST(SpinRulesTest, PriceFollowsTheSpinsTakenToday) {
    // The two large counts bracket the overflow limit: 4999998 * 400 = 1999999200 still fits an
    // int, while 5999998 * 400 = 2399999200 does not and must clamp to INT_MAX.
    const struct {
        int spinTimes, price;
    } cases[] = {{0, 0},   {1, 100},  {2, 200},  {3, 400},      {4, 800},     {5, 1200},
                 {6, 1600}, {7, 2000}, {-3, 0}, {5000000, 1999999200}, {6000000, INT_MAX}, {INT_MAX, INT_MAX}};
    for (const auto& c : cases) EXPECT_EQ(SpinRules::spinCost(c.spinTimes), c.price) << "spins taken " << c.spinTimes;
}

TEST(SpinRulesTest, EveryValueOfTheDrawFallsInItsSegmentsShare) {
    // Walking every whole draw 0 … 1199 must meet each segment exactly its weight's times.
    const int expected[4][12] = {{135, 130, 70, 100, 140, 130, 15, 50, 60, 130, 120, 120},
                                 {135, 110, 90, 100, 130, 110, 25, 60, 70, 110, 130, 130},
                                 {125, 120, 90, 110, 120, 110, 30, 70, 80, 110, 115, 120},
                                 {110, 110, 95, 105, 120, 105, 40, 80, 90, 115, 120, 110}};
    // Weights change every second spin: 1-2 use row 0 of expected, 3-4 row 1, 5-6 row 2, and from
    // 7 on row 3. Zero and negative spin numbers fall back to row 0.
    const struct {
        int n, column;
    } spins[] = {{1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 3}, {8, 3}, {40, 3}, {0, 0}, {-2, 0}};
    for (const auto& s : spins) {
        // Segments are numbered from 1, so slot 0 stays in the array to catch a draw that lands on
        // no segment.
        int counts[13] = {};
        for (int r = 0; r < SpinRules::kWeightTotal; ++r) ++counts[SpinRules::segmentForDraw(static_cast<float>(r), s.n)];
        EXPECT_EQ(counts[0], 0);
        for (int k = 1; k <= 12; ++k) EXPECT_EQ(counts[k], expected[s.column][k - 1]) << "spin " << s.n << " segment " << k;
    }
    // Valid draws lie in 0 <= r < 1200. The values just outside, on either side, land on segment
    // 10, which pays nothing, so a bad draw can't win a prize.
    EXPECT_EQ(SpinRules::segmentForDraw(1200.f, 1), 10);
    EXPECT_EQ(SpinRules::segmentForDraw(-1.f, 1), 10);
}

TEST(SpinRulesTest, SeededDrawsComeUpAsOftenAsTheirWeights) {
    // Counted over many draws of the game's generator, each segment's share stays within four
    // standard deviations of its weight; the big prize (segment 7) is the rarest.
    constexpr int kDraws = 120000;
    // One spin number from each of the four weight rows.
    for (int n : {1, 3, 5, 7}) {
        // The fixed seed makes the counts repeat from run to run, so the statistical bound below
        // can't fail by chance now and then.
        srand48(0);
        int counts[13] = {};
        for (int i = 0; i < kDraws; ++i) ++counts[SpinRules::drawSegment(n)];
        const auto& weights = SpinRules::weightsForSpin(n);
        for (int k = 1; k <= 12; ++k) {
            const double p = weights[static_cast<std::size_t>(k - 1)] / 1200.0;
            // Mean and deviation of a binomial count. For segment 7 on spin 1, p = 15 / 1200 =
            // 0.0125, so the mean is 1500, sigma about 38.5 and the allowed error about 154.
            const double mean = kDraws * p, sigma = std::sqrt(kDraws * p * (1 - p));
            EXPECT_NEAR(counts[k], mean, 4 * sigma) << "spin " << n << " segment " << k;
        }
        EXPECT_EQ(counts[0], 0);
    }
}

TEST(SpinRulesTest, EachSegmentPaysItsPrize) {
    const struct {
        int segment, coins, baida, line, bomb;
        const char* sound;
    } cases[] = {{1, 0, 1, 0, 0, "spinwin1"},     {2, 0, 0, 0, 0, "spinlose"}, {3, 3000, 0, 0, 0, "spinwin2"},
                 {4, 0, 3, 0, 0, "spinwin1"},     {5, 0, 0, 1, 0, "spinwin1"}, {6, 0, 0, 0, 0, "spinlose"},
                 {7, 50000, 0, 0, 0, "spinwin2"}, {8, 0, 0, 0, 5, "spinwin2"}, {9, 0, 0, 8, 0, "spinwin2"},
                 {10, 0, 0, 0, 0, "spinlose"},    {11, 100, 0, 0, 0, "spinwin1"}, {12, 0, 0, 0, 1, "spinwin1"},
                 {0, 0, 0, 0, 0, "spinlose"},     {13, 0, 0, 0, 0, "spinlose"}};
    for (const auto& c : cases) {
        VariableBank bank;
        // Balances start above zero so that a prize that overwrote a balance instead of adding to
        // it would show.
        bank.setCoins(7);
        bank.setBaidaNum(2);
        bank.setLineNum(2);
        bank.setBombNum(2);
        SpinRules::payPrize(bank, c.segment);
        EXPECT_EQ(bank.getCoins(), 7 + c.coins) << "segment " << c.segment;
        EXPECT_EQ(bank.getBaidaNum(), 2 + c.baida) << "segment " << c.segment;
        EXPECT_EQ(bank.getLineNum(), 2 + c.line) << "segment " << c.segment;
        EXPECT_EQ(bank.getBombNum(), 2 + c.bomb) << "segment " << c.segment;
        EXPECT_STREQ(SpinRules::prizeOf(c.segment).sound, c.sound);
        // A segment wins when it pays anything at all; losing segments, and the out-of-range 0 and
        // 13, must have a null frame.
        const bool wins = c.coins + c.baida + c.line + c.bomb > 0;
        EXPECT_EQ(SpinRules::isWinning(c.segment), wins);
        EXPECT_EQ(SpinRules::prizeOf(c.segment).frame != nullptr, wins);
    }
}

TEST(SpinRulesTest, TheWheelStopsWithTheSegmentUnderThePointer) {
    for (int k = 1; k <= 12; ++k) {
        const float end = SpinRules::finalRotation(k);
        // At least eight full turns of 360 degrees, whichever segment is drawn.
        EXPECT_GE(end, 2880.f);
        // Each segment spans 30 degrees, and segment k needs a rotation of 15 - 30k modulo 360:
        // -15, or 345, for segment 1. Adding 3600, ten full turns, leaves the remainder unchanged,
        // and whole degrees of this size are exact in a float.
        EXPECT_FLOAT_EQ(std::fmod(end - (15.f - 30.f * k) + 3600.f, 360.f), 0.f) << "segment " << k;
    }
}

// Rewards stop growing at day 7, and days below 1 pay nothing.
TEST(DailyBonusRulesTest, RewardsAndStatesOfTheDays) {
    const int rewards[] = {0, 50, 100, 150, 200, 250, 400, 500, 500, 500};
    for (int day = 0; day <= 9; ++day) EXPECT_EQ(DailyBonusRules::rewardForDay(day), rewards[day]) << "day " << day;
    EXPECT_EQ(DailyBonusRules::rewardForDay(-4), 0);
    // A day before the streak has state 0, the streak's own day 1 and a later day 2, except that
    // day 8 with a streak of 3 gives 1.
    const struct {
        int day, streak, state;
    } cases[] = {{1, 1, 1}, {2, 1, 2}, {7, 1, 2}, {1, 3, 0}, {3, 3, 1}, {4, 3, 2},
                 {6, 9, 0}, {7, 9, 0}, {8, 3, 1}, {7, 7, 1}, {9, 12, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(DailyBonusRules::stateOfDay(c.day, c.streak), c.state) << "day " << c.day << " streak " << c.streak;
}

TEST(DailyBonusRulesTest, AVisitMovesTheStreakOnOncePerDayAndPaysEachDayOnce) {
    const struct {
        const char* today;
        const char* saved;
        int savedStreak;
        const char* claimed; // the day last paid
        // A saved date exactly one day earlier adds one, a gap or backward step restarts at 1, and
        // an unreadable today leaves the streak alone. INT_MAX stays put instead of overflowing.
        int streak;
        // True also when the streak restarts at 1, not just when it grows.
        bool advanced;
        // Paying needs both an advanced visit and a last paid day different from today. The paid
        // day is compared for equality, not order: 2026-12-20 still pays although 2026-12-23 was
        // paid.
        bool pays;
    } cases[] = {
        {"2026-12-23", "", 0, "", 1, true, true},                        // first visit ever
        {"2026-12-23", "2026-12-22", 3, "2026-12-22", 4, true, true},    // the next day
        {"2027-01-01", "2026-12-31", 6, "2026-12-31", 7, true, true},    // across a year
        {"2024-03-01", "2024-02-29", 8, "2024-02-29", 9, true, true},    // after a leap day
        {"2023-03-01", "2023-02-28", 2, "", 3, true, true},
        {"2026-12-23", "2026-12-21", 5, "2026-12-21", 1, true, true},    // a missed day resets the streak
        {"2026-12-23", "2025-12-22", 5, "2025-12-22", 1, true, true},
        {"2026-12-23", "2026-12-23", 5, "2026-12-23", 5, false, false},  // the same day again pays nothing
        {"2026-12-23", "2026-12-23", 5, "2026-12-22", 5, false, false},
        {"2026-12-20", "2026-12-23", 5, "2026-12-23", 1, true, true},    // a server date behind the saved one
        {"2027-01-04", "2099-01-01", 5, "2099-01-01", 1, true, true},    // a saved day in the future
        {"2026-12-22", "2026-12-23", 5, "2026-12-22", 1, true, false},   // back to a day already paid
        {"", "2026-12-22", 4, "", 4, false, false},                      // no date from the server
        {"2026-13-01", "2026-12-22", 4, "", 4, false, false},
        {"2026-02-29", "2026-02-28", 4, "", 4, false, false},
        {"2026-12-23x", "2026-12-22", 4, "", 4, false, false},
        {"2026-12-23", "22.12.2026", 4, "", 1, true, true},              // a damaged saved date: a first visit
        {"2026-12-23", "2026-12-22", 4, "23.12.2026", 5, true, true},    // a damaged claim date pays
        {"2026-12-23", "2026-12-22", 0, "", 1, true, true},              // a damaged streak starts again at 1
        {"2026-12-23", "2026-12-22", -7, "", 1, true, true},
        {"2026-12-23", "2026-12-22", INT_MAX, "", INT_MAX, true, true},
    };
    for (const auto& c : cases) {
        const DailyBonusRules::Visit visit = DailyBonusRules::visit(c.today, c.saved, c.savedStreak, c.claimed);
        const std::string what = std::string(c.today) + " after " + c.saved + ", paid " + c.claimed;
        EXPECT_EQ(visit.streak, c.streak) << what;
        EXPECT_EQ(visit.claimable, c.pays) << what;
        EXPECT_EQ(visit.advanced, c.advanced) << what;
    }
}

TEST(DailyBonusRulesTest, DatesAreReadOnlyInTheirOwnForm) {
    // Day 0 is a real date, so failure has to be an empty optional and not a zero.
    EXPECT_EQ(DailyBonusRules::dayNumber("1970-01-01"), 0);
    // 2000 is divisible by 400 and has a 29 February, giving two days; 2100 is not a leap year,
    // giving one.
    EXPECT_EQ(DailyBonusRules::dayNumber("2000-03-01").value() - DailyBonusRules::dayNumber("2000-02-28").value(), 2);
    EXPECT_EQ(DailyBonusRules::dayNumber("2100-03-01").value() - DailyBonusRules::dayNumber("2100-02-28").value(), 1);
    // Covers missing padding, signs, extra digits, surrounding spaces, other separators and days
    // or months that don't exist.
    for (const char* bad : {"", "2026", "2026-1-01", "2026-01-1", "-2026-01-01", "2026-00-10", "2026-04-31", "0-01-01",
                            "12345-01-01", "2026-01-01 ", " 2026-01-01", "2026/01/01"})
        EXPECT_FALSE(DailyBonusRules::dayNumber(bad).has_value()) << '"' << bad << '"';
}

TEST(CoinPurseTest, APaymentTheBalanceCannotCoverChangesNothing) {
    // Equal balance and price is enough. A negative balance can't pay even a price of 0, and a
    // negative price is refused, since subtracting -5 from 100 would hand out coins.
    const struct {
        int balance, price;
        bool paid;
        int after;
    } cases[] = {{500, 500, true, 0}, {499, 500, false, 499}, {1500, 1000, true, 500}, {0, 0, true, 0},
                 {-20, 0, false, -20}, {100, -5, false, 100}};
    for (const auto& c : cases) {
        VariableBank bank;
        bank.setCoins(c.balance);
        EXPECT_EQ(CoinPurse::spend(bank, c.price), c.paid) << c.balance << " for " << c.price;
        EXPECT_EQ(bank.getCoins(), c.after) << c.balance << " for " << c.price;
    }
    VariableBank bank;
    // Only 10 below the limit, so earning 50000 must stop at INT_MAX and not wrap to a negative
    // balance.
    bank.setCoins(INT_MAX - 10);
    CoinPurse::earn(bank, 50000);
    EXPECT_EQ(bank.getCoins(), INT_MAX);
    bank.setCoins(5);
    // A negative amount is ignored, so earning can't be used to take coins away.
    CoinPurse::earn(bank, -3);
    EXPECT_EQ(bank.getCoins(), 5);
}

}  // namespace
