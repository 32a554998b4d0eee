/*
 * Reads a level file into rows of letters, then judges and measures those rows. readLevel fills a
 * LevelBoard; checkBoard, takeCensus and largestFirstShotShare each work on that board afterwards
 * and leave it unchanged. Questions of hanging, neighbours and groups go to a board::Board built
 * from the same letters. Content faults are collected so that one pass reports them together,
 * whereas a broken file format stops the reading.
 */
#include "LevelChecker.h"

#include <algorithm>
#include <set>

#include "Board/BoardGrid.h"
#include "engine/AutoreleasePool.h"
#include "engine/Plist.h"
#include "engine/Values.h"

namespace levelcheck {
namespace {

int columnsIn(int row) { return board::columnsInRow(row); }

// The level's board as the game's grid of kinds (letters past a row's cells make no bubble).
board::Board asBoard(const LevelBoard& level) {
    return board::Board::fromLetters(level.rows, static_cast<int>(level.rows.size()));
}

std::string cellName(int r, int c) { return "(" + std::to_string(r) + ", " + std::to_string(c) + ")"; }

// Takes one to three digits only; the length limit keeps the number at 999 or less, so adding one
// to it later cannot overflow. A sign or a space fails.
bool isDecimal(const std::string& text) {
    if (text.empty() || text.size() > 3) return false;
    for (char ch : text)
        if (ch < '0' || ch > '9') return false;
    return true;
}

} // namespace

BubbleKind LevelBoard::kind(int row, int col) const {
    if (row < 0 || row >= static_cast<int>(rows.size()) || col < 0 || col >= columnsIn(row)) return BubbleKindNone;
    const std::string& text = rows[static_cast<std::size_t>(row)];
    // The text may be shorter than its row: with "R" in row 0, column 0 is red and columns 1 to 9
    // are empty.
    return col < static_cast<int>(text.size()) ? bubbleKindForLetter(text[static_cast<std::size_t>(col)])
                                               : BubbleKindNone;
}

bool readLevel(const std::string& file, LevelBoard& board, std::vector<std::string>& problems) {
    // Releases the autoreleased objects when the function returns; the rows stay valid because
    // their text is copied into board.rows.
    engine::AutoreleasePool pool;
    board.rows.clear();
    engine::Dictionary* level = engine::dictionaryWithContentsOfFile(file);
    const engine::String* rowsText = level->valueForKey("Rows");
    if (!rowsText || !isDecimal(rowsText->text())) {
        problems.push_back(file + ": no decimal \"Rows\" text");
        return false;
    }
    const int last = rowsText->intValue();
    // "Rows" is the index of the last row, not a count: "59" means Row0 to Row59, 60 rows, and
    // passes, while "60" is refused.
    if (last + 1 > kMaxRows) {
        problems.push_back(file + ": " + std::to_string(last + 1) + " rows, more than " + std::to_string(kMaxRows));
        return false;
    }
    std::set<std::string> expectedKeys = {"Rows"};
    for (int r = 0; r <= last; ++r) {
        const std::string key = "Row" + std::to_string(r);
        expectedKeys.insert(key);
        const engine::String* row = level->valueForKey(key);
        if (!row) {
            problems.push_back(file + ": \"" + key + "\" is missing or not text");
            return false;
        }
        board.rows.push_back(row->text());
    }
    for (const std::string& key : level->allKeys())
        if (!expectedKeys.count(key)) problems.push_back(file + ": unexpected key \"" + key + "\"");
    // The list must come in empty, since an older entry would make a well-formed file return
    // false.
    return problems.empty();
}

std::vector<std::string> checkBoard(const LevelBoard& board) {
    std::vector<std::string> problems;
    const int rows = static_cast<int>(board.rows.size());
    for (int r = 0; r < rows; ++r) {
        const std::string& text = board.rows[static_cast<std::size_t>(r)];
        if (static_cast<int>(text.size()) > kColumns)
            problems.push_back("row " + std::to_string(r) + " is longer than " + std::to_string(kColumns));
        // An odd row has nine cells, so kind() would silently ignore a tenth letter; a filler such
        // as '-' there is allowed.
        if (r % 2 == 1 && text.size() >= kColumns && bubbleKindForLetter(text[kColumns - 1]) != BubbleKindNone)
            problems.push_back("odd row " + std::to_string(r) + " has a bubble in its tenth character");
        for (char ch : text)
            if (ch < '!' || ch > '~') problems.push_back("row " + std::to_string(r) + " holds a non-printing byte");
    }
    const board::Board grid = asBoard(board);
    const auto held = board::hangingCells(grid);
    // Follows wood only, so a marked cell has an unbroken chain of wood up to the top row.
    const auto heldByWood = board::hangingCells(grid, [](BubbleKind k) { return k == BubbleKindWood; });
    int bubbles = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columnsIn(r); ++c) {
            const BubbleKind kind = board.kind(r, c);
            if (kind == BubbleKindNone) continue;
            ++bubbles;
            if (!held[r][c]) problems.push_back("bubble at " + cellName(r, c) + " does not hang from the top row");
            if (kind == BubbleKindWood && r == 0) problems.push_back("wood in the top row at " + cellName(r, c));
            else if (heldByWood[r][c]) problems.push_back("wood at " + cellName(r, c) + " hangs through wood alone");
        }
    }
    if (bubbles == 0) problems.push_back("the level holds no bubble");
    return problems;
}

LevelCensus takeCensus(const LevelBoard& board) {
    LevelCensus census;
    census.rows = static_cast<int>(board.rows.size());
    std::set<BubbleKind> colours;
    // Holds until a cell disproves it, so a board without rows counts as mirrored.
    census.mirrored = true;
    for (int r = 0; r < census.rows; ++r) {
        for (int c = 0; c < columnsIn(r); ++c) {
            const BubbleKind kind = board.kind(r, c);
            const bool mirrorOccupied = board.kind(r, columnsIn(r) - 1 - c) != BubbleKindNone;
            // Compares occupancy, not kind: in a nine-cell row, column 2 pairs with 9 - 1 - 2 = 6,
            // and different bubbles in the two still match.
            if ((kind != BubbleKindNone) != mirrorOccupied) census.mirrored = false;
            if (kind == BubbleKindNone) continue;
            ++census.bubbles;
            if (isColorBubbleKind(kind)) colours.insert(kind);
            census.coins += kind == BubbleKindCoin;
            census.air += kind == BubbleKindAir;
            census.electric += kind == BubbleKindElectric;
            census.wildcards += kind == BubbleKindBaida;
            census.wood += kind == BubbleKindWood;
            census.bosses += kind == BubbleKindBoss1 || kind == BubbleKindBoss2;
        }
    }
    census.colours = static_cast<int>(colours.size());
    return census;
}

} // namespace levelcheck

namespace levelcheck {

double largestFirstShotShare(const LevelBoard& level) {
    const int rows = static_cast<int>(level.rows.size()) + 1; // one free row below the level
    board::Board grid = board::Board::fromLetters(level.rows, rows);
    const int total = grid.count();
    if (total == 0) return 0;
    // Flood the empty cells from the free bottom row: those are the cells a shot can get to.
    std::vector<board::Cell> open;
    std::set<std::pair<int, int>> reached;
    for (int c = 0; c < columnsIn(rows - 1); ++c) {
        open.push_back({rows - 1, c});
        reached.insert({rows - 1, c});
    }
    // Walks by index because open grows inside the loop, which could invalidate iterators; the
    // reached set admits each cell once, so the walk ends.
    for (std::size_t i = 0; i < open.size(); ++i)
        for (const board::Cell& n : board::neighbourCells(rows, open[i]))
            if (!grid.occupied(n) && reached.insert({n.row, n.col}).second) open.push_back(n);
    int most = 0;
    for (const board::Cell& landing : open) {
        std::set<BubbleKind> colours;
        for (const board::Cell& n : board::neighbours(grid, landing))
            if (isColorBubbleKind(grid.kind(n))) colours.insert(grid.kind(n));
        // Only a colour touching the landing cell can join a group, so other colours need no try;
        // each try starts from a fresh copy of the grid.
        for (BubbleKind colour : colours) {
            board::Board shot = grid;
            shot.place(landing, colour);
            const std::vector<board::Cell> group = board::sameKindGroup(shot, landing);
            if (group.size() < 3) continue;
            for (const board::Cell& c : group) shot.clear(c);
            // Worked out after the pop, so it shows which bubbles lost their hold. With
            // "--RR------" over "--BB-----", red clears 3 - 1 = 2, both blues fall, and 4 of 4
            // gives 1.0.
            const auto held = board::hangingCells(shot);
            int cleared = static_cast<int>(group.size()) - 1; // the shot's own bubble is not the level's
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < columnsIn(r); ++c) cleared += shot.occupied(r, c) && !held[r][c];
            most = std::max(most, cleared);
        }
    }
    return static_cast<double>(most) / total;
}

} // namespace levelcheck
