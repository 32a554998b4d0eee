#pragma once
// The lucky wheel's rules, apart from its screen: the price of the next spin, the segment
// weights by the day's spin number, the weighted draw, the prize of each segment and the
// rotation at which a segment faces the pointer.
#include <array>

class VariableBank;

namespace SpinRules {

constexpr int kSegments = 12;
constexpr int kWeightTotal = 1200; // every weight column sums to this

// Price in coins of a spin when `spinTimes` spins were taken today: free, then 100, 200, 400,
// 800, then 1200 and 400 more for each further spin. A count below 0 (a damaged profile) is
// taken as 0; a price that would not fit an int is the largest int.
int spinCost(int spinTimes);

// Weights of segments 1 … 12 (index 0 … 11) for the day's spin number n (counted, so 1 for
// the first spin); n up to 2 uses the first column, n from 7 the last.
const std::array<int, kSegments>& weightsForSpin(int n);

// The segment (1 … 12) whose cumulative weight range [before, through) holds r; 10 when no
// range does (r outside [0, 1200)).
int segmentForDraw(float r, int n);

// Draws one value from the game's generator (CommonFunction::random(0, 1200)) and maps it.
int drawSegment(int n);

enum class PrizeKind { Nothing, Coins, Baida, Line, Bomb };

struct Prize {
    PrizeKind kind;
    int amount;
    const char* frame;      // prize picture in the sprite-frame cache, null for nothing
    const char* amountText; // shown under the picture, null for nothing
    const char* sound;
};

// The prize of segment 1 … 12; any other value is a losing segment.
const Prize& prizeOf(int segment);

inline bool isWinning(int segment) { return prizeOf(segment).kind != PrizeKind::Nothing; }

// Adds the segment's prize to the profile (coins saturate at the largest int). Does not save.
void payPrize(VariableBank& bank, int segment);

// The wheel's rotation in degrees at the end of a spin onto `segment`: eight full turns plus
// the segment's angle, 15 − 30 × segment modulo 360.
inline float finalRotation(int segment) { return 2880.f + 375.f - 30.f * static_cast<float>(segment); }

}  // namespace SpinRules
