// Cell centres, neighbours, the group search with wildcards, the fall check, the blast area and
// the ripple rings, on small boards written in level-file letters.
#include <gtest/gtest.h>

#include "Board/BoardGrid.h"
#include "BoardTestSupport.h"

namespace {

using board::Board;
using board::Cell;
using boardtest::cellsText;

// The ceiling value is the centre height of row 0, and each row lies 54 lower. Columns are 60
// apart, from x 50 on even rows and 80 on odd ones: cell 1,8 is at 80 + 8 x 60 = 560 and 1000 - 54
// = 946.
TEST(BoardGrid, CellCentresFollowRowParityAndTheCeiling) {
    struct Case {
        int row, col;
        float x, y;
    };
    const Case table[] = {{0, 0, 50, 1000}, {1, 8, 560, 946}, {26, 9, 590, 1000 - 26 * 54}, {27, 8, 560, 1000 - 27 * 54}, {1, 0, 80, 946},
                          {2, 9, 590, 892}};
    for (const Case& c : table) {
        const board::Point p = board::cellCentre(c.row, c.col, 1000);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.row << "," << c.col;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.row << "," << c.col;
    }
}

// Even rows go left, upper left, lower left, right, upper right, lower right; odd rows go left,
// lower left, upper right, lower right, right, upper left. Column 0 of an odd row differs: at 1,0
// the lower left cell comes last. The group search lists its cells by this order, so changing it
// changes those results too.
TEST(BoardGrid, NeighboursComeInTheFixedOrderAndOnlyWhenOccupied) {
    const Board full = boardtest::fullBoard();
    struct Case {
        Cell cell;
        const char* expected;
    };
    const Case table[] = {
        {{0, 0}, "0,1 1,0"},
        {{1, 0}, "0,1 2,1 1,1 0,0 2,0"},
        {{2, 9}, "2,8 1,8 3,8"},
        {{1, 3}, "1,2 2,3 0,4 2,4 1,4 0,3"},
        {{2, 4}, "2,3 1,3 3,3 2,5 1,4 3,4"},
        {{1, 8}, "1,7 2,8 0,9 2,9 0,8"},
        {{27, 0}, "26,1 27,1 26,0"},
        {{27, 8}, "27,7 26,9 26,8"},
    };
    for (const Case& c : table) EXPECT_EQ(cellsText(board::neighbours(full, c.cell)), c.expected) << c.cell;

    // Only occupied cells are listed, and the cell itself need not hold a bubble.
    const Board sparse = Board::fromLetters({"R-R-------", "-B-------"});
    EXPECT_EQ(cellsText(board::neighbours(sparse, {0, 1})), "0,0 0,2 1,1");
    EXPECT_EQ(cellsText(board::neighbours(sparse, {1, 0})), "1,1 0,0");
}

TEST(BoardGrid, GroupSearchFollowsKindAndWildcards) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        Cell start;
        BubbleKind kind; // BubbleKindNone: the start cell's own kind
        const char* expected;
    };
    // A cell joins when it has the searched kind or is a wildcard, and the search carries on
    // through it. In GAR over -RR the search for red goes from 0,1 right to 0,2, then lower left
    // to 1,1 and right to 1,2. An empty start is searched from but not listed.
    const Case table[] = {
        {"a line of three", {"RRR-------"}, {0, 0}, BubbleKindNone, "0,0 0,1 0,2"},
        {"another colour stops it", {"RRBR------"}, {0, 0}, BubbleKindNone, "0,0 0,1"},
        {"depth first in neighbour order", {"RR--------", "RR-------"}, {0, 1}, BubbleKindNone, "0,1 0,0 1,0 1,1"},
        {"a wildcard joins and carries on", {"RAR-------"}, {0, 0}, BubbleKindNone, "0,0 0,1 0,2"},
        {"a wildcard serves every colour", {"BAB-------"}, {0, 0}, BubbleKindNone, "0,0 0,1 0,2"},
        {"wood never joins", {"RWR-------"}, {0, 0}, BubbleKindNone, "0,0"},
        {"a wildcard start searches the given kind", {"RAGR------", "G--------"}, {0, 1}, BubbleKindRed, "0,1 0,0"},
        {"the given kind reaches past the start", {"GAR-------", "-RR------"}, {0, 1}, BubbleKindRed,
         "0,1 0,2 1,1 1,2"},
        {"an empty start lists its group only", {"R-R-------", "-R-------"}, {0, 1}, BubbleKindRed, "0,0 0,2 1,1"},
    };
    for (const Case& c : table) {
        const Board b = Board::fromLetters(c.rows);
        const auto group = c.kind == BubbleKindNone ? board::sameKindGroup(b, c.start)
                                                    : board::sameKindGroup(b, c.start, c.kind);
        EXPECT_EQ(cellsText(group), c.expected) << c.name;
    }
}

// A bubble is loose when no chain of touching bubbles of whatever kind links it to row 0. The list
// runs from the lowest row upwards and left to right within a row, as in 3,3 3,4 2,3.
TEST(BoardGrid, FallCheckListsEveryBubbleNotHangingFromRowZero) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        const char* loose;
    };
    const Case table[] = {
        {"all hang", {"RR--------", "-R-------", "-R--------"}, ""},
        {"a gap cuts a piece off", {"R---------", "R--------", "---G------", "---GG-----"}, "3,3 3,4 2,3"},
        {"hanging through another loose bubble drops", {"----------", "RR-------", "-B--------"}, "2,1 1,0 1,1"},
        {"touching any anchored bubble holds", {"--------R-", "--------R", "BBBBBBBBR-"}, ""},
        {"wood and specials hang like any bubble", {"-W--------", "IC-------", "--E-------"}, ""},
        {"an empty board has none", {}, ""},
    };
    for (const Case& c : table) EXPECT_EQ(cellsText(board::looseCells(Board::fromLetters(c.rows))), c.loose) << c.name;
}

TEST(BoardGrid, HangingCellsCanCountOnlySomeKinds) {
    // Wood alone holding wood: the checker's rule that wood must be able to fall.
    const Board b = Board::fromLetters({"W-R-------", "W-R------", "---W------"});
    // The predicate decides which kinds may carry a chain to row 0; without it each kind counts,
    // so 2,3 then hangs through the reds at 1,2 and 0,2.
    const auto byWood = board::hangingCells(b, [](BubbleKind k) { return k == BubbleKindWood; });
    EXPECT_TRUE(byWood[0][0]);
    EXPECT_TRUE(byWood[1][0]);
    EXPECT_FALSE(byWood[2][3]); // hangs through red only
    EXPECT_TRUE(board::hangingCells(b)[2][3]);
}

// A full blast is 19 cells: the 6 neighbours, the 12 cells two steps away, and the centre last.
// Near an edge the cells outside are left out and the rest keep their order, so the top left
// corner has 7. Only the number of rows goes in, so the list says nothing about which cells are
// occupied.
TEST(BoardGrid, BlastAreaKeepsItsOrderAndStaysInsideTheBoard) {
    struct Case {
        const char* name;
        Cell centre;
        const char* expected;
    };
    const Case table[] = {
        {"odd centre", {3, 4},
         "2,4 2,5 3,3 3,5 4,4 4,5 1,3 1,4 1,5 5,3 5,4 5,5 2,3 4,3 3,2 2,6 3,6 4,6 3,4"},
        {"even centre", {4, 4},
         "3,3 3,4 4,3 4,5 5,3 5,4 2,3 2,4 2,5 6,3 6,4 6,5 3,2 4,2 5,2 4,6 3,5 5,5 4,4"},
        {"top left corner", {0, 0}, "0,1 1,0 2,0 2,1 0,2 1,1 0,0"},
        {"right edge of an odd row", {1, 8}, "0,8 0,9 1,7 2,8 2,9 3,7 3,8 0,7 2,7 1,6 1,8"},
        {"bottom right corner", {26, 9}, "25,8 26,8 27,8 24,8 24,9 25,7 26,7 27,7 26,9"},
    };
    for (const Case& c : table) EXPECT_EQ(cellsText(board::blastArea(board::kBoardRows, c.centre)), c.expected) << c.name;
}

TEST(BoardGrid, RippleRingsPushOutwardAndNeedABridge) {
    // Row 0: nothing above exists, so only the cells beside and below ripple.
    std::string cells;
    // The angle points from the centre to the cell: 180 is left, 360 right and 90 straight down,
    // so 1,3 at the lower left gets 120. The first four cells are the inner ring and the rest the
    // outer one.
    for (const auto& rc : board::rippleCells(board::kBoardRows, {0, 4}))
        cells += (cells.empty() ? "" : " ") + std::to_string(rc.cell.row) + "," + std::to_string(rc.cell.col) + "@" +
                 std::to_string(static_cast<int>(rc.angleDegrees));
    EXPECT_EQ(cells, "0,3@180 0,5@360 1,3@120 1,4@60 0,2@180 0,6@360 1,2@150 1,5@30 2,3@120 2,4@90 2,5@60");

    // Column 7 of an even row: the cell two to the right is bridged by the right neighbour.
    for (const auto& rc : board::rippleCells(board::kBoardRows, {4, 7})) {
        // Two steps along a row the only cell touching both ends is the one between them, so a
        // single bridge is expected. The size is asserted first because the next check reads
        // bridges[0].
        if (rc.cell == Cell{4, 9}) {
            EXPECT_EQ(rc.ring, 2);
            ASSERT_EQ(rc.bridges.size(), 1u);
            EXPECT_EQ(rc.bridges[0], (Cell{4, 8}));
        }
    }
}

} // namespace
