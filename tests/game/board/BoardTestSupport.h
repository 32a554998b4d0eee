#pragma once
// Small helpers for the board tables: cells printed as "(r, c)" so a failing case reads well.
#include <ostream>
#include <string>
#include <vector>

#include "Board/BoardGrid.h"

namespace board {
inline std::ostream& operator<<(std::ostream& out, Cell c) { return out << "(" << c.row << ", " << c.col << ")"; }
} // namespace board

namespace boardtest {

inline std::string cellsText(const std::vector<board::Cell>& cells) {
    std::string text;
    for (const board::Cell& c : cells)
        text += (text.empty() ? "" : " ") + std::to_string(c.row) + "," + std::to_string(c.col);
    return text;
}

// A full board: every cell holds a red bubble.
inline board::Board fullBoard() {
    board::Board b;
    for (int r = 0; r < b.rows(); ++r)
        for (int c = 0; c < board::columnsInRow(r); ++c) b.place({r, c}, BubbleKindRed);
    return b;
}

} // namespace boardtest
