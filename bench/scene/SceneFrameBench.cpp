// One frame step of a scene of 1000 sprites, each running a sequence of actions, drawn through
// the headless device.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/Director.h"
#include "engine/HeadlessRenderDevice.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using namespace engine;

// Times director steps over 1000 sprites that move, scale and fade at once, so the cost covers
// action stepping as well as drawing. The director is a shared singleton, so it is reset before
// the scene is built and again at the end.
static void BM_FrameOf1000ActingSprites(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->reset();
    director->setRenderDevice(std::make_unique<HeadlessRenderDevice>());
    Image image;
    image.width = image.height = 32;
    image.rgba.assign(32 * 32 * 4, 255);
    RefPtr<Texture2D> texture(Texture2D::create(image));
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    for (int i = 0; i < 1000; ++i) {
        Sprite* sprite = Sprite::createWithTexture(texture.get());
        // Rows of 40, 16 units apart: sprite 41 lands at (16, 16).
        sprite->setPosition(static_cast<float>(i % 40) * 16, static_cast<float>(i / 40) * 16);
        scene->addChild(sprite);
        // One pass lasts 2 s (0.5 + 0.25 + 0.25 + 0.5 + 0.25 + 0.25, the call adding 0), or about
        // 120 timed steps. The opposite moves cancel out, so repeats don't drift.
        sprite->runAction(RepeatForever::create(Sequence::create(
            {EaseInOut::create(MoveBy::create(0.5f, Point(10, 0)), 2), ScaleTo::create(0.25f, 1.2f),
             FadeTo::create(0.25f, 128), MoveBy::create(0.5f, Point(-10, 0)), ScaleTo::create(0.25f, 1),
             FadeTo::create(0.25f, 255), CallFunc::create([] {})})));
    }
    // An untimed step of zero seconds keeps first-frame work out of the measurement without
    // advancing the actions.
    director->stepFrame(0);
    for (auto _ : state) director->stepFrame(1.f / 60);
    state.counters["drawCalls"] = director->getRenderDevice()->frameStats().drawCalls;
    director->reset();
}
BENCHMARK(BM_FrameOf1000ActingSprites)->Unit(benchmark::kMicrosecond);
