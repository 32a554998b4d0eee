// Labels as nodes: glyph quads drawn in one call, content size from the text, cheap repeated
// texts, colour and opacity, and fonts found through the search paths.
#include <gtest/gtest.h>

#include <dirent.h>

#include "../effects/CapturingDevice.h"
#include "engine/FileUtils.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelBMFont.h"
#include "engine/MediaCodecs.h"
#include "engine/TextureCache.h"

using namespace engine;
using testing_nodes::SceneTest;

namespace {

// Runs label tests in a scene whose files come from the fixture folder. The resource roots and
// search paths are global, so SetUp saves them and TearDown restores them, even when a test
// changes them again.
class LabelScene : public SceneTest {
protected:
    void SetUp() override {
        // The base goes first here and last in TearDown, so the caches are emptied while the test
        // scene is still set up.
        SceneTest::SetUp();
        registerMediaCodecs();
        FileUtils& files = FileUtils::getInstance();
        roots_ = files.getResourceRoots();
        paths_ = files.getSearchPaths();
        files.setResourceRoots({std::string(BUBBLE_SOURCE_DIR) + "/tests/fixtures"});
        files.setSearchPaths({"nodes"});
        clearBMFontCache();
    }
    void TearDown() override {
        TextureCache::getInstance().removeAllTextures();
        clearBMFontCache();
        FileUtils::getInstance().setResourceRoots(roots_);
        FileUtils::getInstance().setSearchPaths(paths_);
        SceneTest::TearDown();
    }
    std::vector<std::string> roots_, paths_;
};

TEST_F(LabelScene, CharMapLabelDrawsOneQuadPerGlyphInOneCall) {
    // 6 x 2 cells of 40 x 44 starting at '.'
    LabelAtlas* label = LabelAtlas::create("./09", "charmap_grid.png", 40, 44, '.');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(160, 44));
    const TextLayout& layout = label->getLayout();
    ASSERT_EQ(layout.quads.size(), 4u);
    EXPECT_EQ(layout.quads[0].source, Rect(0, 0, 40, 44));   // '.'
    EXPECT_EQ(layout.quads[1].source, Rect(40, 0, 40, 44));  // '/'
    // The cell index is the distance from '.': '9' is 57 - 46 = 11. With 6 cells in a row that is
    // row 1, column 5, so x = 5 * 40 = 200 and y = 44.
    EXPECT_EQ(layout.quads[3].source, Rect(200, 44, 40, 44)); // '9', second row

    // With a centre anchor and half scale, the 160 x 44 label covers 80 x 22 around its position,
    // so its corner lies 40 to the left and 11 below.
    label->setAnchorPoint(Point(0.5f, 0.5f));
    label->setPosition(Point(300, 200));
    label->setScale(0.5f);
    label->setColor(Color3B(255, 0, 0));
    label->setOpacity(128);
    scene->addChild(label);
    step(1);
    ASSERT_EQ(device->triangles.size(), 1u);
    const testing_nodes::TriangleDraw& draw = device->triangles[0];
    // Each glyph quad is drawn as two triangles, which makes six vertices.
    ASSERT_EQ(draw.vertices.size(), 4u * 6);
    // the first glyph's bottom-left corner: (300, 200) minus half the scaled size
    EXPECT_TRUE(draw.vertices[0].position.fuzzyEquals(Point(300 - 40, 200 - 11), 1e-3f));
    EXPECT_FLOAT_EQ(draw.vertices[0].u, 0);
    EXPECT_FLOAT_EQ(draw.vertices[0].v, 0.5f); // bottom of the first row of cells
    EXPECT_EQ(draw.vertices[0].color.r, 255);
    EXPECT_EQ(draw.vertices[0].color.g, 0);
    // Allows for rounding when the opacity is applied.
    EXPECT_NEAR(draw.vertices[0].color.a, 128, 1);
}

TEST_F(LabelScene, SameTextEveryFrameCostsNoRelayout) {
    LabelAtlas* label = LabelAtlas::create("12", "charmap_grid.png", 40, 44, '.');
    ASSERT_NE(label, nullptr);
    scene->addChild(label);
    // Creating the label may already have laid out its text, so the checks compare with this count
    // instead of with zero.
    unsigned layouts = label->getLayoutCount();
    for (int i = 0; i < 10; ++i) {
        label->setString("12");
        step(1);
    }
    EXPECT_EQ(label->getLayoutCount(), layouts);
    label->setString("1234");
    // The new layout is already counted here, before the next frame is drawn.
    EXPECT_EQ(label->getLayoutCount(), layouts + 1);
    EXPECT_EQ(label->getContentSize(), Size(160, 44));
    step(1);
    // One draw after eleven steps: the device holds the draws of the latest frame only.
    ASSERT_EQ(device->triangles.size(), 1u);
    EXPECT_EQ(device->triangles[0].vertices.size(), 4u * 6);
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    step(1);
    // An empty text issues no draw call at all, not one with zero vertices.
    EXPECT_TRUE(device->triangles.empty());
}

TEST_F(LabelScene, CharMapLabelRefusesMissingPictureAndBadCells) {
    EXPECT_EQ(LabelAtlas::create("1", "no_such_map.png", 40, 44, '.'), nullptr);
    // The cell size divides the picture into columns and rows, so zero and negative sizes are
    // refused at creation.
    EXPECT_EQ(LabelAtlas::create("1", "charmap_grid.png", 0, 44, '.'), nullptr);
    EXPECT_EQ(LabelAtlas::create("1", "charmap_grid.png", 40, -1, '.'), nullptr);
}

TEST_F(LabelScene, BitmapFontLabelUsesItsPageAndAlignment) {
    LabelBMFont* label = LabelBMFont::create("AB\nA", "fixture.fnt", 0, TextAlignment::Right);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label->getTexture(), nullptr);
    EXPECT_EQ(label->getTexture()->getPixelsWide(), 64);
    // "AB" is 12 + 10 - 2 = 20 wide with its kerning, and two lines of 20 give 40.
    EXPECT_EQ(label->getContentSize(), Size(20, 40));
    ASSERT_EQ(label->getLayout().quads.size(), 3u);
    // The second line is 12 wide in a block of 20. Right alignment moves it by 8, and the glyph's
    // own offset adds 1.
    EXPECT_EQ(label->getLayout().quads[2].dest.origin.x, 9);

    label->setAlignment(TextAlignment::Left);
    EXPECT_EQ(label->getLayout().quads[2].dest.origin.x, 1);
    // A alone is 12 wide and fits in 15, but "AB" needs 20. That makes three lines of 20, hence
    // the height of 60.
    label->setWidth(15); // "AB" no longer fits: "A", "B", "A"
    EXPECT_EQ(label->getContentSize().height, 60);

    scene->addChild(label);
    step(1);
    ASSERT_EQ(device->triangles.size(), 1u);
    EXPECT_EQ(device->triangles[0].vertices.size(), 3u * 6);
    EXPECT_EQ(device->triangles[0].texture, label->getTexture()->handle());

    // A failed change keeps the old font and its name, so the label stays usable.
    EXPECT_FALSE(label->setFntFile("missing.fnt"));
    EXPECT_EQ(label->getFntFile(), "fixture.fnt");
    EXPECT_EQ(LabelBMFont::create("x", "missing.fnt"), nullptr);
}

// The bitmap fonts the asset generator writes load as labels with every digit.
TEST_F(LabelScene, GeneratedFontsLoadWithTheirPages) {
    std::string dir = std::string(BUBBLE_GENERATED_RESOURCES) + "/fonts";
    DIR* d = opendir(dir.c_str());
    // The generated fonts are optional in a build, so a missing folder skips the test instead of
    // failing it.
    if (!d) GTEST_SKIP() << "no generated fonts in " << dir;
    FileUtils::getInstance().setResourceRoots({std::string(BUBBLE_GENERATED_RESOURCES)});
    FileUtils::getInstance().setSearchPaths({"fonts"});
    int fonts = 0;
    while (dirent* entry = readdir(d)) {
        std::string name = entry->d_name;
        // The length check keeps size() - 4 from wrapping around, and also passes over "." and
        // "..".
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".fnt") != 0) continue;
        ++fonts;
        LabelBMFont* label = LabelBMFont::create("0", name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_GT(label->getFont()->lineHeight, 0) << name;
    }
    closedir(d);
    // Without this, a folder holding no .fnt file would pass with nothing tested.
    EXPECT_GT(fonts, 0);
}

} // namespace
