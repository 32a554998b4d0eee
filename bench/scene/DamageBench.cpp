// The per-frame cost of finding what changed: recording a frame of many sprites into a display
// list and comparing it with the last one, for a still frame, one sprite moved, and every sprite
// moved, and a batch losing a sprite in the middle of its mesh; and a whole frame step of a
// still scene (nothing drawn).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Director.h"
#include "engine/DisplayList.h"
#include "engine/HeadlessRenderDevice.h"
#include "engine/RenderContext.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"

using namespace engine;

namespace {

// A running scene of `count` sprites in a grid, drawn through the headless device.
Scene* spriteGrid(int count, RefPtr<Texture2D>& texture) {
    Director* director = Director::getInstance();
    director->reset();
    director->setRenderDevice(std::make_unique<HeadlessRenderDevice>());
    Image image;
    image.width = image.height = 16;
    image.rgba.assign(16 * 16 * 4, 255);
    texture = Texture2D::create(image);
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    for (int i = 0; i < count; ++i) {
        Sprite* sprite = Sprite::createWithTexture(texture.get());
        sprite->setPosition(static_cast<float>(i % 40) * 16, static_cast<float>(i / 40) * 16);
        scene->addChild(sprite);
    }
    director->stepFrame(0);
    return scene;
}

void record(Scene* scene, DisplayList& list) {
    Director* director = Director::getInstance();
    list.begin(*director->getRenderDevice(), director->designToFrameTransform(), director->getFrameSize());
    RenderContext context(list);
    scene->visit(context);
}

// range(0): sprites moved between the two frames (0, 1 or all).
void BM_RecordAndCompare1000Sprites(benchmark::State& state) {
    RefPtr<Texture2D> texture;
    Scene* scene = spriteGrid(1000, texture);
    const auto moved = static_cast<std::size_t>(state.range(0));
    DisplayList before, after;
    record(scene, before);
    std::size_t areas = 0;
    float offset = 0;
    for (auto _ : state) {
        offset = offset > 0 ? 0.f : 3.f;
        for (std::size_t i = 0; i < moved; ++i) {
            Node* sprite = scene->getChildren()[i];
            sprite->setPosition(static_cast<float>(i % 40) * 16 + offset, sprite->getPositionY());
        }
        record(scene, after);
        areas = frameDamage(before, after, 8).size();
        std::swap(before, after);
    }
    state.counters["areas"] = static_cast<double>(areas);
    Director::getInstance()->reset();
}
BENCHMARK(BM_RecordAndCompare1000Sprites)->Arg(0)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A whole frame step of 1000 still sprites: update, record, compare, draw nothing.
void BM_StillFrameOf1000Sprites(benchmark::State& state) {
    RefPtr<Texture2D> texture;
    spriteGrid(1000, texture);
    Director* director = Director::getInstance();
    auto* device = static_cast<HeadlessRenderDevice*>(director->getRenderDevice());
    for (auto _ : state) director->stepFrame(1.f / 60);
    state.counters["framesDrawn"] = static_cast<double>(device->framesDrawn());
    director->reset();
}
BENCHMARK(BM_StillFrameOf1000Sprites)->Unit(benchmark::kMicrosecond);

// One batch of 1000 sprites in one mesh whose middle sprite comes and goes each frame: every
// sprite after it moves in the vertex order, and only that sprite's place is damaged.
void BM_CompareBatchLosingOneSprite(benchmark::State& state) {
    RefPtr<Texture2D> texture;
    Scene* scene = spriteGrid(0, texture);
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture.get());
    scene->addChild(batch);
    for (int i = 0; i < 1000; ++i) {
        Sprite* sprite = Sprite::createWithTexture(texture.get());
        sprite->setPosition(static_cast<float>(i % 40) * 16, static_cast<float>(i / 40) * 16);
        batch->addChild(sprite);
    }
    Node* middle = batch->getChildren()[500];
    DisplayList before, after;
    record(scene, before);
    uint64_t damaged = 0;
    for (auto _ : state) {
        middle->setVisible(!middle->isVisible());
        record(scene, after);
        damaged = 0;
        for (const PixelRect& area : frameDamage(before, after, 8)) damaged += area.area();
        std::swap(before, after);
    }
    state.counters["damagedPixels"] = static_cast<double>(damaged);
    Director::getInstance()->reset();
}
BENCHMARK(BM_CompareBatchLosingOneSprite)->Unit(benchmark::kMicrosecond);

// Merging the damage of many scattered changes into a few areas.
void BM_AddDamage(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<PixelRect> rects;
        for (int i = 0; i < count; ++i) addDamage(rects, PixelRect{(i * 97) % 500, (i * 61) % 900, 20, 20}, 8);
        benchmark::DoNotOptimize(rects.data());
    }
}
BENCHMARK(BM_AddDamage)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
