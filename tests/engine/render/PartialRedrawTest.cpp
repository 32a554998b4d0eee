// Frames redrawn in part hold exactly the pixels of the same frame drawn whole, on both real
// devices (SDL's OpenGL renderer offscreen, and the software device), for a scene where every
// kind of drawing node changes at once (see BusyScene.h).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>

#include "BusyScene.h"
#include "HeadlessEngine.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/SdlRenderDevice.h"
#include "engine/SoftwareRenderDevice.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"

using namespace engine;
using bubble_test::differingPixels;
using bubble_test::patternTexture;

namespace {

// The parameter names the device: "opengl" or "software".
class PartialRedraw : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        std::unique_ptr<RenderDevice> device;
        if (GetParam() == "software") {
            SoftwareDeviceOptions options;
            options.frameWidth = 320;
            options.frameHeight = 480;
            device = SoftwareRenderDevice::create(options);
        } else {
            SdlDeviceOptions options;
            options.frameWidth = 320;
            options.frameHeight = 480;
            options.hidden = true;
            device = SdlRenderDevice::create(options);
        }
        ASSERT_NE(device, nullptr);
        Director* director = Director::getInstance();
        director->setFrameSize(320, 480);
        director->setDesignResolutionSize(640, 960); // half a pixel per design unit: edges fall inside pixels
        director->setRenderDevice(std::move(device));
    }

    Image frame() {
        Image image;
        EXPECT_TRUE(Director::getInstance()->getRenderDevice()->readPixels(image));
        return image;
    }

    // A running scene with an opaque background layer.
    static Scene* runSceneOverBackground() {
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        scene->addChild(LayerColor::create(Color4B(20, 60, 90, 255), 640, 960), -10);
        return scene;
    }

    bubble_test::HeadlessEngine engine{320, 480};
};

} // namespace

TEST_P(PartialRedraw, PartFramesEqualWholeFramesForEveryKindOfNode) {
    Director* director = Director::getInstance();
    ASSERT_NE(bubble_test::runBusyScene(), nullptr);
    engine.step();
    Image previous = frame();
    unsigned partFrames = 0;
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        director->resume();
        engine.step();
        const FrameStats stats = director->getRenderDevice()->frameStats();
        const Image part = frame();
        EXPECT_NE(differingPixels(part, previous), 0u) << "every frame changes something";
        if (stats.areas > 0) ++partFrames;
        // The same frame again, drawn whole: nothing moves while the director is paused.
        director->pause();
        director->invalidateFrame();
        engine.step();
        EXPECT_EQ(director->getRenderDevice()->frameStats().areas, 0u);
        const Image whole = frame();
        EXPECT_EQ(differingPixels(part, whole), 0u);
        previous = whole;
    }
    EXPECT_GE(partFrames, 12u) << "most frames were redrawn in part";
}

// The triangles of one mesh that move far are redrawn where they were and where they are.
TEST_P(PartialRedraw, MeshesRedrawTheTrianglesThatChanged) {
    Director* director = Director::getInstance();
    Scene* scene = runSceneOverBackground();
    Texture2D* opaque = patternTexture(48, 40, 255);
    Sprite* still = Sprite::createWithTexture(opaque);
    still->setPosition(100, 100);
    scene->addChild(still);
    Node* jumper = bubble_test::createJumper(opaque);
    jumper->setPosition(300, 650);
    scene->addChild(jumper);
    engine.step();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        director->resume();
        engine.step();
        EXPECT_GT(director->getRenderDevice()->frameStats().areas, 0u);
        const Image part = frame();
        director->pause();
        director->invalidateFrame();
        engine.step();
        EXPECT_EQ(differingPixels(part, frame()), 0u);
    }
}

// A batch of overlapping see-through sprites whose mesh changes in the middle each frame: one
// leaves, one joins at the front, two swap their drawing order, one moves, a loose sprite lands
// in it. Only the changed sprites are redrawn, and the pixels where they overlap the others
// must still come out in the right order.
TEST_P(PartialRedraw, BatchesChangedInTheMiddleEqualWholeFrames) {
    Director* director = Director::getInstance();
    Scene* scene = runSceneOverBackground();
    Texture2D* seeThrough = patternTexture(48, 40, 160);
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(seeThrough);
    scene->addChild(batch);
    std::vector<Sprite*> sprites;
    for (int i = 0; i < 16; ++i) {
        Sprite* sprite = Sprite::createWithTexture(seeThrough);
        sprite->setPosition(60.f + 30.f * float(i % 8), 300.f + 28.f * float(i / 8)); // each overlaps its neighbours
        batch->addChild(sprite, i);
        sprites.push_back(sprite);
    }
    Sprite* loose = Sprite::createWithTexture(seeThrough);
    loose->setPosition(400, 700);
    scene->addChild(loose);
    engine.step();
    const std::function<void()> changes[] = {
        [&] { batch->removeChild(sprites[5], true); },
        [&] {
            Sprite* sprite = Sprite::createWithTexture(seeThrough);
            sprite->setPosition(130, 310);
            batch->addChild(sprite, -1);
        },
        [&] {
            sprites[9]->setZOrder(11);
            sprites[10]->setZOrder(9);
        },
        [&] { sprites[12]->setPosition(sprites[12]->getPositionX() + 7.5f, sprites[12]->getPositionY() - 11.25f); },
        [&] {
            loose->retain();
            loose->removeFromParent();
            loose->setPosition(150, 320);
            batch->addChild(loose, 3);
            loose->release();
        },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE(i);
        changes[i]();
        engine.step();
        EXPECT_GT(director->getRenderDevice()->frameStats().areas, 0u) << "drawn in part";
        EXPECT_LT(director->getRenderDevice()->frameStats().pixels, uint64_t(320 * 480 / 8)) << "only the changed sprites";
        const Image part = frame();
        director->invalidateFrame();
        engine.step();
        EXPECT_EQ(differingPixels(part, frame()), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, PartialRedraw, ::testing::Values("opengl", "software"),
                         [](const testing::TestParamInfo<std::string>& param) { return param.param; });
