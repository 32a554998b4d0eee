#include "Board/BoardPath.h"

#include <algorithm>
#include <cmath>

namespace board {
namespace {

// A path bounces far fewer times than this before leaving the top; the cap only guards
// against an angle so flat that the walk would never end.
constexpr int kMaxBounces = 64;

bool hasRecord(const std::vector<Contact>& contacts, Cell cell) {
    for (const Contact& c : contacts)
        if (c.cell == cell) return true;
    return false;
}

// Whether a bubble takes part in the walk: hidden ones above the top are skipped.
bool visible(const PathQuery& q, Point p) {
    return q.endless ? p.y < q.shotCeilingY : !(p.y > q.ceilingY);
}

struct Walker {
    const Board& board;
    const PathQuery& q;
    ShotPath& path;

    // Tests one bubble against the segment y = k x + c; true when the path ends at it.
    bool touch(Cell cell, float sq, float k, float c, int turn) {
        const Point b = board.position(cell);
        const float dist = std::fabs(b.y - k * b.x - c) / sq;
        if (dist > kTouchDistance) return false;
        const float m = -1.0f / k;
        const float fx = (b.y - m * b.x - c) / (k - m);
        const float fy = k * fx + c;
        if (!q.piercing && ((k > 0 && fx > kRightWallX) || (k < 0 && fx < kLeftWallX))) return false;
        if (hasRecord(path.contacts, cell)) return false;
        const float d = Point(fx, fy).distance(b);
        const float s = std::sqrt(std::max(0.0f, kTouchDistance * kTouchDistance - d * d));
        const float theta = std::atan(k);
        const Point point = k > 0 ? Point(fx - s * std::cos(theta), fy - s * std::sin(theta))
                                          : Point(fx + s * std::cos(theta), fy + s * std::sin(theta));
        path.contacts.push_back({k, cell, point, turn});
        if (!kindRules(board.kind(cell)).letsShotPass() && !q.piercing) {
            path.landing = landingCell(board, cell, point, path.contacts);
            return true;
        }
        return false;
    }

    // True when no bubble of the row can come within a bubble's width of the line y = k x + c:
    // the line's offset over the row's box stays beyond that width with a point to spare, so
    // skipping the row gives the same contacts as testing each bubble.
    static bool rowOutOfReach(const PathBoard::Row& row, float sq, float k, float c) {
        const float reach = (kTouchDistance + 1) * sq;
        const float low = row.minY - (k > 0 ? k * row.maxX : k * row.minX) - c;
        const float high = row.maxY - (k > 0 ? k * row.minX : k * row.maxX) - c;
        return low > reach || high < -reach;
    }

    // Each segment meets the gathered bubbles from the bottom row up, left to right within a
    // row for k > 0 and right to left otherwise.
    bool segments(const PathBoard& gathered, float k, float c, int turn) {
        const std::vector<Cell>& cells = gathered.cells();
        for (int bounce = 0; bounce < kMaxBounces && std::isfinite(k) && std::isfinite(c); ++bounce) {
            const float sq = std::sqrt(k * k + 1);
            for (const PathBoard::Row& row : gathered.rows()) {
                if (rowOutOfReach(row, sq, k, c)) continue;
                for (int i = 0; i < row.end - row.first; ++i) {
                    const Cell cell = cells[static_cast<std::size_t>(k > 0 ? row.first + i : row.end - 1 - i)];
                    if (touch(cell, sq, k, c, turn)) return true;
                }
            }
            if (q.piercing) return false;
            const float xw = k > 0 ? kRightWallX : kLeftWallX;
            const float yw = k * xw + c;
            if (yw >= q.shotCeilingY) return true;
            k = -k;
            ++turn;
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
                const Point b = board.position(cell);
                // Bubbles above the top end the walk; a stage's row 0 lies exactly at the top and is
                // met like any other row, or a shot between two of its bubbles would find no cell.
                if (b.y > top) return;
                if (b.x != mid - 30 && b.x != mid + 30 && b.x != mid) continue;
                const Point point(mid, b.y - kTouchDistance);
                path.contacts.push_back({0, cell, point, q.startTurn});
                if (!kindRules(board.kind(cell)).letsShotPass() && !q.piercing) {
                    path.landing = landingCell(board, cell, point, path.contacts);
                    return;
                }
            }
        }
    }
};

} // namespace

bool isStraightUp(float aimAngle) { return aimAngle == kPiF / 2; }

float aimAngleForTouch(Point at, float visibleWidth) {
    const float dx = visibleWidth / 2 - at.x, dy = kLauncherY - at.y;
    return std::acos(dx / std::sqrt(dx * dx + dy * dy));
}

PathBoard::PathBoard(const Board& board, const PathQuery& query) : board_(board) {
    cells_.reserve(static_cast<std::size_t>(board.rows() * kColumns));
    rows_.reserve(static_cast<std::size_t>(board.rows()));
    for (int r = board.rows() - 1; r >= 0; --r) {
        Row row;
        row.first = static_cast<int>(cells_.size());
        for (int col = 0; col < columnsInRow(r); ++col) {
            const Cell cell{r, col};
            if (!board.occupied(cell)) continue;
            const Point p = board.position(cell);
            if (!visible(query, p)) continue;
            if (cells_.size() == static_cast<std::size_t>(row.first)) {
                row.minX = row.maxX = p.x;
                row.minY = row.maxY = p.y;
            } else {
                row.minX = std::min(row.minX, p.x);
                row.maxX = std::max(row.maxX, p.x);
                row.minY = std::min(row.minY, p.y);
                row.maxY = std::max(row.maxY, p.y);
            }
            cells_.push_back(cell);
        }
        row.end = static_cast<int>(cells_.size());
        if (row.end > row.first) rows_.push_back(row);
    }
}

bool walkSegments(const Board& board, const PathQuery& query, float k, float c, int turn, ShotPath& path) {
    Walker walker{board, query, path};
    return walker.segments(PathBoard(board, query), k, c, turn);
}

bool touchSegment(const Board& board, const PathQuery& query, Cell cell, float sq, float k, float c, int turn,
                  ShotPath& path) {
    Walker walker{board, query, path};
    return walker.touch(cell, sq, k, c, turn);
}

ShotPath computePath(const Board& board, const PathQuery& query) {
    if (isStraightUp(query.aimAngle)) {
        ShotPath path;
        Walker{board, query, path}.straightUp();
        return path;
    }
    return computePath(PathBoard(board, query), query);
}

ShotPath computePath(const PathBoard& gathered, const PathQuery& query) {
    ShotPath path;
    Walker walker{gathered.board(), query, path};
    if (isStraightUp(query.aimAngle)) {
        walker.straightUp();
    } else {
        const float k = std::tan(query.shotAngle);
        walker.segments(gathered, k, query.shotPos.y - k * query.shotPos.x, query.startTurn);
    }
    return path;
}

Cell landingCell(const Board& board, Cell touched, Point point, const std::vector<Contact>& contacts) {
    const Point b = board.position(touched);
    const int r = touched.row, c = touched.col;
    const bool odd = r % 2 != 0;
    const Point centres[6] = {{b.x - 30, b.y + 54}, {b.x + 30, b.y + 54}, {b.x - 60, b.y},
                                      {b.x + 60, b.y},      {b.x - 30, b.y - 54}, {b.x + 30, b.y - 54}};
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
    // The others by distance, ties in cell order (an insertion sort keeps them stable).
    int rest[6];
    int restCount = 0;
    for (int i = 0; i < 6; ++i) {
        if (i == nearest || i == farthest) continue;
        int at = restCount++;
        for (; at > 0 && d[i] < d[rest[at - 1]]; --at) rest[at] = rest[at - 1];
        rest[at] = i;
    }
    int order[6];
    int orderCount = 0;
    order[orderCount++] = nearest;
    for (int i = 0; i < restCount && i < 4; ++i) order[orderCount++] = rest[i];
    order[orderCount++] = farthest;
    for (int o = 0; o < orderCount; ++o) {
        const int index = order[o];
        if (index < 0) continue;
        const Cell cell = cells[index];
        if (!board.inside(cell)) continue;
        if (!board.occupied(cell) || (kindRules(board.kind(cell)).letsShotPass() && hasRecord(contacts, cell)))
            return cell;
    }
    return {};
}

bool contactReached(const Contact& contact, Point shotPos, int shotTurns) {
    if (contact.slope == 0) return shotPos.y > contact.point.y;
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
    for (int moves = 0; board.occupied(0, c) && c >= 1 && c <= 8 && moves < 11; ++moves) {
        const float cf = static_cast<float>(c);
        if (std::fabs(x - (60 * cf + 120)) > std::fabs(x - 60 * cf)) --c;
        else ++c;
    }
    return c;
}

} // namespace board
