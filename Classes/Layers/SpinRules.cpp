/*
 * Holds the wheel's arithmetic and constant tables and keeps no state between calls. drawSegment()
 * gets a random number and segmentForDraw() maps it through the weight column of that spin number.
 * The resulting segment is the only link to the prize: prizeOf() looks it up for display and
 * payPrize() for the profile, so both agree.
 */
#include "Layers/SpinRules.h"

#include <climits>
#include <cstdint>

#include "Common/CommonFunction.h"
#include "Common/VariableBank.h"
#include "Layers/CoinPurse.h"

namespace SpinRules {
namespace {

using Column = std::array<int, kSegments>;

// Columns for spin numbers 1 … 6 (pairs are equal) and the fixed column for 7 and later.
const std::array<Column, 7>& weightColumns() {
    // Each column must keep the sum 1200, or the draw no longer covers the ranges exactly. The
    // weights are shares of that sum: segment 7 rises from 15, or 1.25%, to 40, about 3.3%, from
    // the seventh spin on.
    static const Column early = {135, 130, 70, 100, 140, 130, 15, 50, 60, 130, 120, 120};
    static const Column middle = {135, 110, 90, 100, 130, 110, 25, 60, 70, 110, 130, 130};
    static const Column late = {125, 120, 90, 110, 120, 110, 30, 70, 80, 110, 115, 120};
    static const Column last = {110, 110, 95, 105, 120, 105, 40, 80, 90, 115, 120, 110};
    static const std::array<Column, 7> columns = {early, early, middle, middle, late, late, last};
    return columns;
}

// The row index is the segment number, so moving a row changes what the wheel pays at that angle.
// Row 0 catches invalid numbers.
const std::array<Prize, kSegments + 1>& prizes() {
    static const std::array<Prize, kSegments + 1> table = {{
        {PrizeKind::Nothing, 0, nullptr, nullptr, "spinlose"},  // any segment outside 1 … 12
        {PrizeKind::Baida, 1, "bubbles_baida.png", "x1", "spinwin1"},
        {PrizeKind::Nothing, 0, nullptr, nullptr, "spinlose"},
        {PrizeKind::Coins, 3000, "coinSpin2.png", "x3000", "spinwin2"},
        {PrizeKind::Baida, 3, "bubbles_baida.png", "x3", "spinwin1"},
        {PrizeKind::Line, 1, "line.png", "x1", "spinwin1"},
        {PrizeKind::Nothing, 0, nullptr, nullptr, "spinlose"},
        {PrizeKind::Coins, 50000, "coinSpin3.png", "x50000", "spinwin2"},
        {PrizeKind::Bomb, 5, "bubbles_bomb0.png", "x5", "spinwin2"},
        {PrizeKind::Line, 8, "line.png", "x8", "spinwin2"},
        {PrizeKind::Nothing, 0, nullptr, nullptr, "spinlose"},
        {PrizeKind::Coins, 100, "coinSpin1.png", "x100", "spinwin1"},
        {PrizeKind::Bomb, 1, "bubbles_bomb0.png", "x1", "spinwin1"},
    }};
    return table;
}

}  // namespace

int spinCost(int spinTimes) {
    if (spinTimes <= 0) return 0;
    // The shift doubles the price: after 3 spins it is 100 << 2 = 400.
    if (spinTimes <= 4) return 100 << (spinTimes - 1);
    // Five spins give 2000 - 800 = 1200. The 64-bit product keeps a huge count from overflowing
    // before the limit is applied.
    const std::int64_t price = 400 * static_cast<std::int64_t>(spinTimes) - 800;
    return price > INT_MAX ? INT_MAX : static_cast<int>(price);
}

const std::array<int, kSegments>& weightsForSpin(int n) {
    const auto& columns = weightColumns();
    if (n < 1) n = 1;
    if (n > 7) n = 7;
    return columns[static_cast<std::size_t>(n - 1)];
}

int segmentForDraw(float r, int n) {
    const auto& weights = weightsForSpin(n);
    // For spin 1 and r = 300 the running sums are 135, 265 and 335, so segment 3 is returned. A
    // value equal to a sum, such as 135, belongs to the next segment.
    float before = 0;
    for (int k = 1; k <= kSegments; ++k) {
        const float through = before + static_cast<float>(weights[static_cast<std::size_t>(k - 1)]);
        if (r >= before && r < through) return k;
        before = through;
    }
    // An r of exactly 1200 lies past the last range and ends here, on a losing segment.
    return 10;
}

int drawSegment(int n) {
    const float r = static_cast<float>(CommonFunction::random(0, kWeightTotal));
    return segmentForDraw(r, n);
}

const Prize& prizeOf(int segment) {
    const auto& table = prizes();
    if (segment < 1 || segment > kSegments) return table[0];
    return table[static_cast<std::size_t>(segment)];
}

void payPrize(VariableBank& bank, int segment) {
    const Prize& prize = prizeOf(segment);
    switch (prize.kind) {
    case PrizeKind::Coins: CoinPurse::earn(bank, prize.amount); break;
    case PrizeKind::Baida: bank.addBaidaNum(prize.amount); break;
    case PrizeKind::Line: bank.addLineNum(prize.amount); break;
    case PrizeKind::Bomb: bank.addBombNum(prize.amount); break;
    case PrizeKind::Nothing: break;
    }
}

}  // namespace SpinRules
