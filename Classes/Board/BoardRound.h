#pragma once
// One round as its rules see it, without the engine: the board's cells and kinds, the launcher's
// two bubbles, the mode and the heights that bound a shot, and the round's counters. fire()
// plays the loaded bubble's shot to its end and returns what happened, in the rules' order;
// swap() changes the two launcher bubbles over. A copy is a round of its own, so the bot plans
// with copies of the round it is shown.
//
// A shot is played out at once, on the board as it is when it is fired, its flight frame by frame
// at the program's fixed step: bubbles a boss sends while it flies and rows coming in from above
// are the screen's.
#include <vector>

#include "Board/BoardPath.h"
#include "Board/BoardShot.h"

namespace board {

struct RoundEvent {
    enum Kind {
        Collected, // the shot flew through a coin at `cell` and collects it
        Popped,    // ... through an air bubble at `cell`
        Pierced,   // the piercing shot cleared the bubble at `cell`
        StruckRow, // the electric bubble at `cell` and the rest of its row (`cells`) left the board
        BossHit,   // the boss at `cell` took a hit
        BossGone,  // ... its last one: it leaves the board
        Blasted,   // the bomb blew up around `cell`, clearing `cells`
        Landed,    // the shot settled in `cell`
        Matched,   // its match removed `cells`
        NoMatch,   // it settled (or reached the ceiling) without a match
        Gone,      // it left the board without settling
        Dropped,   // `cells` lost their hold and fall
        Won,       // the stage board is empty
        Advanced,  // the shot count was reached: the board moves down one row
        Lost,      // the shot brought the lowest bubble to the danger line
    };
    Kind kind;
    Cell cell;
    std::vector<Cell> cells;
    int points = 0; // what the event adds to the score
};

struct RoundCounters {
    int shots = 0;             // shots fired
    int shotsSinceAdvance = 0; // shots ended since the board last moved down
    int score = 0;
    int combo = 0;             // matches in a row; -1 after a shot without one
    int coins = 0;             // coins collected
};

// What a shot meets on its way, as far as its outcome depends on it: the cells it flies on
// through (coins and air; all a piercing shot goes through), the bubble that ends its flight and
// what that does, and the cell it settles in (the ceiling rule applied; for a bomb that reached
// the ceiling, the centre of its blast). Neighbouring directions mostly share a plan.
struct ShotPlan {
    std::vector<Cell> cleared;
    Cell stopper;      // (-1, -1): nothing stopped it (the ceiling row, or lost at the top)
    bool acts = false; // the flight ends in `effect`; else the shot is simply gone
    ContactEffect effect = ContactEffect::Settle;
    Cell landing;

    bool operator==(const ShotPlan& o) const {
        return stopper == o.stopper && acts == o.acts && effect == o.effect && landing == o.landing && cleared == o.cleared;
    }
};

// How close the board's lowest bubble (its centre at `lowestY`) has come to the danger line: the
// round is lost once the bubble's bottom reaches the line; near it the line blinks, faster the
// closer the bubble is.
struct Danger {
    bool lost = false;
    int blinkStep = 0; // opacity step of the blinking line each frame; 0: it does not blink
};
Danger dangerAt(float lowestY);

// The share of a lost stage level that counts as done, in percent: the bubbles cleared of the
// level's total, at least 10 (also for a level whose total is not known).
int lostLevelPercent(int bubblesLeft, int levelBubbles);

// A boss on the board: the hits that destroy it and the hits it has taken.
struct Boss {
    Cell cell;
    int level = 1;
    int hits = 0;
};

class Round {
public:
    Board board{kBoardRows}; // bubbles with their current centres
    std::vector<Boss> bosses; // the board's bosses (one not listed takes hits for ever)
    BubbleKind current = BubbleKindNone;
    BubbleKind next = BubbleKindNone; // BubbleKindNone: nothing waits beside the launcher
    bool canSwap = false;             // the two launcher bubbles may change places now
    bool endless = false;
    float ceilingY = 0;     // y of row 0
    float shotCeilingY = 0; // highest y a shot reaches
    float visibleWidth = 640, visibleHeight = 960;
    int dangerRow = 12;     // board rows below this one come close to the danger line
    int shotsPerAdvance = 0; // shots between two advances of the board; 0: it never advances
    bool explainsFirstAdvance = false; // the first advance stops the round to be explained instead
    RoundCounters counters;

    // The loaded bubble and the waiting one change places; false (and nothing changes) when
    // they may not.
    bool swap();
    // Fires the loaded bubble at the launcher angle `aimAngle` (the waiting bubble moves up and
    // no new one waits) and plays the shot to its end. Nothing happens without a loaded bubble.
    std::vector<RoundEvent> fire(float aimAngle);

    // The parts of fire(), for a planner that shares paths and plans between many aims.
    // The path query of a shot of `kind` from the launcher at `aimAngle`.
    PathQuery shotQuery(float aimAngle, BubbleKind kind) const;
    // The plan of a shot of `kind` along `path`, the path computePath gives for `q`.
    ShotPlan plan(BubbleKind kind, const PathQuery& q, const ShotPath& path) const;
    // Plays the planned shot of `kind` (already fired) out on this round; `events` gets what
    // happened. `atRest` tells that every bubble hangs from the ceiling, which spares a fall
    // check that can find nothing.
    void play(BubbleKind kind, const ShotPlan& plan, std::vector<RoundEvent>& events, bool atRest = false);

    // The danger line as the board stands (no bubble: none).
    Danger danger() const;

private:
    // The end of a plan at the bubble that stops the shot with `effect` (`landing`: the path's
    // landing cell).
    static void stopAt(ShotPlan& plan, ContactEffect effect, const Contact& stopper, Cell landing);
    // The end of a plan at the ceiling row, reached at x.
    void settleAtCeiling(ShotPlan& plan, BubbleKind kind, float x) const;
    // The board moves down one row once the shots since the last advance reach the count; true
    // when it did.
    bool advanceOnCount(std::vector<RoundEvent>& events);
    // Drops the loose bubbles (an event when there are any) and counts their points.
    void dropLoose(std::vector<RoundEvent>& events);
    // The points of n removed bubbles and, with a combo running, the combo's.
    int removalPoints(int n) const;
};

} // namespace board
