#pragma once
// The outlines a level's bubbles form: pyramids, diamonds, hearts, columns, letters and more.
// Tall levels repeat their motif in stacked tiles so the shape stays recognisable.
#include "texts/levels/LevelGrid.h"

namespace assetgen {

int shapeCount();
const char* shapeName(int shape);
// True when `shape` covers the cell on a board `rows` high; `variant` picks proportions (and,
// for letters, the word), so one shape gives many different levels.
bool shapeCovers(int shape, int rows, int variant, Cell cell);

} // namespace assetgen
