#include "Board/BoardBot.h"

#include <algorithm>
#include <cmath>

#include "Board/BoardGeneration.h"
#include "Board/BoardShot.h"

namespace board {
namespace {

void removeCells(Board& b, const std::vector<Cell>& cells, int& count) {
    for (const Cell& c : cells)
        if (b.occupied(c)) {
            b.clear(c);
            ++count;
        }
}

// Where a shot that meets nothing reaches the height y, bouncing off the side walls.
float xAtHeight(const PathQuery& q, float y) {
    if (isStraightUp(q.aimAngle)) return q.shotPos.x;
    float k = std::tan(q.shotAngle);
    float x0 = q.shotPos.x, y0 = q.shotPos.y;
    for (int bounce = 0; bounce < 64 && std::isfinite(k) && k != 0; ++bounce) {
        const float xw = k > 0 ? kRightWallX : kLeftWallX;
        const float yw = y0 + k * (xw - x0);
        if (yw >= y) return x0 + (y - y0) / k;
        x0 = xw;
        y0 = yw;
        k = -k;
    }
    return x0;
}

} // namespace

namespace {

// What a shot meets on its way, as far as its outcome depends on it: the cells it flies on
// through (coins and air; all a piercing shot goes through), the bubble that ends its flight
// and what that does, and the cell it settles in (the ceiling rule applied; for a bomb that
// reached the ceiling, the centre of its blast). Neighbouring directions mostly share a plan,
// so the bot works out each plan's outcome once.
struct ShotPlan {
    std::vector<Cell> cleared;
    Cell stopper;
    bool acts = false; // the flight ends in `effect` (else the shot is simply gone)
    ContactEffect effect = ContactEffect::Settle;
    Cell landing;

    bool operator==(const ShotPlan& o) const {
        return stopper == o.stopper && acts == o.acts && effect == o.effect && landing == o.landing && cleared == o.cleared;
    }
};

// The game's path query for a shot from the launcher at `aimAngle`.
PathQuery queryFor(const BotView& view, float aimAngle, bool piercing) {
    PathQuery q;
    q.shotPos = {view.visibleWidth / 2, kLauncherY};
    q.shotAngle = kPiF - aimAngle;
    q.aimAngle = aimAngle;
    q.piercing = piercing;
    q.endless = view.endless;
    q.ceilingY = view.ceilingY;
    q.shotCeilingY = view.shotCeilingY;
    q.visibleWidth = view.visibleWidth;
    return q;
}

// The plan of a shot of `kind` along `path`, the path computePath gives for `q`: its contacts
// taken in order with the round's own effects.
ShotPlan planShot(const BotView& view, BubbleKind kind, const PathQuery& q, const ShotPath& path) {
    ShotPlan plan;
    const Board& b = view.board;
    for (const Contact& c : path.contacts) {
        const ContactEffect e = contactEffect(kind, b.kind(c.cell));
        if (shotFliesOn(e)) {
            plan.cleared.push_back(c.cell);
            continue;
        }
        plan.stopper = c.cell;
        plan.effect = e;
        plan.acts = true;
        if (e == ContactEffect::Settle || e == ContactEffect::SettleWildcard) plan.landing = path.landing;
        return plan;
    }
    // Nothing stopped it: lost at the top (endless, or a piercing shot), else at the ceiling row
    // as the shot finds it, with what it cleared on the way gone.
    const KindRules& shot = kindRules(kind);
    if (view.endless || shot.pierces()) return plan;
    const bool clearsRow0 = std::any_of(plan.cleared.begin(), plan.cleared.end(), [](Cell c) { return c.row == 0; });
    Board cleared = clearsRow0 ? b : Board(0);
    if (clearsRow0)
        for (const Cell& c : plan.cleared) cleared.clear(c);
    const Board& top = clearsRow0 ? cleared : b;
    const int c = ceilingColumn(top, xAtHeight(q, view.ceilingY));
    plan.acts = true;
    plan.effect = shot.blasts() ? ContactEffect::Blast : shot.wildcard ? ContactEffect::SettleWildcard : ContactEffect::Settle;
    plan.landing = shot.blasts() || !top.occupied(0, c) ? Cell{0, c} : Cell();
    return plan;
}

// `boardHangs`: every bubble of the view's board hangs from the ceiling (the game at rest).
// `b` is the board to play the shot out on; it is set to the view's board first.
ShotOutcome outcomeOf(const BotView& view, BubbleKind kind, const ShotPlan& plan, bool boardHangs, Board& b) {
    ShotOutcome out;
    bool touchesBoard = false; // the settled shot has a neighbour
    b = view.board;
    for (const Cell& c : plan.cleared) {
        const BubbleKind k = b.kind(c);
        if (kindRules(k).letsShotPass()) out.coins += kindRules(k).reached == ShotMeets::Collects;
        else ++out.removed;
        b.clear(c);
    }
    const Cell stopper = plan.stopper;
    if (plan.acts) switch (plan.effect) {
    case ContactEffect::StrikeRow: {
        std::vector<Cell> row;
        for (int c = 0; c < columnsInRow(stopper.row); ++c) row.push_back({stopper.row, c});
        removeCells(b, row, out.removed);
        if (kindRules(kind).blasts()) removeCells(b, blastArea(b.rows(), stopper), out.removed);
        break;
    }
    case ContactEffect::HitBoss: break; // a hit; the boss leaves only when its hits reach its level
    case ContactEffect::Blast:
        removeCells(b, blastArea(b.rows(), stopper.valid() ? stopper : plan.landing), out.removed);
        break;
    case ContactEffect::Settle:
    case ContactEffect::SettleWildcard: {
        const Cell landing = plan.landing;
        // A coin or air bubble still in the landing cell is cleared as the shot settles.
        if (kindRules(b.kind(landing)).letsShotPass()) {
            out.coins += kindRules(b.kind(landing)).reached == ShotMeets::Collects;
            b.clear(landing);
        }
        if (!landing.valid() || b.occupied(landing)) break;
        b.place(landing, kind, view.ceilingY);
        out.landingRow = landing.row;
        const std::vector<Cell> group =
            plan.effect == ContactEffect::SettleWildcard ? wildcardMatch(b, landing) : colourMatch(b, landing);
        if (!group.empty()) {
            removeCells(b, group, out.removed);
        } else {
            out.settled = true;
            for (const Cell& n : neighbours(b, landing)) {
                out.friends += b.kind(n) == kind;
                touchesBoard = true;
            }
        }
        break;
    }
    case ContactEffect::Collect:
    case ContactEffect::Pop:
    case ContactEffect::Pierce: break; // the shot flies on: never the end of a plan
    }
    // On a board at rest, a shot that removes nothing and settles in the ceiling row or beside a
    // bubble loosens nothing; the fall check is needed only otherwise.
    const bool loosensNothing = boardHangs && out.removed == 0 && plan.cleared.empty() &&
                                (out.landingRow <= 0 || touchesBoard);
    if (!loosensNothing) {
        const std::vector<Cell> loose = looseCells(b);
        out.dropped = static_cast<int>(loose.size());
        for (const Cell& c : loose) b.clear(c);
    }
    for (int r = b.rows() - 1; r >= 0 && out.lowestRow < 0; --r)
        for (int c = 0; c < kColumns; ++c)
            if (b.occupied(r, c)) {
                out.lowestRow = r;
                break;
            }

    double v = out.removed * 10.0 + out.dropped * 14.0 + out.coins * 2.0;
    if (out.settled) {
        v += out.friends * 3.0 - out.landingRow * 0.2;
        if (out.landingRow >= view.dangerRow - 1) v -= 20.0 * (out.landingRow - view.dangerRow + 2);
    }
    if (out.lowestRow < 0 && !view.endless) v += 1000; // the board is cleared
    out.value = v;
    return out;
}

// The outcomes already worked out for one bubble kind in one decision, by plan.
class OutcomeMemo {
public:
    explicit OutcomeMemo(bool boardHangs) : boardHangs_(boardHangs) {}

    const ShotOutcome& outcome(const BotView& view, BubbleKind kind, ShotPlan&& plan) {
        for (const Entry& e : entries_)
            if (e.plan == plan) return e.outcome;
        entries_.push_back({std::move(plan), {}});
        entries_.back().outcome = outcomeOf(view, kind, entries_.back().plan, boardHangs_, scratch_);
        return entries_.back().outcome;
    }

private:
    struct Entry {
        ShotPlan plan;
        ShotOutcome outcome;
    };
    bool boardHangs_;
    std::vector<Entry> entries_;
    Board scratch_{0}; // reused by every outcome, so that its cells are allocated once
};

} // namespace

ShotOutcome simulateShot(const BotView& view, BubbleKind kind, float aimAngle, Board* after) {
    const PathQuery q = queryFor(view, aimAngle, kindRules(kind).pierces());
    Board scratch(0);
    return outcomeOf(view, kind, planShot(view, kind, q, computePath(view.board, q)), looseCells(view.board).empty(),
                     after ? *after : scratch);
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

BotChoice chooseShot(const BotView& view, int directions) {
    struct Direction {
        Point touch;
        float angle = 0;
        PathQuery query;
        ShotPath path; // the path of a shot that does not pierce; shared by both bubbles
        bool known = false;
    };
    std::vector<Direction> aims;
    for (const Point& touch : aimTouches(view.visibleWidth, directions)) {
        Direction d;
        d.touch = touch;
        d.angle = aimAngleForTouch(touch, view.visibleWidth);
        d.query = queryFor(view, d.angle, false);
        aims.push_back(std::move(d));
    }

    // Every direction walks the same board: gather it once (visibility does not depend on piercing).
    const PathBoard gathered(view.board, aims.front().query);
    const bool boardHangs = looseCells(view.board).empty();
    BotChoice best;
    bool any = false;
    for (int s = 0; s < 2; ++s) {
        const bool swap = s == 1;
        if (swap && (!view.canSwap || view.next == BubbleKindNone || view.next == view.current)) continue;
        const BubbleKind kind = swap ? view.next : view.current;
        OutcomeMemo memo(boardHangs);
        for (Direction& d : aims) {
            ShotPlan plan;
            if (kindRules(kind).pierces()) {
                const PathQuery q = queryFor(view, d.angle, true);
                plan = planShot(view, kind, q, computePath(gathered, q));
            } else {
                if (!d.known) {
                    d.path = computePath(gathered, d.query);
                    d.known = true;
                }
                plan = planShot(view, kind, d.query, d.path);
            }
            ShotOutcome o = memo.outcome(view, kind, std::move(plan));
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
