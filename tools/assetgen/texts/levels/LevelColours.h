#pragma once
// The colours a level uses: a palette of colour letters, rotated from level to level.
#include <string>

namespace assetgen {

// `count` distinct colour letters (1 … 9); `seed` rotates which colours a level gets.
std::string levelPalette(int count, int seed);
// True for the letters of the nine plain colours.
bool isColourLetter(char c);

} // namespace assetgen
