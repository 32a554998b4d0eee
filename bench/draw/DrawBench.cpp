// Drawing a frame of bubble-sized (90 x 90) tinted sprites offscreen through the scene graph
// and the SDL device: 300 and 1000 of them, each sprite on its own and all in one batch.
// Every iteration redraws the whole frame (a still scene would otherwise draw nothing after its
// first frame) and waits for the GPU, so the time is the whole frame's.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/SdlRenderDevice.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/Texture2D.h"

namespace {

engine::Texture2D* bubbleTexture() {
    engine::Image image;
    image.width = image.height = 90;
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 90; ++x) {
            const int dx = x - 45, dy = y - 45;
            const bool inside = dx * dx + dy * dy < 44 * 44;
            image.rgba.insert(image.rgba.end(), {255, static_cast<uint8_t>(200 + y / 2), 255, static_cast<uint8_t>(inside ? 255 : 0)});
        }
    return engine::Texture2D::create(image);
}

// Fills `parent` with `count` tinted, rotated sprites spread over the design area.
void addSprites(engine::Node* parent, engine::Texture2D* texture, int count) {
    for (int i = 0; i < count; ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
        sprite->setPosition(45 + static_cast<float>((i * 37) % 550), 45 + static_cast<float>((i * 53) % 870));
        sprite->setColor(engine::Color3B(static_cast<uint8_t>(80 + i % 170), static_cast<uint8_t>(255 - i % 200),
                                         static_cast<uint8_t>(120 + (i * 7) % 130)));
        sprite->setRotation(static_cast<float>(i % 360));
        parent->addChild(sprite);
    }
}

void drawFrames(benchmark::State& state, bool batched) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::SdlDeviceOptions options;
    options.frameWidth = 640;
    options.frameHeight = 960;
    options.hidden = true;
    auto device = engine::SdlRenderDevice::create(options);
    if (!device) {
        state.SkipWithError("no SDL render device");
        return;
    }
    engine::SdlRenderDevice* sdl = device.get();
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(640, 960);
    director->setDesignResolutionSize(640, 960);
    director->setRenderDevice(std::move(device));

    engine::Scene* scene = engine::Scene::create();
    engine::Texture2D* texture = bubbleTexture();
    engine::Node* parent = scene;
    if (batched) {
        parent = engine::SpriteBatchNode::createWithTexture(texture);
        scene->addChild(parent);
    }
    addSprites(parent, texture, static_cast<int>(state.range(0)));
    director->runWithScene(scene);
    director->stepFrame(1.0f / 60); // the scene enters and the texture uploads

    for (auto _ : state) {
        director->invalidateFrame();
        director->stepFrame(1.0f / 60);
        sdl->waitForGpu();
    }
    state.counters["drawCalls"] = sdl->frameStats().drawCalls;
    state.counters["pixels"] = static_cast<double>(sdl->frameStats().pixels);
    state.counters["sprites"] = static_cast<double>(state.range(0));
    state.counters["driver"] = sdl->driverName() == "opengl" ? 1 : 0;
    director->reset();
}

void BM_DrawSprites(benchmark::State& state) { drawFrames(state, false); }
void BM_DrawSpriteBatch(benchmark::State& state) { drawFrames(state, true); }

BENCHMARK(BM_DrawSprites)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawSpriteBatch)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
