/*
 * Gives each test a freshly reset director and clears the shared caches afterwards, since the
 * director and both caches are singletons that outlive a test. A derived fixture calls this set-up
 * first, then adds its own widgets or device. Injected touches reach the dispatcher at once, while
 * drawing and scrolling advance only through step(), at 1/60 second a frame.
 */
#include "UiFixture.h"

#include <memory>

#include "engine/HeadlessRenderDevice.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

using engine::Director;

void UiTest::SetUp() {
    Director* director = Director::getInstance();
    director->reset();
    director->setFrameSize(640, 960);
    director->setDesignResolutionSize(640, 960);
    director->setRenderDevice(std::make_unique<engine::HeadlessRenderDevice>());
    scene = engine::Scene::create();
    director->runWithScene(scene);
    group = engine::ui::TouchGroup::create();
    scene->addChild(group);
    step();
    // Installed after the first frame, so lines logged during set-up are not captured.
    engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
}

void UiTest::TearDown() {
    // The sink holds this fixture's pointer, so it must go before the fixture does.
    engine::setLogSink(nullptr);
    Director::getInstance()->reset();
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::TextureCache::getInstance().removeAllTextures();
}

void UiTest::makePicture(const std::string& key, int width, int height, engine::Color4B colour,
                         const std::string& frameName) {
    engine::Image image;
    image.width = width;
    image.height = height;
    for (int i = 0; i < width * height; ++i)
        image.rgba.insert(image.rgba.end(), {colour.r, colour.g, colour.b, colour.a});
    // The frame is built on the texture the cache returns, so both look-ups share it.
    engine::Texture2D* texture = engine::TextureCache::getInstance().addTexture(key, engine::Texture2D::create(image));
    if (!frameName.empty())
        engine::SpriteFrameCache::getInstance().addSpriteFrame(engine::SpriteFrame::create(texture), frameName);
}

void UiTest::step(int frames) {
    for (int i = 0; i < frames; ++i) Director::getInstance()->stepFrame(1.0f / 60);
}

// One fixed touch id makes down, move and up belong to the same finger.
void UiTest::down(float x, float y) { Director::getInstance()->getTouchDispatcher().touchBegan(1, {x, y}); }
void UiTest::move(float x, float y) { Director::getInstance()->getTouchDispatcher().touchMoved(1, {x, y}); }
void UiTest::up(float x, float y) { Director::getInstance()->getTouchDispatcher().touchEnded(1, {x, y}); }
