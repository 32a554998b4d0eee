// Sheet frames drawn by sprites through the SDL device: the rectangle's top-left origin, a
// frame stored rotated, and a trimmed frame with an offset (x right, y up) all land right.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/MediaCodecs.h"
#include "engine/Scene.h"
#include "engine/SdlRenderDevice.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace {

struct Rgb { int r, g, b; };

// 64 x 48: red (0,0)-(16,16), green (16,0)-(32,16), blue (32,0)-(40,8); at (0,16) a 16 x 32
// picture (white top half, magenta bottom half) stored turned 90 degrees clockwise (32 x 16:
// magenta left, white right).
engine::Image colourAtlas() {
    engine::Image image;
    image.width = 64;
    image.height = 48;
    image.rgba.assign(64 * 48 * 4, 0);
    auto fill = [&](int x0, int y0, int w, int h, Rgb c) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * 64 + x) * 4];
                p[0] = static_cast<uint8_t>(c.r);
                p[1] = static_cast<uint8_t>(c.g);
                p[2] = static_cast<uint8_t>(c.b);
                p[3] = 255;
            }
    };
    fill(0, 0, 16, 16, {255, 0, 0});
    fill(16, 0, 16, 16, {0, 255, 0});
    fill(32, 0, 8, 8, {0, 0, 255});
    fill(0, 16, 16, 16, {255, 0, 255});
    fill(16, 16, 16, 16, {255, 255, 255});
    return image;
}

class RenderedSheet : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test: ctest runs the tests of this program in parallel.
        const std::string dir = ::testing::TempDir() + "rendered_sheet_" + std::to_string(getpid()) + "_" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        ASSERT_EQ(std::system(("rm -rf '" + dir + "' && python3 " BUBBLE_SOURCE_DIR
                               "/tests/engine/render/sheet_peer.py '" + dir + "'").c_str()),
                  0);
        ASSERT_TRUE(engine::writePngFile(colourAtlas(), dir + "/colours.png"));
        engine::FileUtils::getInstance().setResourceRoots({dir});
        engine::FileUtils::getInstance().purgeCachedEntries();
        engine::registerMediaCodecs();

        engine::SdlDeviceOptions options;
        options.frameWidth = options.frameHeight = 200;
        options.hidden = true;
        auto device = engine::SdlRenderDevice::create(options);
        ASSERT_NE(device, nullptr);
        engine::Director* director = engine::Director::getInstance();
        director->setFrameSize(200, 200);
        director->setDesignResolutionSize(200, 200);
        director->setRenderDevice(std::move(device));
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("drawn.plist"));
    }
    void TearDown() override {
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::Director::getInstance()->reset();
    }

    // Draws one frame, centred, four times its size, and reads the result.
    void drawFrame(const char* name) {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 255)));
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
        ASSERT_NE(sprite, nullptr) << name;
        sprite->setPosition(100, 100);
        sprite->setScale(4);
        scene->addChild(sprite);
        engine::Director* director = engine::Director::getInstance();
        director->runWithScene(scene);
        director->stepFrame(1.0f / 60);
        ASSERT_TRUE(director->getRenderDevice()->readPixels(frame));
    }

    Rgb at(int x, int designY) const {
        const uint8_t* p = &frame.rgba[(static_cast<std::size_t>(199 - designY) * 200 + x) * 4];
        return {p[0], p[1], p[2]};
    }

    engine::Image frame;
};

bool is(Rgb c, Rgb want) {
    return std::abs(c.r - want.r) < 8 && std::abs(c.g - want.g) < 8 && std::abs(c.b - want.b) < 8;
}

TEST_F(RenderedSheet, PlainFrameShowsItsRectangle) {
    drawFrame("green.png");
    EXPECT_TRUE(is(at(100, 100), {0, 255, 0}));
    EXPECT_TRUE(is(at(72, 72), {0, 255, 0}));
    EXPECT_TRUE(is(at(127, 127), {0, 255, 0}));
    EXPECT_TRUE(is(at(100, 140), {0, 0, 0})); // 16 x 4 = 64: ends at 132
}

TEST_F(RenderedSheet, RotatedFrameIsDrawnUpright) {
    drawFrame("tall.png");
    EXPECT_TRUE(is(at(100, 140), {255, 255, 255})); // top half of the picture
    EXPECT_TRUE(is(at(100, 60), {255, 0, 255}));    // bottom half
    EXPECT_TRUE(is(at(80, 100 + 60), {255, 255, 255}));
    EXPECT_TRUE(is(at(100, 175), {0, 0, 0}));       // 32 x 4 = 128 high: 36..164
    EXPECT_TRUE(is(at(140, 100), {0, 0, 0}));       // 16 x 4 = 64 wide: 68..132
}

TEST_F(RenderedSheet, TrimmedFrameSitsAtItsOffset) {
    drawFrame("dot.png");
    EXPECT_TRUE(is(at(116, 116), {0, 0, 255}));
    EXPECT_TRUE(is(at(84, 84), {0, 0, 0}));
    EXPECT_TRUE(is(at(116, 84), {0, 0, 0}));
}

} // namespace
