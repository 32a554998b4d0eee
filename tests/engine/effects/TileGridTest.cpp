// The fade-out-up tile effect on a node in a running scene: what it draws over its run, its
// end state and StopGrid.
#include <gtest/gtest.h>

#include "CapturingDevice.h"
#include "engine/ActionInterval.h"
#include "engine/Layer.h"
#include "engine/TileGrid.h"

using namespace engine;
using testing_nodes::SceneTest;

namespace {

using TileScene = SceneTest;

TEST_F(TileScene, RowsVanishBottomUpOverTheDurationThenNothingShowsUntilStopGrid) {
    LayerColor* layer = LayerColor::create(Color4B(0, 0, 255, 255), 400, 300);
    layer->setPosition(Point(100, 200));
    scene->addChild(layer);
    step(1);
    ASSERT_EQ(device->triangles.size(), 1u); // the plain layer

    layer->runAction(Sequence::create({FadeOutUpTiles::create(1.0f, Size(4, 3)), DelayTime::create(0.5f),
                                       StopGrid::create()}));
    step(1);
    auto* grid = dynamic_cast<FadeOutUpTileGrid*>(layer->getGrid());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->area(*layer), Rect(100, 200, 400, 300));

    step(29); // half-way
    EXPECT_NEAR(grid->getProgress(), 0.5, 0.02);
    std::vector<Rect> tiles = grid->tileRects(*layer);
    ASSERT_EQ(tiles.size(), 12u);
    for (size_t i = 0; i < tiles.size(); ++i) {
        int row = int(i) / 4;
        EXPECT_FLOAT_EQ(tiles[i].getMaxY(), 200 + 100 * (row + 1)) << i; // shrinking towards the top edge
        EXPECT_FLOAT_EQ(tiles[i].size.height, 100 * fadeOutUpTileFraction(row, 3, grid->getProgress()));
    }
    EXPECT_LT(tiles[0].size.height, tiles[11].size.height);
    // every drawn band lies inside the clip it was drawn under, squashed towards its top edge
    EXPECT_FALSE(device->triangles.empty());
    EXPECT_EQ(device->clips.size(), device->triangles.size());
    for (size_t i = 0; i < device->triangles.size(); ++i) {
        const Rect& clip = device->clips[i];
        float top = -1e9f, bottom = 1e9f;
        for (const Vertex& v : device->triangles[i].vertices) {
            top = std::max(top, v.position.y);
            bottom = std::min(bottom, v.position.y);
        }
        // the band's own row (100 high, top edge at the clip's top) shrunk to the clip's height:
        // the whole layer is squashed by that factor about the row's top edge
        float squash = clip.size.height / 100;
        EXPECT_NEAR(top, clip.getMaxY() + squash * (500 - clip.getMaxY()), 1e-2f) << i;
        EXPECT_NEAR(bottom, clip.getMaxY() - squash * (clip.getMaxY() - 200), 1e-2f) << i;
        EXPECT_FLOAT_EQ(clip.getMinX(), 100);
        EXPECT_FLOAT_EQ(clip.getMaxX(), 500);
    }

    step(31); // the end of the run: every tile gone, nothing drawn
    EXPECT_FLOAT_EQ(grid->getProgress(), 1);
    for (const Rect& tile : grid->tileRects(*layer)) EXPECT_FLOAT_EQ(tile.size.height, 0);
    EXPECT_TRUE(device->triangles.empty());
    EXPECT_TRUE(layer->isVisible()); // the grid hides it, not its visibility

    step(31); // StopGrid after the delay: drawn whole again
    EXPECT_EQ(layer->getGrid(), nullptr);
    ASSERT_EQ(device->triangles.size(), 1u);
    EXPECT_TRUE(device->clips.empty());
}

} // namespace
