#pragma once
// The autoplay bot's choice of a shot: a few hundred launcher directions, each with the loaded
// and (when it can swap) the waiting bubble, played out with the board model's own path, contact,
// landing, group and fall rules, and scored by what the shot would clear and where it leaves the
// board. Engine-free like the rest of the model; the game side only reads the screen into a
// BotView and turns the choice into touches.
#include "Board/BoardPath.h"

namespace board {

struct BotView {
    Board board{kBoardRows};     // bubbles with their current centres
    BubbleKind current = BubbleKindNone;
    BubbleKind next = BubbleKindNone; // BubbleKindNone: nothing to swap with
    bool canSwap = false;
    bool endless = false;
    float ceilingY = 0;          // popStarPosY
    float shotCeilingY = 0;
    float visibleWidth = 640;
    int dangerRow = 12;          // board rows below this one come close to the danger line
};

// What one shot would do.
struct ShotOutcome {
    int removed = 0;   // matched, blasted or cleared by an electric row or a piercing shot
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

// The outcome of a shot of `kind` at the launcher angle `aimAngle`; `after`, when given, gets
// the board the shot leaves.
ShotOutcome simulateShot(const BotView& view, BubbleKind kind, float aimAngle, Board* after = nullptr);

// What a swap costs in a shot's value: the bot swaps only for a better shot.
constexpr double kSwapCost = 0.5;

// The touch points of the bot's `directions` launcher directions (an odd count, at least 3:
// straight up exactly in the middle), from the flattest aim at the left to the flattest at the right.
std::vector<Point> aimTouches(float visibleWidth, int directions = 241);

// The best of the `directions` aims of aimTouches (and the swap), deterministic for a given view:
// the first aim of the highest value, the loaded bubble before the waiting one. Directions that
// share a path share its work, and each distinct outcome is worked out once.
BotChoice chooseShot(const BotView& view, int directions = 241);

} // namespace board
