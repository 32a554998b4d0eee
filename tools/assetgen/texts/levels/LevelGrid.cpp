#include "texts/levels/LevelGrid.h"

#include <cmath>
#include <deque>

namespace assetgen {

std::vector<Cell> neighbourCells(int rows, Cell cell) {
    const int r = cell.row, c = cell.col;
    // Even rows touch columns c - 1 and c of the rows above and below, odd rows c and c + 1.
    const int shift = r % 2 == 0 ? -1 : 0;
    const Cell candidates[] = {{r, c - 1},         {r, c + 1},         {r - 1, c + shift},
                               {r - 1, c + shift + 1}, {r + 1, c + shift}, {r + 1, c + shift + 1}};
    std::vector<Cell> result;
    for (const Cell& n : candidates)
        if (n.row >= 0 && n.row < rows && n.col >= 0 && n.col < columnsInRow(n.row)) result.push_back(n);
    return result;
}

LevelLayout::LevelLayout(int rows) : cells_(static_cast<std::size_t>(rows), std::string(kBoardColumns, kEmptyCell)) {}

std::vector<Cell> LevelLayout::occupiedCells() const {
    std::vector<Cell> cells;
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < columnsInRow(r); ++c)
            if (occupied({r, c})) cells.push_back({r, c});
    return cells;
}

std::vector<std::vector<bool>> LevelLayout::hanging(const std::string& skip) const {
    std::vector<std::vector<bool>> held(static_cast<std::size_t>(rows()), std::vector<bool>(kBoardColumns, false));
    auto counts = [&](Cell c) { return occupied(c) && skip.find(at(c)) == std::string::npos; };
    std::deque<Cell> queue;
    for (int c = 0; c < columnsInRow(0) && rows() > 0; ++c) {
        if (counts({0, c})) {
            held[0][c] = true;
            queue.push_back({0, c});
        }
    }
    while (!queue.empty()) {
        const Cell cell = queue.front();
        queue.pop_front();
        for (const Cell& n : neighbourCells(rows(), cell)) {
            if (!held[n.row][n.col] && counts(n)) {
                held[n.row][n.col] = true;
                queue.push_back(n);
            }
        }
    }
    return held;
}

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
            const int shift = cell.row % 2 == 0 ? -1 : 0;
            const Cell left{cell.row - 1, cell.col + shift}, right{cell.row - 1, cell.col + shift + 1};
            const double centre = (kBoardColumns - 1) / 2.0;
            const double dl = std::abs(cellX(left.row, left.col) - centre);
            const double dr = std::abs(cellX(right.row, right.col) - centre);
            Cell up = !inside(left) ? right : !inside(right) ? left : dl <= dr ? left : right;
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
        return true;
    }
    return false;
}

} // namespace assetgen
