#include "texts/levels/LevelColours.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

// Colours in the order levels take them up: the four easiest to tell apart first.
const char kColourOrder[] = {letter::Red,    letter::Blue, letter::Yellow, letter::Green, letter::Purple,
                             letter::Orange, letter::Cyan, letter::White,  letter::Black};
constexpr int kColourTotal = 9;

enum Pattern { RowBands, MirrorColumns, Diagonals, Rings, Chevrons, MirrorBlocks, Halves, ColumnPairs, PatternTotal };

} // namespace

int colourPatternCount() { return PatternTotal; }

std::string levelPalette(int count, int seed) {
    count = std::max(1, std::min(count, kColourTotal));
    // The first levels keep to the four easy colours; later ones rotate through all nine.
    const int pool = count <= 4 && seed < 40 ? 4 : kColourTotal;
    std::string palette;
    for (int i = 0; i < count; ++i) palette += kColourOrder[(seed + i) % std::max(pool, count)];
    return palette;
}

char patternColour(int pattern, const std::string& palette, int rows, Cell cell) {
    const int k = static_cast<int>(palette.size());
    const double x = cellX(cell.row, cell.col);
    const double fromCentre = std::abs(x - (kBoardColumns - 1) / 2.0);
    const double y = cell.row * 0.87;
    int index = 0;
    switch (pattern) {
    case RowBands: index = cell.row / 2; break;
    case MirrorColumns: index = static_cast<int>(fromCentre / 1.5); break;
    case Diagonals: index = static_cast<int>(std::floor((x + y) / 2.0)); break;
    case Rings: {
        const double centreY = std::min(rows, 14) * 0.87 / 2;
        const double dy = std::fmod(y, 14 * 0.87) - centreY;
        index = static_cast<int>(std::sqrt(fromCentre * fromCentre + dy * dy) / 1.6);
        break;
    }
    case Chevrons: index = static_cast<int>(std::floor((cell.row + fromCentre) / 2.0)); break;
    case MirrorBlocks: index = cell.row / 3 + static_cast<int>(fromCentre / 2.5); break;
    case Halves: index = cell.row / 3 + (x < (kBoardColumns - 1) / 2.0 ? 0 : 1); break;
    case ColumnPairs: index = static_cast<int>((x + 0.25) / 2.0) + cell.row / 6; break;
    default: break;
    }
    return palette[static_cast<std::size_t>(((index % k) + k) % k)];
}

} // namespace assetgen
