/*
 * Works out which bubbles a shot meets and which cell it settles in, treating the flight as
 * straight segments y = k x + c reflected at the side walls. computePath uses a separate vertical
 * walk for an exactly upright aim and the sloped walk for the rest. Both scan from the lowest row
 * up, append a Contact for each bubble met and ask landingCell for a cell at the first one that
 * stops the shot. The contacts gathered so far also show which cells were already met and which
 * pass-through bubbles count as free; contactReached tells when a moving shot has come to one.
 */
#include "Game/BoardPath.h"

#include <algorithm>
#include <cmath>

namespace board {
namespace {

constexpr float kPi = 3.14159265358979f;
// A path bounces far fewer times than this before leaving the top; the cap only guards
// against an angle so flat that the walk would never end.
constexpr int kMaxBounces = 64;

bool hasRecord(const std::vector<Contact>& contacts, Cell cell) {
    for (const Contact& c : contacts)
        if (c.cell == cell) return true;
    return false;
}

// Whether a bubble takes part in the walk: hidden ones above the top are skipped.
bool visible(const PathQuery& q, engine::Point p) {
    // In a stage a bubble exactly at the ceiling still counts, because row 0 lies there; in
    // endless mode the limit itself is excluded.
    return q.endless ? p.y < q.shotCeilingY : !(p.y > q.ceilingY);
}

struct Walker {
    const Board& board;
    const PathQuery& q;
    ShotPath& path;

    // Tests one bubble against the segment y = k x + c; true when the path ends at it.
    bool touch(Cell cell, float sq, float k, float c, int turn) {
        const engine::Point b = board.position(cell);
        // Distance from the bubble's centre at right angles to the line; sq must be sqrt(k * k +
        // 1) for the same k, and k must not be 0 because of the division below.
        const float dist = std::fabs(b.y - k * b.x - c) / sq;
        if (dist > kTouchDistance) return false;
        const float m = -1.0f / k;
        // The foot of the perpendicular from the centre onto the line. For y = x and a bubble at
        // (100, 120) it is (110, 110).
        const float fx = (b.y - m * b.x - c) / (k - m);
        const float fy = k * fx + c;
        // A foot beyond the wall ahead means the shot bounces before it gets there. A piercing
        // shot does not bounce, so it skips this test.
        if (!q.piercing && ((k > 0 && fx > kRightWallX) || (k < 0 && fx < kLeftWallX))) return false;
        if (hasRecord(path.contacts, cell)) return false;
        const float d = engine::Point(fx, fy).distance(b);
        // Steps back from the foot to where the centres are first one touch distance apart. The
        // max keeps rounding from putting a negative number under the root.
        const float s = std::sqrt(std::max(0.0f, kTouchDistance * kTouchDistance - d * d));
        const float theta = std::atan(k);
        const engine::Point point = k > 0 ? engine::Point(fx - s * std::cos(theta), fy - s * std::sin(theta))
                                          : engine::Point(fx + s * std::cos(theta), fy + s * std::sin(theta));
        path.contacts.push_back({k, cell, point, turn});
        if (!isPassThroughKind(board.kind(cell)) && !q.piercing) {
            path.landing = landingCell(board, cell, point, path.contacts);
            return true;
        }
        return false;
    }

    // Returns false only for a piercing shot, which is followed along one segment; true means the
    // path ended at a bubble, at the top or at the bounce limit.
    bool segments(float k, float c, int turn) {
        for (int bounce = 0; bounce < kMaxBounces && std::isfinite(k) && std::isfinite(c); ++bounce) {
            const float sq = std::sqrt(k * k + 1);
            for (int r = board.rows() - 1; r >= 0; --r) {
                for (int i = 0; i < kColumns; ++i) {
                    // Columns are taken in the direction of travel, so of two bubbles in a row the
                    // one the shot comes to first is tested first.
                    const Cell cell{r, k > 0 ? i : kColumns - 1 - i};
                    if (!board.occupied(cell) || !visible(q, board.position(cell))) continue;
                    if (touch(cell, sq, k, c, turn)) return true;
                }
            }
            if (q.piercing) return false;
            const float xw = k > 0 ? kRightWallX : kLeftWallX;
            const float yw = k * xw + c;
            // Leaving through the top ends the path with no landing set; the caller must handle
            // that case.
            if (yw >= q.shotCeilingY) return true;
            k = -k;
            ++turn;
            // Makes the reflected line pass through the same wall point. With slope 2, c = -500
            // and a wall at 600, the shot arrives at 700; the new slope is -2 and c becomes 1900.
            c = yw - k * xw;
        }
        return true;
    }

    void straightUp() {
        const float mid = q.visibleWidth / 2;
        const float top = q.endless ? q.shotCeilingY : q.ceilingY;
        for (int r = board.rows() - 1; r >= 0; --r) {
            for (int col = 0; col < kColumns; ++col) {
                const Cell cell{r, col};
                if (!board.occupied(cell)) continue;
                const engine::Point b = board.position(cell);
                // Bubbles above the top end the walk; a stage's row 0 lies exactly at the top and is
                // met like any other row, or a shot between two of its bubbles would find no cell.
                if (b.y > top) return;
                // Only a bubble centred on the shot's column or half a cell to either side is in
                // the way. The comparison is exact, so the centres must fall on these very values.
                if (b.x != mid - 30 && b.x != mid + 30 && b.x != mid) continue;
                const engine::Point point(mid, b.y - kTouchDistance);
                // Slope 0 marks a vertical contact, which contactReached then judges by height
                // instead of by x.
                path.contacts.push_back({0, cell, point, q.startTurn});
                if (!isPassThroughKind(board.kind(cell)) && !q.piercing) {
                    path.landing = landingCell(board, cell, point, path.contacts);
                    return;
                }
            }
        }
    }
};

} // namespace

// Exact on purpose: a touch straight above the launcher gives this very value, and any other angle
// has a finite slope for the sloped walk.
bool isStraightUp(float aimAngle) { return aimAngle == kPi / 2; }

bool walkSegments(const Board& board, const PathQuery& query, float k, float c, int turn, ShotPath& path) {
    Walker walker{board, query, path};
    return walker.segments(k, c, turn);
}

bool touchSegment(const Board& board, const PathQuery& query, Cell cell, float sq, float k, float c, int turn,
                  ShotPath& path) {
    Walker walker{board, query, path};
    return walker.touch(cell, sq, k, c, turn);
}

ShotPath computePath(const Board& board, const PathQuery& query) {
    ShotPath path;
    Walker walker{board, query, path};
    if (isStraightUp(query.aimAngle)) {
        walker.straightUp();
    } else {
        const float k = std::tan(query.shotAngle);
        walker.segments(k, query.shotPos.y - k * query.shotPos.x, query.startTurn);
    }
    return path;
}

Cell landingCell(const Board& board, Cell touched, engine::Point point, const std::vector<Contact>& contacts) {
    const engine::Point b = board.position(touched);
    const int r = touched.row, c = touched.col;
    const bool odd = r % 2 != 0;
    const engine::Point centres[6] = {{b.x - 30, b.y + 54}, {b.x + 30, b.y + 54}, {b.x - 60, b.y},
                                      {b.x + 60, b.y},      {b.x - 30, b.y - 54}, {b.x + 30, b.y - 54}};
    // Odd rows sit half a cell to the right. The upper neighbours of (3, 4) are (2, 4) and (2, 5);
    // those of (2, 4) are (1, 3) and (1, 4). The order must match centres above.
    const Cell cells[6] = {odd ? Cell{r - 1, c} : Cell{r - 1, c - 1}, odd ? Cell{r - 1, c + 1} : Cell{r - 1, c},
                           Cell{r, c - 1}, Cell{r, c + 1},
                           odd ? Cell{r + 1, c} : Cell{r + 1, c - 1}, odd ? Cell{r + 1, c + 1} : Cell{r + 1, c}};
    float d[6];
    int nearest = -1, farthest = -1;
    float nearestD = 100, farthestD = 0;
    for (int i = 0; i < 6; ++i) {
        d[i] = point.distance(centres[i]);
        if (d[i] < nearestD) {
            nearestD = d[i];
            nearest = i;
        }
        if (d[i] > farthestD) {
            farthestD = d[i];
            farthest = i;
        }
    }
    std::vector<int> rest;
    for (int i = 0; i < 6; ++i)
        if (i != nearest && i != farthest) rest.push_back(i);
    std::stable_sort(rest.begin(), rest.end(), [&](int a, int b2) { return d[a] < d[b2]; });
    std::vector<int> order;
    // Cells are tried from the nearest to the contact point to the farthest, so a taken or outside
    // cell passes the shot on to the next best.
    order.push_back(nearest);
    for (std::size_t i = 0; i < rest.size() && i < 4; ++i) order.push_back(rest[i]);
    order.push_back(farthest);
    for (int index : order) {
        if (index < 0) continue;
        const Cell cell = cells[index];
        if (!board.inside(cell)) continue;
        // A pass-through bubble already met by this shot counts as free, as the shot clears it on
        // the way. If none of the six fits, an invalid cell is returned.
        if (!board.occupied(cell) || (isPassThroughKind(board.kind(cell)) && hasRecord(contacts, cell)))
            return cell;
    }
    return {};
}

bool contactReached(const Contact& contact, engine::Point shotPos, int shotTurns) {
    if (contact.slope == 0) return shotPos.y > contact.point.y;
    // A contact after a later bounce has to wait until the shot has made that bounce, even if its
    // x is already past the point.
    if (contact.turn > shotTurns) return false;
    return contact.slope > 0 ? shotPos.x > contact.point.x : shotPos.x < contact.point.x;
}

int ceilingColumn(const Board& board, float x) {
    int c = 0;
    float best = std::fabs(x - cellCentre(0, 0, 0).x);
    for (int i = 1; i < kColumns; ++i) {
        const float d = std::fabs(x - cellCentre(0, i, 0).x);
        if (d < best) {
            best = d;
            c = i;
        }
    }
    // From an occupied column the search steps towards the side x lies on: for c = 4 and x = 290
    // the right centre 360 is 70 away and the left one 240 is 50, so it goes to 3. It stops at
    // either edge column or after 11 moves, so the result can still be occupied and the caller has
    // to check.
    for (int moves = 0; board.occupied(0, c) && c >= 1 && c <= 8 && moves < 11; ++moves) {
        const float cf = static_cast<float>(c);
        if (std::fabs(x - (60 * cf + 120)) > std::fabs(x - 60 * cf)) --c;
        else ++c;
    }
    return c;
}

} // namespace board
