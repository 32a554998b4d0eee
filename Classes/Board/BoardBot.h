#pragma once
// The autoplay bot's choice of a shot: a few hundred launcher directions, each with the loaded
// and (when it can swap) the waiting bubble, played out on copies of the round (its own path,
// contact, landing, match and fall rules), and scored by what the shot would clear and where it
// leaves the board. Engine-free like the round; the game side only reads the screen into a
// board::Round and turns the choice into touches.
#include "Board/BoardRound.h"

namespace board {

// What one shot would do.
struct ShotOutcome {
    int removed = 0;   // matched, blasted, cleared by an electric row or a piercing shot, a boss destroyed
    int dropped = 0;   // left hanging from nothing afterwards
    int coins = 0;     // coin bubbles collected on the way
    int lowestRow = -1; // lowest occupied row afterwards
    bool settled = false; // the shot stays on the board (no match)
    int friends = 0;   // same-colour neighbours of a shot that settled without a match
    int landingRow = -1;
    double value = 0;
};

struct BotChoice {
    bool swap = false;
    Point touch;   // where the finger aims (design units)
    float aimAngle = 0;    // the launcher angle the game computes from that touch
    ShotOutcome outcome;
};

// The outcome of a shot of `kind` at the launcher angle `aimAngle`, played out on a copy of the round.
ShotOutcome simulateShot(const Round& round, BubbleKind kind, float aimAngle);

// What a swap costs in a shot's value: the bot swaps only for a better shot.
constexpr double kSwapCost = 0.5;

// The touch points of the bot's `directions` launcher directions (an odd count, at least 3:
// straight up exactly in the middle), from the flattest aim at the left to the flattest at the right.
std::vector<Point> aimTouches(float visibleWidth, int directions = 241);

// The best of the `directions` aims of aimTouches (and the swap), deterministic for a given view:
// the first aim of the highest value, the loaded bubble before the waiting one. Directions that
// share a path share its work, and each distinct outcome is worked out once.
BotChoice chooseShot(const Round& round, int directions = 241);

} // namespace board
