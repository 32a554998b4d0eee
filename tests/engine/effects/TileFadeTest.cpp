// Timing and shape of the fade-out-up tiles: rows vanish from the bottom up, each shrinking
// towards its top edge, all gone exactly at the end.
#include <gtest/gtest.h>

#include "engine/TileGrid.h"

using namespace engine;

namespace {

TEST(FadeOutUpTiles, RowsVanishFromTheBottomUpAndAllAtTheEnd) {
    const int rows = 10;
    for (int r = 0; r < rows; ++r) {
        EXPECT_FLOAT_EQ(fadeOutUpTileFraction(r, rows, 0), 1) << r;
        EXPECT_FLOAT_EQ(fadeOutUpTileFraction(r, rows, 1), 0) << r;
    }
    // at any moment a lower row is never taller than a higher one, and the wave moves on
    for (float t : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
        for (int r = 1; r < rows; ++r)
            EXPECT_LE(fadeOutUpTileFraction(r - 1, rows, t), fadeOutUpTileFraction(r, rows, t)) << t;
        EXPECT_LT(fadeOutUpTileFraction(0, rows, t), 1) << t; // the bottom row starts at once
    }
    EXPECT_FLOAT_EQ(fadeOutUpTileFraction(rows - 1, rows, 0.5f), 1); // the top row still whole halfway
    EXPECT_FLOAT_EQ(fadeOutUpTileFraction(0, rows, 0.5f), 0);        // the bottom row gone halfway
    EXPECT_FLOAT_EQ(fadeOutUpTileFraction(0, 0, 0.5f), 0);
}

TEST(FadeOutUpTiles, TilesShrinkTowardsTheirTopEdge) {
    const Rect area(100, 200, 400, 300); // 4 x 3 tiles of 100 x 100
    for (float t : {0.f, 0.2f, 0.4f, 0.6f, 1.f}) {
        for (int row = 0; row < 3; ++row) {
            Rect tile = fadeOutUpTileRect(area, 4, 3, 2, row, t);
            EXPECT_FLOAT_EQ(tile.getMaxY(), 200 + 100 * (row + 1)) << t; // the top edge stays
            EXPECT_FLOAT_EQ(tile.getMinX(), 300);
            EXPECT_FLOAT_EQ(tile.size.width, 100);
            EXPECT_FLOAT_EQ(tile.size.height, 100 * fadeOutUpTileFraction(row, 3, t));
        }
    }
    EXPECT_EQ(fadeOutUpTileRect(area, 0, 3, 0, 0, 0.5f), Rect());
}

} // namespace
