#include "texts/levels/LevelShapes.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace assetgen {
namespace {

enum ShapeId {
    Block, Funnel, Pyramid, Diamond, Heart, Columns, Stripes, Chevrons, Letters, Rings, Hourglass, Cross,
    Arrow, Honeycomb, Arch, Checker, ShapeTotal
};

const char* const kNames[ShapeTotal] = {"block", "funnel", "pyramid", "diamond", "heart", "columns",
                                        "stripes", "chevrons", "letters", "rings", "hourglass", "cross",
                                        "arrow", "honeycomb", "arch", "checker"};

// Position of a cell inside its motif tile: u across (-1 left … 1 right), v down (0 … 1).
struct TilePoint {
    double u, v;
    int tileRow, tileRows;
};

TilePoint tilePoint(int rows, int variant, Cell cell) {
    const int tile = rows <= 16 ? rows : 11 + variant % 4;
    const int tileRow = cell.row % tile;
    const int tileRows = std::min(tile, rows - (cell.row - tileRow));
    const double u = (cellX(cell.row, cell.col) - (kBoardColumns - 1) / 2.0) / ((kBoardColumns - 1) / 2.0);
    const double v = tileRows > 1 ? static_cast<double>(tileRow) / (tileRows - 1) : 0.0;
    return {u, v, tileRow, tileRows};
}

// 3 × 5 capital letters, one string of 15 pixels each, row by row.
const char* letterPixels(char letter) {
    switch (letter) {
    case 'A': return "010101111101101";
    case 'B': return "110101110101110";
    case 'E': return "111100110100111";
    case 'G': return "111100101101111";
    case 'H': return "101101111101101";
    case 'I': return "111010010010111";
    case 'K': return "101110100110101";
    case 'L': return "100100100100111";
    case 'M': return "101111111101101";
    case 'N': return "110101101101101";
    case 'O': return "111101101101111";
    case 'P': return "111101111100100";
    case 'S': return "111100111001111";
    case 'T': return "111010010010010";
    case 'U': return "101101101101111";
    case 'V': return "101101101101010";
    case 'W': return "101101111111101";
    case 'X': return "101101010101101";
    case 'Y': return "101101010010010";
    default: return "000000000000000";
    }
}

// Two-letter words, two letters side by side per line, lines stacked down the board.
const char* const kWords[] = {"HI", "GO", "OK", "UP", "WOW", "YES", "TOP", "BIG", "POP", "WIN", "HEY", "BOOM",
                              "LOVE", "SKY", "BUBBLE", "MAGIC", "STAR", "EPIC", "GEMS", "BONUS", "AWESOME"};

bool lettersCover(int rows, int variant, Cell cell) {
    if (cell.row == 0) return true; // a bar for the letters to hang from
    const char* word = kWords[static_cast<std::size_t>(variant) % (sizeof kWords / sizeof kWords[0])];
    const int letters = static_cast<int>(std::strlen(word));
    const int lines = (letters + 1) / 2;
    // Lines of two letters, six rows apart, repeated down the board.
    const int line = ((cell.row - 1) / 6) % lines, lineRow = (cell.row - 1) % 6;
    if (lineRow == 5 || cell.row >= rows) return false;
    // Letter boxes start at x 1 and x 6; a pixel covers the cells within half a cell of it, so
    // strokes on the shifted odd rows stay joined.
    const double x = cellX(cell.row, cell.col);
    for (int side = 0; side < 2; ++side) {
        const int index = line * 2 + side;
        if (index >= letters) break;
        const double left = side == 0 ? 1.0 : 6.0;
        for (int px = 0; px < 3; ++px)
            if (letterPixels(word[index])[lineRow * 3 + px] == '1' && std::abs(x - left - px) <= 0.5) return true;
    }
    return false;
}

} // namespace

int shapeCount() { return ShapeTotal; }

const char* shapeName(int shape) { return shape >= 0 && shape < ShapeTotal ? kNames[shape] : "?"; }

bool shapeCovers(int shape, int rows, int variant, Cell cell) {
    const TilePoint p = tilePoint(rows, variant, cell);
    const double u = p.u, v = p.v, au = std::abs(u);
    const double spread = 0.15 * (variant % 3);
    switch (shape) {
    case Block: return true;
    case Funnel: return au <= 1.0 - v * (0.8 - spread);
    case Pyramid: return p.tileRow < 2 || au <= 0.2 + (0.8 + spread) * v;
    case Diamond: return p.tileRow == 0 || au + std::abs(2 * v - 1) <= 1.05 + spread;
    case Heart: {
        const double x = u * 1.3, y = 1.2 - 2.4 * v;
        const double a = x * x + y * y - 1;
        return a * a * a - x * x * y * y * y <= 0;
    }
    case Columns: {
        const int pillar = static_cast<int>(std::floor(cellX(cell.row, cell.col) / 2.5));
        const double height = 0.45 + 0.55 * std::abs(std::sin(1.3 * pillar + variant));
        return p.tileRow == 0 || (std::fmod(cellX(cell.row, cell.col), 2.5) < 1.6 && v <= height);
    }
    case Stripes: return cell.row % 4 != 3 || (cell.col + cell.row / 4 + variant) % 3 == 0;
    case Chevrons: return cell.row == 0 || static_cast<int>(std::floor(cell.row - au * (2 + variant % 3))) % 4 < 2;
    case Letters: return lettersCover(rows, variant, cell);
    case Rings: {
        const double d = std::sqrt(u * u + (2 * v - 1) * (2 * v - 1));
        return p.tileRow == 0 || static_cast<int>(std::floor(d * (3 + variant % 2))) % 2 == 0;
    }
    case Hourglass: return au <= 0.25 + 0.8 * std::abs(2 * v - 1);
    case Cross: return p.tileRow == 0 || std::abs(au - std::abs(2 * v - 1)) <= 0.3 + spread;
    case Arrow: return p.tileRow == 0 || (v < 0.5 ? au <= 0.3 : au <= 2.0 * (1.0 - v) + 0.05);
    case Honeycomb: return !(cell.row % 3 == 1 && (cell.col + cell.row / 3 + variant) % 3 == 1);
    case Arch: return v < 0.35 || au >= 0.45 - spread / 2;
    case Checker: {
        const int block = static_cast<int>(std::floor(cellX(cell.row, cell.col) / 2.0 + 0.25));
        return cell.row == 0 || (cell.row / 2 + block) % 2 == 0;
    }
    default: return false;
    }
}

} // namespace assetgen
