// Sprite sheets: a plist written by Python's plistlib, read into the sprite-frame cache, with
// PNG and texture-archive textures; bad entries are skipped, bad sheets refused.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/MediaCodecs.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureArchive.h"
#include "engine/TextureCache.h"
#include "render/SpriteSheetLoader.h"

namespace {

using engine::Point;
using engine::Rect;

// Loads sprite sheets that a Python script generates afresh for each fixture test, then checks the
// cached frames, their textures and the logged messages. SetUp adds an atlas picture and an
// archive made from it, points the resource roots at the generated directory and collects log
// lines in a string that tests search. The caches, log sink, resource roots and archive key belong
// to the whole process, so TearDown empties both caches and detaches the sink. The text-form test
// at the end needs no fixture and calls the parsers directly.
class SpriteSheets : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep tests running in parallel from sharing a directory.
        dir = ::testing::TempDir() + "sprite_sheets_" + std::to_string(getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Old output is removed first, so leftovers of a run with the same process id cannot
        // satisfy a test. A failed script stops here, and gtest then skips the test body.
        ASSERT_EQ(std::system(("rm -rf '" + dir + "' && python3 " BUBBLE_SOURCE_DIR
                               "/tests/engine/render/sheet_peer.py '" + dir + "'").c_str()),
                  0);
        engine::Image atlas;
        atlas.width = 64;
        atlas.height = 48;
        atlas.rgba.assign(64 * 48 * 4, 255);
        ASSERT_TRUE(engine::writePngFile(atlas, dir + "/atlas.png"));
        std::ifstream png(dir + "/atlas.png", std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration.
        const std::string bytes((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
        const uint32_t key[4] = {9, 8, 7, 6};
        // Loading through the cache passes no key, so the installed key must equal the one used
        // for encoding below.
        engine::setTextureArchiveKey(key);
        // Nothing here creates the sub directory, so the script must have run before this write.
        std::ofstream(dir + "/sub/arch.pvr.ccz", std::ios::binary) << engine::encodeTextureArchive(bytes, key);

        engine::FileUtils::getInstance().setResourceRoots({dir});
        // The tests reuse the same relative names under different directories, so remembered
        // lookups must not carry over.
        engine::FileUtils::getInstance().purgeCachedEntries();
        engine::registerMediaCodecs();
        engine::setLogSink([this](const std::string& line) { logged += line + "\n"; });
    }
    void TearDown() override {
        // The sink captured this fixture's address and must be gone before the fixture is
        // destroyed.
        engine::setLogSink(nullptr);
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::TextureCache::getInstance().removeAllTextures();
    }
    engine::SpriteFrameCache& cache() { return engine::SpriteFrameCache::getInstance(); }

    std::string dir;
    std::string logged;
};

TEST_F(SpriteSheets, ReadsEveryKeyAndSkipsBadFrames) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile("sheet.plist")) << logged;
    // A bad entry costs only itself: three frames load although five others in the sheet are
    // skipped.
    EXPECT_EQ(cache().count(), 3u) << logged;

    const engine::SpriteFrame* red = cache().spriteFrameByName("red.png");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->getRect(), Rect(0, 0, 16, 16));
    EXPECT_FALSE(red->isRotated());
    EXPECT_EQ(red->getTexture()->getPixelsWide(), 64);

    const engine::SpriteFrame* green = cache().spriteFrameByName("green.png");
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(green->getRect(), Rect(16, 0, 16, 16));
    EXPECT_EQ(green->getOffset(), Point(0, 0));
    EXPECT_EQ(green->getOriginalSize(), engine::Size(16, 16)); // defaults to the rectangle
    EXPECT_EQ(green->getTexture(), red->getTexture());         // one texture per sheet

    const engine::SpriteFrame* tall = cache().spriteFrameByName("tall.png");
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(tall->getRect(), Rect(0, 16, 16, 32)); // covers 32 x 16 texture pixels, rotated
    EXPECT_TRUE(tall->isRotated());
    EXPECT_EQ(tall->getOffset(), Point(1, -2));
    EXPECT_EQ(tall->getOriginalSize(), engine::Size(20, 36));

    for (const char* skipped : {"outside.png", "garbled.png", "notadict.png", "badoffset.png", "flatsize.png"}) {
        EXPECT_EQ(cache().spriteFrameByName(skipped), nullptr) << skipped;
        EXPECT_NE(logged.find(std::string("frame ") + skipped + " skipped"), std::string::npos) << skipped;
    }
}

TEST_F(SpriteSheets, RemovingBySheetNameKeepsTheFrames) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile("sheet.plist"));
    // Frames outlive this call; the removal by frame name below is what takes one out.
    cache().removeSpriteFramesFromFile("sheet.plist");
    EXPECT_EQ(cache().count(), 3u);
    EXPECT_NE(cache().spriteFrameByName("red.png"), nullptr);
    cache().removeSpriteFrameByName("red.png");
    EXPECT_EQ(cache().spriteFrameByName("red.png"), nullptr);
}

TEST_F(SpriteSheets, TextureNameIsRelativeToTheSheetAndMayBeAnArchive) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile("sub/arch.plist")) << logged;
    const engine::SpriteFrame* blue = cache().spriteFrameByName("blue.png");
    ASSERT_NE(blue, nullptr);
    // 48 is the atlas height, so the archive was decrypted and the PNG inside it decoded.
    EXPECT_EQ(blue->getTexture()->getPixelsHigh(), 48);
    EXPECT_NE(engine::TextureCache::getInstance().textureForKey("sub/arch.pvr.ccz"), nullptr);
}

TEST_F(SpriteSheets, BadSheetsAreRefusedWithAReason) {
    struct Case { const char* sheet; const char* reason; };
    const Case cases[] = {
        {"absent.plist", "file not found"},
        {"broken.plist", "no \"frames\" dictionary"},
        {"noframes.plist", "no \"frames\" dictionary"},
        {"notexture.plist", "texture missing.png cannot be loaded"},
    };
    for (const Case& c : cases) {
        // Clearing ties the message to the current sheet.
        logged.clear();
        EXPECT_FALSE(cache().addSpriteFramesWithFile(c.sheet)) << c.sheet;
        EXPECT_NE(logged.find(std::string("sprite sheet ") + c.sheet + ": " + c.reason), std::string::npos) << logged;
    }
    // A refused sheet leaves no frames behind, even when only its texture is at fault.
    EXPECT_EQ(cache().count(), 0u);
}

TEST(SpriteSheetText, PointAndRectForms) {
    struct Case { const char* text; bool ok; Rect rect; };
    // Spaces, signs and exponents are accepted, so 3e1 reads as 30. Nesting must be exact with
    // nothing after it, and 1e30 is refused although a float can hold it, so values are bounded in
    // size too.
    const Case rects[] = {
        {"{{1,2},{3,4}}", true, Rect(1, 2, 3, 4)},
        {" { { 1.5 , -2 } , { 3e1 , 4 } } ", true, Rect(1.5f, -2, 30, 4)},
        {"{{1,2},{3,4}", false, {}},   {"{{1,2},{3,4}}x", false, {}}, {"{{1,2,3,4}}", false, {}},
        {"{{a,2},{3,4}}", false, {}},  {"{{1,2},{3,nan}}", false, {}}, {"", false, {}},
        {"{{1,2},{3,1e30}}", false, {}},
    };
    for (const Case& c : rects) {
        Rect r;
        EXPECT_EQ(engine::parseRectText(c.text, r), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(r, c.rect) << c.text;
        }
    }
    Point p;
    EXPECT_TRUE(engine::parsePointText("{-3,4.25}", p));
    EXPECT_EQ(p, Point(-3, 4.25f));
    EXPECT_FALSE(engine::parsePointText("{1}", p));
    EXPECT_FALSE(engine::parsePointText("{1,2,3}", p));
}

} // namespace
