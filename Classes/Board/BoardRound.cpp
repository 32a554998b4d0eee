#include "Board/BoardRound.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Board/GetScore.h"

namespace board {
namespace {

// Where the shot settled, when it did.
Cell landed(const std::vector<RoundEvent>& events) {
    for (const RoundEvent& e : events)
        if (e.kind == RoundEvent::Landed) return e.cell;
    return {};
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

// The danger line blinks once the lowest bubble's centre, less this, is within the near or the
// far distance; the step is the line's opacity change per frame.
constexpr float kDangerBlinkOffset = 30;
constexpr float kDangerNear = 368, kDangerFar = 428;
constexpr int kDangerNearStep = 24, kDangerFarStep = 12;
// A lost level counts at least this much as done.
constexpr int kLeastLostPercent = 10;

} // namespace

Danger dangerAt(float lowestY) {
    Danger d;
    if (lowestY - kBubbleRadius <= kDangerLineY) {
        d.lost = true;
        return d;
    }
    const float distance = lowestY - kDangerBlinkOffset;
    d.blinkStep = distance <= kDangerNear ? kDangerNearStep : distance <= kDangerFar ? kDangerFarStep : 0;
    return d;
}

int lostLevelPercent(int bubblesLeft, int levelBubbles) {
    if (bubblesLeft >= levelBubbles) return kLeastLostPercent;
    const int left = static_cast<int>(static_cast<float>(bubblesLeft) / static_cast<float>(levelBubbles) * 100);
    return std::max(kLeastLostPercent, 100 - left);
}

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

void Round::stopAt(ShotPlan& p, ContactEffect effect, const Contact& stopper, Cell landing) {
    p.stopper = stopper.cell;
    p.effect = effect;
    p.acts = true;
    if (p.effect == ContactEffect::Settle || p.effect == ContactEffect::SettleWildcard) p.landing = landing;
}

void Round::settleAtCeiling(ShotPlan& p, BubbleKind kind, float x) const {
    const KindRules& shot = kindRules(kind);
    if (shot.pierces()) return; // it is gone
    // The ceiling row as the shot finds it, with what it cleared on the way gone.
    const bool clearsRow0 = std::any_of(p.cleared.begin(), p.cleared.end(), [](Cell c) { return c.row == 0; });
    Board cleared = clearsRow0 ? board : Board(0);
    if (clearsRow0)
        for (const Cell& c : p.cleared) cleared.clear(c);
    const Board& top = clearsRow0 ? cleared : board;
    const int c = ceilingColumn(top, x);
    p.acts = true;
    p.effect = shot.blasts() ? ContactEffect::Blast : shot.wildcard ? ContactEffect::SettleWildcard : ContactEffect::Settle;
    p.landing = shot.blasts() || !top.occupied(0, c) ? Cell{0, c} : Cell();
}

ShotPlan Round::plan(BubbleKind kind, const PathQuery& q, const ShotPath& path) const {
    ShotPlan p;
    // A shot whose first contact stops it meets nothing else on its way.
    if (!path.contacts.empty()) {
        const ContactEffect first = contactEffect(kind, board.kind(path.contacts.front().cell));
        if (!shotFliesOn(first)) {
            stopAt(p, first, path.contacts.front(), path.landing);
            return p;
        }
    }
    // Otherwise it flies frame by frame as the screen moves it and takes each contact once it
    // has reached it: what lies on its way is reached in the order of the flight, and where it
    // meets the ceiling row is where it is in that frame.
    std::vector<Contact> pending = path.contacts;
    const bool piercing = kindRules(kind).pierces();
    ShotMotion m;
    m.pos = q.shotPos;
    m.angle = q.shotAngle;
    m.turns = q.startTurn;
    constexpr int kLongestFlight = 3600; // frames; a flight always ends far sooner
    for (int frame = 0; frame < kLongestFlight; ++frame) {
        moveShot(m, kFrameSeconds);
        if (piercing) {
            if (m.pos.x > kPiercingLostRightX || m.pos.x < kPiercingLostLeftX) return p;
        } else {
            bounceOffWalls(m, q.aimAngle);
        }
        if (pending.empty()) {
            if (!endless && m.pos.y >= ceilingY) {
                settleAtCeiling(p, kind, m.pos.x);
                return p;
            }
            if (endless && m.pos.y >= shotCeilingY) return p;
        }
        // Past the screen and past every contact (and a stage board's ceiling row) it is lost.
        float top = endless ? visibleHeight : std::max(visibleHeight, ceilingY);
        for (const Contact& c : pending) top = std::max(top, c.point.y);
        if (m.pos.y > top + kShotLostMargin || m.pos.x > visibleWidth + kShotLostMargin || m.pos.x < -kShotLostMargin)
            return p;
        for (std::size_t i = 0; i < pending.size();) {
            if (!contactReached(pending[i], m.pos, m.turns)) {
                ++i;
                continue;
            }
            const ContactEffect e = contactEffect(kind, board.kind(pending[i].cell));
            if (!shotFliesOn(e)) {
                stopAt(p, e, pending[i], path.landing);
                return p;
            }
            p.cleared.push_back(pending[i].cell);
            pending.erase(pending.begin() + static_cast<long>(i));
        }
    }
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
    events.reserve(p.cleared.size() + 4);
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
    case ContactEffect::HitBoss: {
        const auto boss = std::find_if(bosses.begin(), bosses.end(), [stopper](const Boss& b) { return b.cell == stopper; });
        if (boss == bosses.end() || ++boss->hits != boss->level) {
            events.push_back({RoundEvent::BossHit, stopper, {}, 0});
            break;
        }
        bosses.erase(boss);
        board.clear(stopper);
        events.push_back({RoundEvent::BossGone, stopper, {}, 0});
        removed = true;
        break;
    }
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
    // Only a shot that removed bubbles can empty the board, and only one that settled or moved
    // the board down can bring its lowest bubble to the danger line.
    const bool won = !endless && removed && board.lowestOccupiedRow() < 0;
    if (won) events.push_back({RoundEvent::Won, {}, {}, 0});
    const bool advanced = advanceOnCount(events);
    const Cell settled = landed(events);
    const bool lost = !won && ((settled.valid() && board.occupied(settled) && dangerAt(board.position(settled).y).lost) ||
                               (advanced && danger().lost));
    if (lost) events.push_back({RoundEvent::Lost, {}, {}, 0});
}

bool Round::advanceOnCount(std::vector<RoundEvent>& events) {
    if (shotsPerAdvance < 1 || counters.shotsSinceAdvance < shotsPerAdvance || explainsFirstAdvance) return false;
    counters.shotsSinceAdvance = 0;
    ceilingY -= kRowHeight;
    for (int r = 0; r < board.rows(); ++r)
        for (int c = 0; c < columnsInRow(r); ++c)
            if (board.occupied(r, c)) {
                const Point p = board.position({r, c});
                board.set({r, c}, board.kind(r, c), {p.x, p.y - kRowHeight});
            }
    events.push_back({RoundEvent::Advanced, {}, {}, 0});
    return true;
}

Danger Round::danger() const {
    // The lowest bubble sits in the lowest occupied row: a row's bubbles are a row's height
    // below those of the row above, more than a ripple moves them.
    float lowest = 800; // above the screen's danger zone: no bubble is no danger
    const int r = board.lowestOccupiedRow();
    for (int c = 0; r >= 0 && c < columnsInRow(r); ++c)
        if (board.occupied(r, c)) lowest = std::min(lowest, board.position({r, c}).y);
    return dangerAt(lowest);
}

} // namespace board
