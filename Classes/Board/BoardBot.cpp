#include "Board/BoardBot.h"

#include <algorithm>
#include <cmath>

namespace board {
namespace {

// What the round says a planned shot does, in the bot's terms and with the bot's value.
// `scratch`, a copy of `round`, is the round the shot is played out on; `events` gets its events.
ShotOutcome outcomeOf(const Round& round, BubbleKind kind, const ShotPlan& plan, bool atRest, Round& scratch,
                      std::vector<RoundEvent>& events) {
    ShotOutcome out;
    Cell landing;
    bool matched = false;
    scratch.play(kind, plan, events, atRest);
    for (const RoundEvent& e : events) {
        switch (e.kind) {
        case RoundEvent::Collected: ++out.coins; break;
        case RoundEvent::Pierced:
        case RoundEvent::BossGone: ++out.removed; break;
        case RoundEvent::StruckRow: out.removed += 1 + static_cast<int>(e.cells.size()); break;
        case RoundEvent::Blasted:
        case RoundEvent::Matched:
            out.removed += static_cast<int>(e.cells.size());
            matched = matched || e.kind == RoundEvent::Matched;
            break;
        case RoundEvent::Dropped: out.dropped += static_cast<int>(e.cells.size()); break;
        case RoundEvent::Landed: landing = e.cell; break;
        default: break;
        }
    }
    const Board& b = scratch.board;
    if (landing.valid()) {
        out.landingRow = landing.row;
        out.settled = !matched;
        if (out.settled)
            for (const Cell& n : neighbours(b, landing)) out.friends += b.kind(n) == kind;
    }
    out.lowestRow = b.lowestOccupiedRow();

    double v = out.removed * 10.0 + out.dropped * 14.0 + out.coins * 2.0;
    if (out.settled) {
        v += out.friends * 3.0 - out.landingRow * 0.2;
        if (out.landingRow >= round.dangerRow - 1) v -= 20.0 * (out.landingRow - round.dangerRow + 2);
    }
    if (out.lowestRow < 0 && !round.endless) v += 1000; // the board is cleared
    out.value = v;
    return out;
}

// The outcomes already worked out for one bubble kind in one decision, by plan.
class OutcomeMemo {
public:
    explicit OutcomeMemo(bool atRest) : atRest_(atRest) {}

    const ShotOutcome& outcome(const Round& round, BubbleKind kind, ShotPlan&& plan) {
        for (const Entry& e : entries_)
            if (e.plan == plan) return e.outcome;
        entries_.push_back({std::move(plan), {}});
        scratch_ = round;
        entries_.back().outcome = outcomeOf(round, kind, entries_.back().plan, atRest_, scratch_, events_);
        return entries_.back().outcome;
    }

private:
    struct Entry {
        ShotPlan plan;
        ShotOutcome outcome;
    };
    bool atRest_;
    std::vector<Entry> entries_;
    // Reused by every outcome, so that their storage is allocated once.
    Round scratch_;
    std::vector<RoundEvent> events_;
};

} // namespace

ShotOutcome simulateShot(const Round& round, BubbleKind kind, float aimAngle) {
    const PathQuery q = round.shotQuery(aimAngle, kind);
    Round scratch = round;
    std::vector<RoundEvent> events;
    return outcomeOf(round, kind, round.plan(kind, q, computePath(round.board, q)), looseCells(round.board).empty(), scratch,
                     events);
}

std::vector<Point> aimTouches(float w, int directions) {
    const float lowest = std::atan2(kLowestAimY - kLauncherY, w / 2) + 0.002f; // the flattest aim a touch gives
    const int n = std::max(directions, 3) | 1; // odd, so that straight up is one of them
    std::vector<Point> touches(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float phi = lowest + (kPiF - 2 * lowest) * static_cast<float>(i) / static_cast<float>(n - 1);
        Point& touch = touches[static_cast<std::size_t>(i)];
        if (i == n / 2) {
            touch = {w / 2, 446}; // exactly straight up
        } else {
            const float reach = std::min(std::max(300.0f, 81.0f / std::sin(phi)), (w / 2) / std::fabs(std::cos(phi)));
            touch = {w / 2 + reach * std::cos(phi), kLauncherY + reach * std::sin(phi)};
        }
        touch.y = std::max(touch.y, kLowestAimY);
    }
    return touches;
}

BotChoice chooseShot(const Round& round, int directions) {
    struct Direction {
        Point touch;
        float angle = 0;
        PathQuery query;
        ShotPath path; // the path of a shot that does not pierce; shared by both bubbles
        bool known = false;
    };
    std::vector<Direction> aims;
    for (const Point& touch : aimTouches(round.visibleWidth, directions)) {
        Direction d;
        d.touch = touch;
        d.angle = aimAngleForTouch(touch, round.visibleWidth);
        d.query = round.shotQuery(d.angle, BubbleKindNone);
        aims.push_back(std::move(d));
    }

    // Every direction walks the same board: gather it once (visibility does not depend on piercing).
    const PathBoard gathered(round.board, aims.front().query);
    const bool atRest = looseCells(round.board).empty();
    BotChoice best;
    bool any = false;
    for (int s = 0; s < 2; ++s) {
        const bool swap = s == 1;
        if (swap && (!round.canSwap || round.next == BubbleKindNone || round.next == round.current)) continue;
        const BubbleKind kind = swap ? round.next : round.current;
        OutcomeMemo memo(atRest);
        for (Direction& d : aims) {
            ShotPlan plan;
            if (kindRules(kind).pierces()) {
                const PathQuery q = round.shotQuery(d.angle, kind);
                plan = round.plan(kind, q, computePath(gathered, q));
            } else {
                if (!d.known) {
                    d.path = computePath(gathered, d.query);
                    d.known = true;
                }
                plan = round.plan(kind, d.query, d.path);
            }
            ShotOutcome o = memo.outcome(round, kind, std::move(plan));
            if (swap) o.value -= kSwapCost;
            if (!any || o.value > best.outcome.value) {
                best = {swap, d.touch, d.angle, o};
                any = true;
            }
        }
    }
    return best;
}

} // namespace board
