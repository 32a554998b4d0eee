/*
 * Keeps a level's letters in a grid and ties loose bubbles to the ceiling. The hanging test runs
 * on a board built afresh from the letters, so it follows every change. Anchoring repeats single
 * passes, each filling an empty top row or adding one chain, until nothing is loose.
 */
#include "texts/levels/LevelGrid.h"

#include <cmath>

namespace assetgen {

// Odd rows are stored ten wide too; their tenth cell stays filler because set() rejects it.
LevelLayout::LevelLayout(int rows) : cells_(static_cast<std::size_t>(rows), std::string(kBoardColumns, kEmptyCell)) {}

// Runs from the ceiling down, so the last entry lies in the lowest occupied row; showHiddenColours
// relies on this.
std::vector<Cell> LevelLayout::occupiedCells() const {
    std::vector<Cell> cells;
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < columnsInRow(r); ++c)
            if (occupied({r, c})) cells.push_back({r, c});
    return cells;
}

board::Board LevelLayout::toBoard() const { return board::Board::fromLetters(cells_, rows()); }

// fillLetter must not return kEmptyCell: an empty top row would stay empty and the loop would
// never end.
void LevelLayout::anchor(const std::function<char(Cell)>& fillLetter) {
    while (anchorOnce(fillLetter)) {
    }
}

bool LevelLayout::anchorOnce(const std::function<char(Cell)>& fill) {
    if (rows() == 0) return false;
    bool topEmpty = true;
    for (int c = 0; c < columnsInRow(0); ++c) topEmpty = topEmpty && !occupied({0, c});
    if (topEmpty) {
        for (int c = 0; c < columnsInRow(0); ++c) set({0, c}, fill({0, c}));
        return true;
    }
    const auto held = hanging();
    for (const Cell& loose : occupiedCells()) {
        if (held[loose.row][loose.col]) continue;
        // Climb towards the centre line until a bubble that hangs is reached, filling the way.
        for (Cell cell = loose; cell.row > 0;) {
            const Cell left = board::upperLeft(cell), right = board::upperRight(cell);
            const double centre = (kBoardColumns - 1) / 2.0;
            const double dl = std::abs(cellX(left.row, left.col) - centre);
            const double dr = std::abs(cellX(right.row, right.col) - centre);
            Cell up = !inside(left) ? right : !inside(right) ? left : dl <= dr ? left : right;
            // On a tie, as from column 4 of an odd row (x 4 and 5 above, centre 4.5), the climb
            // goes left and the right cell is filled as well, for symmetry.
            if (inside(left) && inside(right) && dl == dr && !occupied(right)) {
                set(right, fill(right));
                set(mirrorCell(right), fill(mirrorCell(right)));
            }
            const bool reached = occupied(up) && held[up.row][up.col];
            if (!occupied(up)) {
                set(up, fill(up));
                set(mirrorCell(up), fill(mirrorCell(up)));
            }
            if (reached) break;
            cell = up;
        }
        // The new chain makes held out of date, so the next pass computes it again.
        return true;
    }
    return false;
}

} // namespace assetgen
