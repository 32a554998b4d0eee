#pragma once
// Colour placement of a level: a palette of colour letters and a pattern (bands, rings,
// chevrons, mirrored blocks …) that assigns each cell one of them.
#include <string>

#include "texts/levels/LevelGrid.h"

namespace assetgen {

int colourPatternCount();
// `count` distinct colour letters (1 … 9); `seed` rotates which colours a level gets.
std::string levelPalette(int count, int seed);
// The colour letter of a cell under `pattern` (0 … colourPatternCount() - 1).
char patternColour(int pattern, const std::string& palette, int rows, Cell cell);

} // namespace assetgen
