/*
 * Finds the best shot by trying a fan of aims on a copy of the board and scoring what each would
 * do. chooseShot turns every direction into a touch point, aimAngleForTouch turns the touch into
 * an aim angle, and simulateShot follows the path from computePath, applies removals, landing and
 * drops in that order and fills a ShotOutcome. The view's own board stays unchanged, so one trial
 * cannot influence the next. The highest value wins.
 */
#include "Game/BoardBot.h"

#include <algorithm>
#include <cmath>

#include "Game/BoardGeneration.h"

namespace board {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kLauncherY = 146;
// Touches are raised to at least this height, 80 above the launcher, which limits how flat an aim
// can be.
constexpr float kLowestTouchY = 226;

bool excludedFromWildcard(BubbleKind k) {
    return k == BubbleKindElectric || k == BubbleKindWood || k == BubbleKindCoin || k == BubbleKindAir;
}

// Counts only cells still occupied, so overlapping lists, such as a row and the blast around a
// bubble in it, count each bubble once.
void removeCells(Board& b, const std::vector<Cell>& cells, int& count) {
    for (const Cell& c : cells)
        if (b.occupied(c)) {
            b.clear(c);
            ++count;
        }
}

// The group a settled shot at `cell` removes (its own colour, or every colour a wildcard joins).
std::vector<Cell> matchAt(const Board& b, Cell cell) {
    const BubbleKind k = b.kind(cell);
    if (k != BubbleKindBaida) {
        std::vector<Cell> g = sameKindGroup(b, cell);
        // A wildcard next to the shot carries the shot's colour on; the plain search covers it.
        return g.size() >= 3 ? g : std::vector<Cell>();
    }
    // Each neighbouring colour must reach three cells on its own: a red group of four and a blue
    // group of two remove only the four. Two neighbours of one colour return the same group, so a
    // cell already listed is not added again.
    std::vector<Cell> all;
    for (const Cell& n : neighbours(b, cell)) {
        const BubbleKind nk = b.kind(n);
        if (excludedFromWildcard(nk) || nk == BubbleKindBaida) continue;
        const std::vector<Cell> g = sameKindGroup(b, cell, nk);
        if (g.size() < 3) continue;
        for (const Cell& c : g)
            if (std::find(all.begin(), all.end(), c) == all.end()) all.push_back(c);
    }
    return all;
}

// Where a shot that meets nothing reaches the height y, bouncing off the side walls.
float xAtHeight(const PathQuery& q, float y) {
    if (isStraightUp(q.aimAngle)) return q.shotPos.x;
    float k = std::tan(q.shotAngle);
    float x0 = q.shotPos.x, y0 = q.shotPos.y;
    // Follows the line to the next side wall; if that wall is met below y, the slope flips and the
    // walk goes on from there. With slope 2 from (320, 146) and no wall in between, height 346 is
    // reached at x = 320 + 200 / 2 = 420.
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

// A touch straight above gives acos(0), a quarter turn; one to the right makes dx negative and the
// angle larger. The touch must not lie on the launcher itself, where the length is 0.
float aimAngleForTouch(engine::Point at, float visibleWidth) {
    const float dx = visibleWidth / 2 - at.x, dy = kLauncherY - at.y;
    return std::acos(dx / std::sqrt(dx * dx + dy * dy));
}

ShotOutcome simulateShot(const BotView& view, BubbleKind kind, float aimAngle) {
    ShotOutcome out;
    Board b = view.board;
    PathQuery q;
    q.shotPos = {view.visibleWidth / 2, kLauncherY};
    // The aim angle grows to the right while the path's slope needs the usual counter-clockwise
    // angle, hence the mirror: an aim of 120 degrees becomes a shot at 60.
    q.shotAngle = kPi - aimAngle;
    q.aimAngle = aimAngle;
    q.piercing = kind == BubbleKindInvincible;
    q.endless = view.endless;
    q.ceilingY = view.ceilingY;
    q.shotCeilingY = view.shotCeilingY;
    q.visibleWidth = view.visibleWidth;
    const ShotPath path = computePath(b, q);

    // Coins and air on the way are cleared; a piercing shot clears all it meets up to the first
    // electric bubble or boss.
    Cell stopper;
    for (const Contact& c : path.contacts) {
        const BubbleKind k = b.kind(c.cell);
        if (k == BubbleKindElectric || k == BubbleKindBoss1 || k == BubbleKindBoss2) {
            stopper = c.cell;
            break;
        }
        if (isPassThroughKind(k)) {
            out.coins += k == BubbleKindCoin;
            b.clear(c.cell);
            continue;
        }
        if (q.piercing) {
            b.clear(c.cell);
            ++out.removed;
            continue;
        }
        stopper = c.cell;
        break;
    }
    const BubbleKind hit = b.kind(stopper);
    if (hit == BubbleKindElectric) {
        std::vector<Cell> row;
        for (int c = 0; c < columnsInRow(stopper.row); ++c) row.push_back({stopper.row, c});
        removeCells(b, row, out.removed);
        if (kind == BubbleKindBomb) removeCells(b, blastArea(b.rows(), stopper), out.removed);
    } else if (hit == BubbleKindBoss1 || hit == BubbleKindBoss2) {
        out.removed += 0; // a hit; the boss leaves only when its hits reach its level
    } else if (kind == BubbleKindBomb && stopper.valid()) {
        removeCells(b, blastArea(b.rows(), stopper), out.removed);
    } else if (!q.piercing) {
        Cell landing = path.landing;
        // Without a stopper a stage shot sticks to the ceiling, in the column nearest to where it
        // arrives. In endless mode there is no such landing.
        if (!stopper.valid() && !view.endless) {
            const int c = ceilingColumn(b, xAtHeight(q, view.ceilingY));
            landing = b.occupied(0, c) ? Cell() : Cell{0, c};
        }
        // The landing may be the cell of a coin or air bubble the shot passed; the loop above has
        // already cleared it, so it counts as free here.
        if (landing.valid() && !b.occupied(landing)) {
            b.place(landing, kind, view.ceilingY);
            out.landingRow = landing.row;
            const std::vector<Cell> group = matchAt(b, landing);
            if (!group.empty()) {
                removeCells(b, group, out.removed);
            } else {
                out.settled = true;
                for (const Cell& n : neighbours(b, landing)) out.friends += b.kind(n) == kind;
            }
        }
    }
    // Must come after all removals and the landing, since those decide which bubbles are still
    // held up.
    const std::vector<Cell> loose = looseCells(b);
    out.dropped = static_cast<int>(loose.size());
    for (const Cell& c : loose) b.clear(c);
    for (int r = b.rows() - 1; r >= 0 && out.lowestRow < 0; --r)
        for (int c = 0; c < kColumns; ++c)
            if (b.occupied(r, c)) {
                out.lowestRow = r;
                break;
            }

    // Three removed and two dropped bubbles give 30 + 28 = 58, so dropping a bubble is worth more
    // than matching it.
    double v = out.removed * 10.0 + out.dropped * 14.0 + out.coins * 2.0;
    if (out.settled) {
        v += out.friends * 3.0 - out.landingRow * 0.2;
        // The penalty starts one row before the danger row and grows by 20 a row: with dangerRow
        // 10, landing in row 9 costs 20 and in row 10 costs 40.
        if (out.landingRow >= view.dangerRow - 1) v -= 20.0 * (out.landingRow - view.dangerRow + 2);
    }
    if (out.lowestRow < 0 && !view.endless) v += 1000; // the board is cleared
    out.value = v;
    return out;
}

BotChoice chooseShot(const BotView& view, int directions) {
    BotChoice best;
    bool any = false;
    const float w = view.visibleWidth;
    const float lowest = std::atan2(kLowestTouchY - kLauncherY, w / 2) + 0.002f; // the flattest aim a touch gives
    // 40 directions become 41, and index 20 is then the middle one.
    const int n = std::max(directions, 3) | 1; // odd, so that straight up is one of them
    for (int s = 0; s < 2; ++s) {
        const bool swap = s == 1;
        if (swap && (!view.canSwap || view.next == BubbleKindNone || view.next == view.current)) continue;
        const BubbleKind kind = swap ? view.next : view.current;
        for (int i = 0; i < n; ++i) {
            const float phi = lowest + (kPi - 2 * lowest) * static_cast<float>(i) / static_cast<float>(n - 1);
            engine::Point touch;
            if (i == n / 2) {
                touch = {w / 2, 446}; // exactly straight up
            } else {
                // The touch lies at least 300 from the launcher and high enough to clear the
                // lowest touch height, but not beyond the screen's side. At width 640 the flattest
                // aim gets a reach of about 330, which puts it just above 226.
                const float reach = std::min(std::max(300.0f, 81.0f / std::sin(phi)), (w / 2) / std::fabs(std::cos(phi)));
                touch = {w / 2 + reach * std::cos(phi), kLauncherY + reach * std::sin(phi)};
            }
            touch.y = std::max(touch.y, kLowestTouchY);
            // The angle is taken from the final touch, not from phi, so the trial matches what
            // that touch produces.
            const float angle = aimAngleForTouch(touch, w);
            ShotOutcome o = simulateShot(view, kind, angle);
            if (swap) o.value -= 0.5; // a swap costs time; take it only for a better shot
            // A tie keeps the earlier choice, so the loaded bubble is preferred to the swapped
            // one.
            if (!any || o.value > best.outcome.value) {
                best = {swap, touch, angle, o};
                any = true;
            }
        }
    }
    return best;
}

} // namespace board
