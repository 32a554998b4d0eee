#include "Board/BoardRound.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Board/GetScore.h"

namespace board {
namespace {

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

// Clears the occupied cells of `cells` and lists them.
std::vector<Cell> clearCells(Board& b, const std::vector<Cell>& cells) {
    std::vector<Cell> cleared;
    for (const Cell& c : cells)
        if (b.occupied(c)) {
            b.clear(c);
            cleared.push_back(c);
        }
    return cleared;
}

} // namespace

bool Round::swap() {
    if (!canSwap || next == BubbleKindNone || kindRules(current).propShot) return false;
    std::swap(current, next);
    return true;
}

std::vector<RoundEvent> Round::fire(float aimAngle) {
    if (current == BubbleKindNone) return {};
    const BubbleKind kind = current;
    current = next;
    next = BubbleKindNone;
    ++counters.shots;
    counters.score = std::max(0, counters.score - 100);
    const PathQuery q = shotQuery(aimAngle, kind);
    std::vector<RoundEvent> events;
    play(kind, plan(kind, q, computePath(board, q)), events);
    return events;
}

PathQuery Round::shotQuery(float aimAngle, BubbleKind kind) const {
    PathQuery q;
    q.shotPos = {visibleWidth / 2, kLauncherY};
    q.shotAngle = kPiF - aimAngle;
    q.aimAngle = aimAngle;
    q.piercing = kindRules(kind).pierces();
    q.endless = endless;
    q.ceilingY = ceilingY;
    q.shotCeilingY = shotCeilingY;
    q.visibleWidth = visibleWidth;
    return q;
}

ShotPlan Round::plan(BubbleKind kind, const PathQuery& q, const ShotPath& path) const {
    ShotPlan p;
    for (const Contact& c : path.contacts) {
        const ContactEffect e = contactEffect(kind, board.kind(c.cell));
        if (shotFliesOn(e)) {
            p.cleared.push_back(c.cell);
            continue;
        }
        p.stopper = c.cell;
        p.effect = e;
        p.acts = true;
        if (e == ContactEffect::Settle || e == ContactEffect::SettleWildcard) p.landing = path.landing;
        return p;
    }
    // Nothing stopped it: lost at the top (endless, or a piercing shot), else at the ceiling row
    // as the shot finds it, with what it cleared on the way gone.
    const KindRules& shot = kindRules(kind);
    if (endless || shot.pierces()) return p;
    const bool clearsRow0 = std::any_of(p.cleared.begin(), p.cleared.end(), [](Cell c) { return c.row == 0; });
    Board cleared = clearsRow0 ? board : Board(0);
    if (clearsRow0)
        for (const Cell& c : p.cleared) cleared.clear(c);
    const Board& top = clearsRow0 ? cleared : board;
    const int c = ceilingColumn(top, xAtHeight(q, ceilingY));
    p.acts = true;
    p.effect = shot.blasts() ? ContactEffect::Blast : shot.wildcard ? ContactEffect::SettleWildcard : ContactEffect::Settle;
    p.landing = shot.blasts() || !top.occupied(0, c) ? Cell{0, c} : Cell();
    return p;
}

int Round::removalPoints(int n) const {
    if (n < 1) return 0;
    return GetScore::GetShootScore(n) + (counters.combo > 0 ? GetScore::GetComboScore(counters.combo) : 0);
}

void Round::dropLoose(std::vector<RoundEvent>& events) {
    std::vector<Cell> loose = looseCells(board);
    if (loose.empty()) return;
    for (const Cell& c : loose) board.clear(c);
    const int points = GetScore::GetFallScore(static_cast<int>(loose.size()));
    counters.score += points;
    events.push_back({RoundEvent::Dropped, {}, std::move(loose), points});
}

void Round::play(BubbleKind kind, const ShotPlan& p, std::vector<RoundEvent>& events, bool atRest) {
    events.clear();
    bool fallCheck = true;  // the rules look for loose bubbles once the shot has ended
    bool removed = false;   // a bubble left the board
    for (const Cell& c : p.cleared) {
        const ShotMeets meets = kindRules(board.kind(c)).reached;
        const RoundEvent::Kind k = meets == ShotMeets::Collects ? RoundEvent::Collected
                                   : meets == ShotMeets::Pops   ? RoundEvent::Popped
                                                                : RoundEvent::Pierced;
        counters.coins += k == RoundEvent::Collected;
        board.clear(c);
        events.push_back({k, c, {}, 0});
        removed = true;
    }
    // The last coin or air bubble of a flight that nothing stops lets go of what it held.
    if (!p.stopper.valid() && !p.cleared.empty() && events.back().kind != RoundEvent::Pierced) dropLoose(events);

    const Cell stopper = p.stopper;
    if (!p.acts) {
        events.push_back({RoundEvent::Gone, {}, {}, 0});
    } else switch (p.effect) {
    case ContactEffect::StrikeRow: {
        board.clear(stopper);
        std::vector<Cell> row;
        for (int c = 0; c < columnsInRow(stopper.row); ++c) row.push_back({stopper.row, c});
        std::vector<Cell> struck = clearCells(board, row);
        const int n = static_cast<int>(struck.size());
        const std::size_t strike = events.size();
        events.push_back({RoundEvent::StruckRow, stopper, std::move(struck), 0});
        if (kindRules(kind).blasts()) {
            counters.combo = -1; // a blast never counts as a combo
            events.push_back({RoundEvent::Blasted, stopper, clearCells(board, blastArea(board.rows(), stopper)), 0});
        }
        events[strike].points = removalPoints(n);
        counters.score += events[strike].points;
        removed = true;
        break;
    }
    case ContactEffect::HitBoss: events.push_back({RoundEvent::BossHit, stopper, {}, 0}); break;
    case ContactEffect::Blast: {
        const Cell centre = stopper.valid() ? stopper : p.landing;
        counters.combo = -1;
        std::vector<Cell> blasted = clearCells(board, blastArea(board.rows(), centre));
        const int n = static_cast<int>(blasted.size());
        fallCheck = n > 0;
        removed = removed || n > 0;
        events.push_back({RoundEvent::Blasted, centre, std::move(blasted), removalPoints(n)});
        counters.score += events.back().points;
        break;
    }
    case ContactEffect::Settle:
    case ContactEffect::SettleWildcard: {
        const bool wild = p.effect == ContactEffect::SettleWildcard;
        const Cell landing = p.landing;
        // A coin or air bubble the shot was to clear may still sit in the landing cell.
        const ShotMeets there = kindRules(board.kind(landing)).reached;
        if (there == ShotMeets::Collects || there == ShotMeets::Pops) {
            counters.coins += there == ShotMeets::Collects;
            events.push_back({there == ShotMeets::Collects ? RoundEvent::Collected : RoundEvent::Popped, landing, {}, 0});
            board.clear(landing);
            removed = true;
        }
        if (!landing.valid() || board.occupied(landing)) {
            // The shot stays out of the board; a wildcard shot still ends without a match.
            fallCheck = false;
            if (wild) {
                counters.combo = -1;
                events.push_back({RoundEvent::NoMatch, {}, {}, 0});
            }
            break;
        }
        board.place(landing, kind, ceilingY);
        events.push_back({RoundEvent::Landed, landing, {}, 0});
        std::vector<Cell> group = wild ? wildcardMatch(board, landing) : colourMatch(board, landing);
        if (group.empty()) {
            counters.combo = -1;
            events.push_back({RoundEvent::NoMatch, landing, {}, 0});
            // Only an ordinary shot that settled beside a bubble looks for loose bubbles then.
            fallCheck = !wild && stopper.valid();
            break;
        }
        ++counters.combo;
        const int points = removalPoints(static_cast<int>(group.size()));
        for (const Cell& c : group) board.clear(c);
        counters.score += points;
        events.push_back({RoundEvent::Matched, landing, std::move(group), points});
        removed = true;
        break;
    }
    case ContactEffect::Collect:
    case ContactEffect::Pop:
    case ContactEffect::Pierce: break; // the shot flies on: never the end of a plan
    }
    ++counters.shotsSinceAdvance;
    // On a board at rest, a shot that removed nothing loosens nothing: a settled shot hangs
    // beside the bubble it touched or in the ceiling row.
    if (fallCheck && (removed || !atRest)) dropLoose(events);
    if (!endless && board.empty()) events.push_back({RoundEvent::Won, {}, {}, 0});
}

int Round::lowestRow() const {
    for (int r = board.rows() - 1; r >= 0; --r)
        for (int c = 0; c < kColumns; ++c)
            if (board.occupied(r, c)) return r;
    return -1;
}

} // namespace board
