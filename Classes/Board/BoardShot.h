#pragma once
// What a flying shot does: the effect of each board bubble it reaches (by the shot's kind and the
// bubble's, in the order the rules test the cases) and the match it makes once it has settled.
// The game screen animates these answers and the bot plays them out, so both follow one rule.
#include <vector>

#include "Board/BoardGrid.h"

namespace board {

enum class ContactEffect {
    StrikeRow,      // an electric bubble: it and its row leave, the shot is used up (a bomb blasts too)
    HitBoss,        // a boss takes a hit, the shot is used up
    Collect,        // a coin: collected, the shot flies on
    Pop,            // an air bubble: popped, the shot flies on
    Pierce,         // the piercing shot clears the bubble without score and flies on
    Blast,          // the bomb blows up around the bubble
    SettleWildcard, // the shot settles beside it and the wildcard's match follows
    Settle,         // the shot settles beside it and the match of its colour follows
};

// The effect of a shot of kind `shot` reaching a board bubble of kind `reached`.
ContactEffect contactEffect(BubbleKind shot, BubbleKind reached);
// True for the effects after which the shot flies on.
constexpr bool shotFliesOn(ContactEffect e) {
    return e == ContactEffect::Collect || e == ContactEffect::Pop || e == ContactEffect::Pierce;
}

// The shot's flight: it starts at kShotStartSpeed and gains kShotAcceleration each second up to
// kShotTopSpeed; a frame longer than kLongestShotFrame does not move it.
constexpr float kShotStartSpeed = 950, kShotAcceleration = 1000, kShotTopSpeed = 1300, kLongestShotFrame = 0.1f;
// A shot this far past the screen's sides (or past the top it can reach) is lost.
constexpr float kShotLostMargin = 100;
// The piercing shot, never reflected, is lost past these x.
constexpr float kPiercingLostLeftX = -100, kPiercingLostRightX = 740;

struct ShotMotion {
    Point pos;
    float angle = 0; // flight direction, radians from +x
    float speed = kShotStartSpeed;
    float vx = 0, vy = 0;
    int turns = 0; // walls bounced off
};

// One frame of flight; false (and no move) for a frame longer than kLongestShotFrame.
bool moveShot(ShotMotion& shot, float dt);
// A shot past a side wall is put back on it at the height where it crossed (along the
// launcher's slope, from `aimAngle`) and its direction mirrors; true when it bounced.
bool bounceOffWalls(ShotMotion& shot, float aimAngle);

// A match needs this many bubbles.
constexpr int kMatchSize = 3;

// The cells a settled shot at `landed` removes when a wildcard takes part (the shot is one, or it
// settled at one), in the order they leave: around the landed bubble, each neighbour's group of
// its own colour (of three or more); a wildcard neighbour of a coloured shot carries the shot's
// colour; a wildcard shot beside wildcards takes every colour next to them. Fewer than three
// cells is no match. `whirl`, when given, gets the point the removed bubbles spiral to: the
// landed wildcard's centre, else the first wildcard neighbour's, else (0, 0).
std::vector<Cell> wildcardMatch(const Board& board, Cell landed, Point* whirl = nullptr);

// The cells a settled shot at `landed` removes with the match of its own colour (wildcards
// join it); empty when fewer than three.
std::vector<Cell> colourMatch(const Board& board, Cell landed);

} // namespace board
