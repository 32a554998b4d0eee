// A lost GL context: every texture comes back from its file into the same texture object,
// shaders and primitive state are rebuilt, observers hear of it, the scene is not touched.
// Checked on the recording device and on the SDL device drawing real pixels offscreen.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <string>

#include "HeadlessEngine.h"
#include "engine/Director.h"
#include "engine/DrawPrimitives.h"
#include "engine/GLContext.h"
#include "engine/Layer.h"
#include "engine/MediaCodecs.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/SdlRenderDevice.h"
#include "engine/ShaderCache.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

namespace {

engine::Image solid(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    engine::Image image;
    image.width = width;
    image.height = height;
    // The cast makes the whole product a size_t, so it cannot overflow int for large pictures.
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = r;
        image.rgba[i + 1] = g;
        image.rgba[i + 2] = b;
        image.rgba[i + 3] = 255;
    }
    return image;
}

// Carries no behaviour: the notification center needs a Ref to identify who observes, and the
// tests use this one for its identity.
class Listener : public engine::Ref {
public:
    Listener() = default;
};

class GLContextTest : public ::testing::Test {
protected:
    // The picture starts out red; the tests overwrite it with blue to tell a fresh read from kept
    // pixels. The observer captures this fixture, so TearDown has to remove it before the fixture
    // is destroyed.
    void SetUp() override {
        engine::registerMediaCodecs();
        picture = harness.writableDir() + "picture.png";
        ASSERT_TRUE(engine::writePngFile(solid(4, 4, 255, 0, 0), picture));
        listener = engine::adopt(new Listener());
        engine::NotificationCenter::getInstance().addObserver(
            listener.get(), engine::kEventComeToForeground, [this](engine::Ref*) { ++notified; });
    }
    void TearDown() override { engine::NotificationCenter::getInstance().removeAllObservers(listener.get()); }

    // A scene with one sprite of the picture and one of a texture made in code.
    engine::Scene* sceneWithSprites() {
        engine::Scene* scene = engine::Scene::create();
        fromFile = engine::Sprite::create(picture);
        // ASSERT works just in functions that return void, hence EXPECT here.
        EXPECT_NE(fromFile, nullptr);
        fromFile->setPosition(engine::Point(100, 100));
        scene->addChild(fromFile);
        // The key names no file, so this texture cannot be read again after a loss and has to come
        // back from pixels held in memory.
        made = engine::TextureCache::getInstance().addTexture("made-in-code",
                                                              engine::Texture2D::create(solid(2, 2, 0, 255, 0)));
        engine::Sprite* green = engine::Sprite::createWithTexture(made);
        green->setPosition(engine::Point(300, 100));
        scene->addChild(green);
        return scene;
    }

    // Declared first, so it is built before the other members and destroyed after them, including
    // the listener.
    bubble_test::HeadlessEngine harness;
    std::string picture;
    engine::RefPtr<Listener> listener;
    int notified = 0;
    engine::Sprite* fromFile = nullptr;
    engine::Texture2D* made = nullptr;
};

TEST_F(GLContextTest, RecreatedDeviceGetsEveryTextureFromItsFileAndTheEngineStateAgain) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = sceneWithSprites();
    director->runWithScene(scene);
    harness.step();
    // Kept to check later that the sprite still holds this same object, not an equal new one.
    engine::Texture2D* texture = fromFile->getTexture();

    // State a context loss must not keep.
    engine::setDrawColor(engine::Color4F(0.2f, 0.3f, 0.4f, 0.5f));
    engine::setLineWidth(7);
    director->setClearColor(engine::Color4B(9, 9, 9, 255));
    ASSERT_TRUE(engine::writePngFile(solid(4, 4, 0, 0, 255), picture)); // the file changes meanwhile

    auto device = std::make_unique<engine::HeadlessRenderDevice>();
    // The director takes ownership of the device below; this plain pointer stays for looking at
    // what was uploaded.
    engine::HeadlessRenderDevice* fresh = device.get();
    // The new device has to be in place before the resources are recreated, because that is where
    // the textures are uploaded.
    director->setRenderDevice(std::move(device));
    EXPECT_EQ(engine::recreateGLResources(), 1u) << "only the picture has a file";

    EXPECT_EQ(notified, 1);
    EXPECT_EQ(engine::currentGLProgram(), nullptr);
    engine::GLProgram* rebuilt = engine::ShaderCache::getInstance().getProgram(engine::GLProgram::kPositionUColor);
    ASSERT_NE(rebuilt, nullptr);
    // White is the expected starting colour, not the draw colour set before the loss.
    EXPECT_EQ(rebuilt->uniformColor(), engine::Color4F(1, 1, 1, 1));

    harness.step();
    EXPECT_EQ(director->getRunningScene(), scene);
    EXPECT_EQ(fromFile->getTexture(), texture) << "sprites keep their texture object";
    // The picture and the texture made in code, although the count returned above covers just the
    // one with a file.
    ASSERT_EQ(fresh->textureCount(), 2u);
    const engine::Image* uploaded = fresh->textureImage(texture->handle());
    ASSERT_NE(uploaded, nullptr);
    // Red was 255 in the first picture and blue 0, so these two channels tell the new file from
    // the old.
    EXPECT_EQ(uploaded->rgba[0], 0);
    EXPECT_EQ(uploaded->rgba[2], 255) << "the picture was read again from its file";
    const engine::Image* green = fresh->textureImage(made->handle());
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(green->rgba[1], 255) << "a texture made in code keeps its pixels";
}

TEST_F(GLContextTest, TheSdlDeviceDrawsTheReloadedPictureAfterItWasRecreated) {
    engine::Director* director = engine::Director::getInstance();
    // Both devices are made with the same options, so the pixel is looked up in frames of the same
    // size.
    auto sdlDevice = [] {
        engine::SdlDeviceOptions options;
        options.frameWidth = 640;
        options.frameHeight = 960;
        options.hidden = true;
        return engine::SdlRenderDevice::create(options);
    };
    auto first = sdlDevice();
    ASSERT_NE(first, nullptr);
    director->setRenderDevice(std::move(first));
    director->runWithScene(sceneWithSprites());
    // The 4-pixel picture grows to 80 units, so the point sampled at its centre is far from edges
    // where filtering would mix in the background.
    fromFile->setScale(20);
    harness.step();

    auto pixelAtSprite = [&] {
        engine::Image frame;
        EXPECT_TRUE(director->getRenderDevice()->readPixels(frame));
        const engine::Point at = director->designToFrameTransform().apply(engine::Point(100, 100));
        // Rows follow one another at 4 bytes per pixel: frame position (100, 100) in a frame 640
        // wide is byte (100 * 640 + 100) * 4 = 256400.
        const std::size_t index =
            (static_cast<std::size_t>(at.y) * static_cast<std::size_t>(frame.width) + static_cast<std::size_t>(at.x)) * 4;
        return std::make_tuple(frame.rgba[index], frame.rgba[index + 1], frame.rgba[index + 2]);
    };
    EXPECT_EQ(pixelAtSprite(), std::make_tuple(uint8_t{255}, uint8_t{0}, uint8_t{0}));

    ASSERT_TRUE(engine::writePngFile(solid(4, 4, 0, 0, 255), picture));
    // The director lets go of the first device before the second is made, so the textures cannot
    // be carried over from one to the other.
    director->setRenderDevice(nullptr);
    auto second = sdlDevice();
    ASSERT_NE(second, nullptr);
    director->setRenderDevice(std::move(second));
    // Needed before the next step: until then the textures have not been uploaded to the second
    // device.
    engine::recreateGLResources();
    harness.step();
    EXPECT_EQ(pixelAtSprite(), std::make_tuple(uint8_t{0}, uint8_t{0}, uint8_t{255}));
    EXPECT_EQ(notified, 1);
}

TEST(NotificationCenter, ObserversMayComeAndGoWhileANotificationIsDelivered) {
    engine::NotificationCenter& center = engine::NotificationCenter::getInstance();
    auto a = engine::adopt(new Listener());
    auto b = engine::adopt(new Listener());
    auto c = engine::adopt(new Listener());
    std::string calls;
    // A post with an object changes the observer list in the middle of delivery, and a post
    // without one just records the call. The first post gives "A*": b is removed before its turn
    // and c is added too late. The second gives "AC", as c is now on the list.
    center.addObserver(a.get(), "n", [&](engine::Ref* object) {
        calls += object ? "A*" : "A";
        if (!object) return;
        center.removeObserver(b.get(), "n");                                   // not called afterwards
        center.addObserver(c.get(), "n", [&](engine::Ref*) { calls += "C"; }); // waits for the next post
    });
    center.addObserver(b.get(), "n", [&](engine::Ref*) { calls += "B"; });
    // A second name for b, which removing it from "n" must leave alone; that is why removing all
    // of b's observers below still finds one.
    center.addObserver(b.get(), "other", [&](engine::Ref*) { calls += "O"; });
    center.postNotification("n", a.get());
    EXPECT_EQ(calls, "A*");
    calls.clear();
    center.postNotification("n");
    EXPECT_EQ(calls, "AC");
    EXPECT_EQ(center.observerCount("n"), 2u);
    // The center is shared by the process, so the test takes its observers out again; the returned
    // number is how many were removed.
    EXPECT_EQ(center.removeAllObservers(a.get()), 1);
    EXPECT_EQ(center.removeAllObservers(b.get()), 1);
    EXPECT_EQ(center.removeAllObservers(c.get()), 1);
    EXPECT_EQ(center.observerCount("n"), 0u);
}

} // namespace
