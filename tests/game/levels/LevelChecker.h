#pragma once
// Reads a stage level file through the engine and checks it against the rules every level of
// the game keeps: its format, that every bubble hangs from the top row, and that wood can fall.
#include <string>
#include <vector>

#include "Board/BubbleKind.h"

namespace levelcheck {

constexpr int kColumns = 10;
constexpr int kMaxRows = 60;

struct LevelBoard {
    std::vector<std::string> rows; // "Row0" … "Row<Rows>" as written
    // The kind in a cell; BubbleKindNone for an empty cell or one outside the row.
    BubbleKind kind(int row, int col) const;
};

// Loads a level file (a resource name or a path) with engine::dictionaryWithContentsOfFile.
// False, with the reasons in `problems`, when the file is missing or not a well-formed level.
bool readLevel(const std::string& file, LevelBoard& board, std::vector<std::string>& problems);

// Problems of one level's content: letters, odd-row width, hanging, wood. Empty when it is fine.
std::vector<std::string> checkBoard(const LevelBoard& board);

// What a level holds, for the rules across levels.
struct LevelCensus {
    int rows = 0;
    int colours = 0; // distinct colour kinds
    int bubbles = 0;
    int coins = 0, air = 0, electric = 0, wildcards = 0, wood = 0, bosses = 0;
    bool mirrored = false; // occupied cells symmetric about the vertical centre line
};
LevelCensus takeCensus(const LevelBoard& board);

// The largest share (0 … 1) of a level's bubbles that its first shot can clear: the shot lands
// in an empty cell a shot can reach from below, next to a bubble of the colour it carries, and
// its group of three or more pops and everything left hanging from nothing falls.
double largestFirstShotShare(const LevelBoard& board);

} // namespace levelcheck
