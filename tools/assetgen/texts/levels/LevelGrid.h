#pragma once
// A level's board as the level files hold it: rows of letters, ten cells in even rows and nine
// in odd rows (odd rows sit half a cell to the right), row 0 at the ceiling.
#include <functional>
#include <string>
#include <vector>

#include "Board/BoardGrid.h"

namespace assetgen {

constexpr int kBoardColumns = board::kColumns;
constexpr int kMaxLevelRows = board::kStockRows;
constexpr char kEmptyCell = '-'; // the filler letter: makes no bubble

// Letters of the bubble kinds a level may hold.
namespace letter {
constexpr char Yellow = letterForBubbleKind(BubbleKindYellow), Red = letterForBubbleKind(BubbleKindRed),
               Blue = letterForBubbleKind(BubbleKindBlue), Green = letterForBubbleKind(BubbleKindGreen),
               Purple = letterForBubbleKind(BubbleKindPurple), Black = letterForBubbleKind(BubbleKindBlack),
               White = letterForBubbleKind(BubbleKindWhite), Orange = letterForBubbleKind(BubbleKindOrange),
               Cyan = letterForBubbleKind(BubbleKindCyan), Electric = letterForBubbleKind(BubbleKindElectric),
               Wildcard = letterForBubbleKind(BubbleKindBaida), Wood = letterForBubbleKind(BubbleKindWood),
               Coin = letterForBubbleKind(BubbleKindCoin), Air = letterForBubbleKind(BubbleKindAir),
               Boss1 = letterForBubbleKind(BubbleKindBoss1), Boss2 = letterForBubbleKind(BubbleKindBoss2);
}

// The game's own grid: cells, rows of ten and nine, neighbours and the hanging rule.
using board::Cell;
using board::columnsInRow;
// Horizontal position in cell widths, 0 … 9 (odd rows are shifted by half a cell).
inline double cellX(int row, int col) { return col + (row % 2 == 0 ? 0.0 : 0.5); }
// The cell at the mirrored place across the board's vertical centre line.
inline Cell mirrorCell(Cell cell) { return {cell.row, columnsInRow(cell.row) - 1 - cell.col}; }

class LevelLayout {
public:
    explicit LevelLayout(int rows);
    int rows() const { return static_cast<int>(cells_.size()); }
    bool inside(Cell c) const { return c.row >= 0 && c.row < rows() && c.col >= 0 && c.col < columnsInRow(c.row); }
    char at(Cell c) const { return inside(c) ? cells_[c.row][c.col] : kEmptyCell; }
    bool occupied(Cell c) const { return at(c) != kEmptyCell; }
    void set(Cell c, char letter) {
        if (inside(c)) cells_[c.row][c.col] = letter;
    }
    // The row as written into a level file: ten letters, or nine for an odd row.
    std::string rowText(int row) const { return cells_[row].substr(0, columnsInRow(row)); }
    std::vector<Cell> occupiedCells() const;
    // The layout as the game's board of kinds.
    board::Board toBoard() const;
    // Cells that hang from row 0 through occupied neighbours.
    std::vector<std::vector<bool>> hanging() const { return board::hangingCells(toBoard()); }
    // Links every group of bubbles that does not hang from row 0 up to the bubbles that do, with
    // chains of `fillLetter(cell)` bubbles placed symmetrically; fills row 0 when it is empty.
    void anchor(const std::function<char(Cell)>& fillLetter);

private:
    bool anchorOnce(const std::function<char(Cell)>& fill);
    std::vector<std::string> cells_;
};

} // namespace assetgen
