/*
 * Works out a shot's flight frame by frame, what a bubble it reaches does to it, and which cells
 * leave once it has settled. The motion functions change the caller's ShotMotion in place, and a
 * bounce corrects the position that the last move produced. The match functions only read the
 * board, so the landed bubble must already be on it. Nothing is kept here between calls.
 */
#include "Board/BoardShot.h"

#include <algorithm>
#include <cmath>

namespace board {

// The reached bubble's rule is tested before the shot's own, so a bomb or piercing shot still
// collects a coin, and an electric bubble or boss still ends its flight.
ContactEffect contactEffect(BubbleKind shot, BubbleKind reached) {
    switch (kindRules(reached).reached) {
    case ShotMeets::StrikesRow: return ContactEffect::StrikeRow;
    case ShotMeets::HitsBoss: return ContactEffect::HitBoss;
    case ShotMeets::Collects: return ContactEffect::Collect;
    case ShotMeets::Pops: return ContactEffect::Pop;
    case ShotMeets::Settles: break;
    }
    switch (kindRules(shot).asShot) {
    case ShotActs::Pierces: return ContactEffect::Pierce;
    case ShotActs::Blasts: return ContactEffect::Blast;
    case ShotActs::Settles: break;
    }
    return kindRules(shot).wildcard || kindRules(reached).wildcard ? ContactEffect::SettleWildcard : ContactEffect::Settle;
}

bool moveShot(ShotMotion& s, float dt) {
    if (dt > kLongestShotFrame) return false;
    // Velocity is rebuilt from the angle on each move, so a bounce, which changes only the angle,
    // takes effect here. At angle 0 speed and velocity stay as they are.
    if (s.angle != 0) {
        s.speed = s.speed >= kShotTopSpeed ? kShotTopSpeed : s.speed + kShotAcceleration * dt;
        s.vx = s.speed * std::cos(s.angle);
        s.vy = s.speed * std::sin(s.angle);
    }
    s.pos = {s.pos.x + dt * s.vx, s.pos.y + dt * s.vy};
    return true;
}

bool bounceOffWalls(ShotMotion& s, float aimAngle) {
    // Mirroring keeps the steepness, so the launcher's slope serves after every bounce: 10 past
    // the wall at slope 1 puts the shot 10 lower.
    const float slope = static_cast<float>(std::fabs(std::tan(kPi - static_cast<double>(aimAngle))));
    if (s.pos.x > kRightWallX) s.pos = {kRightWallX, s.pos.y - (s.pos.x - kRightWallX) * slope};
    else if (s.pos.x < kLeftWallX) s.pos = {kLeftWallX, s.pos.y - (kLeftWallX - s.pos.x) * slope};
    else return false;
    // In degrees, 60 becomes 120 and the next bounce makes it 60 again.
    s.angle = static_cast<float>(std::fabs(kPi - static_cast<double>(s.angle)));
    ++s.turns;
    return true;
}

std::vector<Cell> wildcardMatch(const Board& b, Cell landed, Point* whirl) {
    std::vector<Cell> out;
    Point p;
    // Groups can share wildcards, so a cell already taken is skipped and counts once towards the
    // match size.
    const auto merge = [&out](const std::vector<Cell>& group) {
        for (const Cell& c : group)
            if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    };
    const auto joins = [](BubbleKind k) { return !kindRules(k).excludedFromWildcard; };
    const BubbleKind shot = b.kind(landed);
    const bool wildShot = kindRules(shot).wildcard;
    if (wildShot) p = b.position(landed);
    const std::vector<Cell> around = neighbours(b, landed);
    for (const Cell& n : around) {
        const BubbleKind nk = b.kind(n);
        if (!kindRules(nk).wildcard) {
            if (!joins(nk)) continue;
            const std::vector<Cell> g = sameKindGroup(b, n);
            if (static_cast<int>(g.size()) >= kMatchSize) merge(g);
        } else if (!wildShot) {
            // A wildcard beside a coloured shot carries the shot's colour on.
            if (p == Point()) p = b.position(n);
            const std::vector<Cell> g = sameKindGroup(b, n, shot);
            if (static_cast<int>(g.size()) >= kMatchSize) merge(g);
        } else if (around.size() == 1) {
            // A wildcard shot hanging from one wildcard: every colour beside that one.
            for (const Cell& m : neighbours(b, n)) {
                const BubbleKind mk = b.kind(m);
                // Groups merge here whatever their size; only the total is tested, at the end.
                if (joins(mk) && !kindRules(mk).wildcard) merge(sameKindGroup(b, n, mk));
            }
        } else {
            // A wildcard shot among others: every colour beside it and beside its wildcards.
            for (const Cell& m : around) {
                const BubbleKind mk = b.kind(m);
                if (kindRules(mk).wildcard) {
                    for (const Cell& q : neighbours(b, m))
                        if (joins(b.kind(q))) merge(sameKindGroup(b, n, b.kind(q)));
                } else if (joins(mk)) {
                    merge(sameKindGroup(b, n, mk));
                }
            }
        }
    }
    // Written before the size test, so the caller gets the point even when there is no match.
    if (whirl) *whirl = p;
    if (static_cast<int>(out.size()) < kMatchSize) out.clear();
    return out;
}

std::vector<Cell> colourMatch(const Board& b, Cell landed) {
    std::vector<Cell> g = sameKindGroup(b, landed);
    if (static_cast<int>(g.size()) < kMatchSize) g.clear();
    return g;
}

} // namespace board
