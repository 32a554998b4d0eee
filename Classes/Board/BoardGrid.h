#pragma once
// The board's grid and its pure rules: cell centres, neighbours, the group search, the fall
// check, the blast area and the ripple rings. No engine object lives here, only kinds and
// points, so the game screen, the autoplay bot, the asset generator and the level checker all
// share one copy of these rules.
//
// The grid is hexagonal: rows are numbered from 0 at the ceiling downward; even rows have ten
// cells (columns 0-9), odd rows nine (0-8) shifted right by half a cell.
#include <string>
#include <vector>

#include "Board/BoardGeometry.h"
#include "Board/BoardPoint.h"
#include "Board/BubbleKind.h"

namespace board {

struct Cell {
    int row = -1, col = -1;
    constexpr Cell() = default;
    constexpr Cell(int r, int c) : row(r), col(c) {}
    constexpr bool operator==(Cell o) const { return row == o.row && col == o.col; }
    constexpr bool operator!=(Cell o) const { return !(*this == o); }
    constexpr bool valid() const { return row >= 0 && col >= 0; }
};

// Cells in a row: 10 for even rows, 9 for odd rows.
constexpr int columnsInRow(int row) { return row % 2 == 0 ? kColumns : kColumns - 1; }
// Centre of a cell with row 0 at y = ceilingY.
Point cellCentre(int row, int col, float ceilingY);
// True when the cell exists in a grid of `rows` rows.
constexpr bool cellInside(int rows, int row, int col) {
    return row >= 0 && row < rows && col >= 0 && col < columnsInRow(row);
}

// What a grid cell holds: a kind (BubbleKindNone = empty) and the bubble's centre.
struct Slot {
    BubbleKind kind = BubbleKindNone;
    Point pos;
};

class Board {
public:
    explicit Board(int rows = kBoardRows);
    // A board from level-file letters, one text per row; a letter that names no kind (and any
    // character past a row's last cell) leaves its cell empty. Bubbles sit at their cell centres
    // with row 0 at ceilingY.
    static Board fromLetters(const std::vector<std::string>& rowTexts, int rows = kBoardRows, float ceilingY = 0);

    int rows() const { return rows_; }
    bool inside(int row, int col) const { return cellInside(rows_, row, col); }
    bool inside(Cell c) const { return inside(c.row, c.col); }
    // BubbleKindNone for an empty cell or one outside the grid.
    BubbleKind kind(int row, int col) const { return inside(row, col) ? at(row, col).kind : BubbleKindNone; }
    BubbleKind kind(Cell c) const { return kind(c.row, c.col); }
    bool occupied(int row, int col) const { return kind(row, col) != BubbleKindNone; }
    bool occupied(Cell c) const { return occupied(c.row, c.col); }
    Point position(Cell c) const { return inside(c) ? at(c.row, c.col).pos : Point(); }
    // Writes a cell; outside cells are ignored.
    void set(Cell c, BubbleKind kind, Point pos);
    // Writes a kind at the cell's centre with row 0 at ceilingY.
    void place(Cell c, BubbleKind kind, float ceilingY = 0);
    void clear(Cell c) { set(c, BubbleKindNone, {}); }
    void clearAll();
    // Number of occupied cells.
    int count() const;
    // The lowest row with a bubble in it; -1 when no cell is occupied.
    int lowestOccupiedRow() const;
    // The row in level-file letters, '-' for an empty cell.
    std::string rowLetters(int row) const;

private:
    const Slot& at(int row, int col) const { return slots_[static_cast<std::size_t>(row * kColumns + col)]; }
    int rows_;
    std::vector<Slot> slots_;
};

// The cells around a cell that exist in a grid of `rows` rows, occupied or not, in the game's
// fixed neighbour order (the group search and the fall check visit neighbours in this order):
//  even row: if c > 0 left, upper left, lower left; then if c < 9 right, upper right, lower right;
//  odd row: if c > 0 left, lower left; then upper right, lower right; if c < 8 right; then
//  upper left, and lower left when c is 0.
std::vector<Cell> neighbourCells(int rows, Cell cell);
// The occupied neighbours of a cell, in the same order; the cell itself need not be occupied.
std::vector<Cell> neighbours(const Board& board, Cell cell);

// The two cells above a cell (upper left, upper right), whether they exist or not.
Cell upperLeft(Cell cell);
Cell upperRight(Cell cell);

// The group of `kind` around `start`: the start cell first (when occupied), then, depth first in
// neighbour order, every occupied cell reached through cells of `kind` or wildcards. A cell
// seen once is never looked at again, whatever its kind; wildcards join any group and carry the
// search on with the kind searched for.
std::vector<Cell> sameKindGroup(const Board& board, Cell start, BubbleKind kind);
// The group of the start cell's own kind.
std::vector<Cell> sameKindGroup(const Board& board, Cell start);

// Which occupied cells hang from row 0: marks[row][col] is true for every cell connected through
// occupied neighbours, whose kinds `holds` accepts, to a row-0 bubble that it accepts.
using KindFilter = bool (*)(BubbleKind);
std::vector<std::vector<bool>> hangingCells(const Board& board, KindFilter holds = nullptr);
// Every occupied cell connected to `start` through occupied neighbours, the start included.
std::vector<Cell> connectedCells(const Board& board, Cell start);
// The loose bubbles (the fall check): every occupied cell not hanging from row 0, listed from the
// bottom row up and, within a row, left to right.
std::vector<Cell> looseCells(const Board& board);

// The bomb's blast area around a cell: the centre, its six neighbours and the twelve cells two
// steps away, those inside the grid, in the game's order (the six neighbours, the three cells
// two rows up, the three two rows down, the six far sideways cells, the centre last). The order
// decides which bubble shows which score increment.
std::vector<Cell> blastArea(int rows, Cell centre);

// The ripple around a landed bubble: one entry per ring cell inside the grid, with the angle (in
// degrees, counter-clockwise from +x) the bubble there is pushed along. Ring 1 is the six
// neighbours; a ring-2 cell lists the ring-1 cells (its bridges) of which one must be occupied.
struct RippleCell {
    Cell cell;
    float angleDegrees;
    int ring;                 // 1 or 2
    std::vector<Cell> bridges; // ring 2 only
};
std::vector<RippleCell> rippleCells(int rows, Cell centre);

} // namespace board
