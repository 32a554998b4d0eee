#include "texts/levels/LevelColours.h"

#include <algorithm>

#include "texts/levels/LevelGrid.h"

namespace assetgen {
namespace {

// Colours in the order levels take them up: the four easiest to tell apart first.
const char kColourOrder[] = {letter::Red,    letter::Blue, letter::Yellow, letter::Green, letter::Purple,
                             letter::Orange, letter::Cyan, letter::White,  letter::Black};
constexpr int kColourTotal = 9;

} // namespace

std::string levelPalette(int count, int seed) {
    count = std::max(1, std::min(count, kColourTotal));
    // The first levels keep to the four easy colours; later ones rotate through all nine.
    const int pool = count <= 4 && seed < 40 ? 4 : kColourTotal;
    std::string palette;
    for (int i = 0; i < count; ++i) palette += kColourOrder[(seed + i) % std::max(pool, count)];
    return palette;
}

bool isColourLetter(char c) { return std::string("YRBGPDZOX").find(c) != std::string::npos; }

} // namespace assetgen
