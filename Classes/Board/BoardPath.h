#pragma once
// A shot's whole path, worked out when it is fired: a straight line from the launcher that
// reflects off the side walls, the board bubbles it passes within a bubble's width of (its
// contacts, in the order found) and the empty cell it settles in; plus the cell chosen beside a
// touched bubble, the column of a shot that reached the ceiling and the test that the flying
// shot has reached a contact.
#include <vector>

#include "Board/BoardGrid.h"

namespace board {

// One contact of the path: the slope of the segment it lies on (0 for a straight-up shot), the
// touched bubble's cell, where the shot's centre is when the two touch, and the segment's
// number (walls bounced off before it).
struct Contact {
    float slope = 0;
    Cell cell;
    Point point;
    int turn = 0;
};

struct PathQuery {
    Point shotPos;    // the shot's centre now
    float shotAngle = 0;      // flight direction, radians from +x
    float aimAngle = 0;       // launcher direction from the left; exactly pi/2 means straight up
    bool piercing = false;    // the invincible shot: passes through, never reflected
    bool endless = false;     // endless mode: the top is shotCeilingY, else the ceiling row
    float ceilingY = 0;       // y of row 0 (popStarPosY)
    float shotCeilingY = 0;   // highest y a shot reaches
    float visibleWidth = 640; // the screen's width; the launcher is at its middle
    int startTurn = 0;        // walls already bounced off (a path recomputed during a flight)
};

struct ShotPath {
    std::vector<Contact> contacts;
    Cell landing; // (-1, -1) when no cell was chosen
};

// True when the launcher points exactly straight up (the straight-up walk applies).
bool isStraightUp(float aimAngle);
// The launcher angle (radians from the left) a touch at `at` turns the launcher to.
float aimAngleForTouch(Point at, float visibleWidth);

// The board as the path walk sees it: the bubbles it looks at (those below the top the query's
// mode gives), row by row from the bottom, with the box around each row's centres so that a
// segment skips the rows it cannot touch. Gathered once, it serves every path over the same
// board with the same mode, ceiling and top (the bot's hundreds of directions).
class PathBoard {
public:
    PathBoard(const Board& board, const PathQuery& query);

    struct Row {
        int first = 0, end = 0; // entries in cells()
        float minX = 0, maxX = 0, minY = 0, maxY = 0;
    };
    const Board& board() const { return board_; }
    const std::vector<Cell>& cells() const { return cells_; } // left to right within a row
    const std::vector<Row>& rows() const { return rows_; }    // bottom row first, empty rows left out

private:
    const Board& board_;
    std::vector<Cell> cells_;
    std::vector<Row> rows_;
};

// Contacts and landing cell of a shot over the board (positions are the bubbles' centres).
ShotPath computePath(const Board& board, const PathQuery& query);
// The same over a gathered board (built for a query of the same mode, ceiling and top).
ShotPath computePath(const PathBoard& board, const PathQuery& query);

// The walk of computePath from one segment y = k x + c on: each segment meets the board's bubbles
// from the bottom row up (left to right when k > 0, else right to left), then reflects off the wall
// it heads for. True when the path ends at a bubble or leaves the top; false when a piercing
// shot's only segment ends. Contacts and the landing cell are added to `path`.
bool walkSegments(const Board& board, const PathQuery& query, float k, float c, int turn, ShotPath& path);
// One bubble against one segment (sq = sqrt(k^2 + 1)): records a contact when the shot passes
// within a bubble's width before the wall; true when the path ends at it (landing chosen).
bool touchSegment(const Board& board, const PathQuery& query, Cell cell, float sq, float k, float c, int turn,
                  ShotPath& path);

// The landing cell beside the bubble at `touched` for a shot touching it at `point`: the nearest
// of the six cells around it (closer than 100), then the others by distance, the farthest last;
// the first that lies inside the board and is empty, or holds a coin or air bubble that the
// shot will clear (it has a record in `contacts`). (-1, -1) when none qualifies.
Cell landingCell(const Board& board, Cell touched, Point point, const std::vector<Contact>& contacts);

// True when the flying shot, having bounced `shotTurns` times, has passed the contact.
bool contactReached(const Contact& contact, Point shotPos, int shotTurns);

// The row-0 column a shot at x settles in when it reaches the ceiling: the column nearest to x,
// then a short sideways search while that cell is taken. The cell may still be taken.
int ceilingColumn(const Board& board, float x);

} // namespace board
