// How many pixels a frame redraws against how many it changes, drawn by the software render
// device at the window's 540 x 960 (design 640 x 960 fitted in), frame by frame:
//  - BM_RedrawnAndChangedPixels/0: an endless game in play, a tap a second;
//  - BM_RedrawnAndChangedPixels/1: the main menu (its bubbles rise for ever).
// Counters per frame: "redrawn" (pixels cleared and redrawn, the device's statistics),
// "changed" (pixels that differ from the frame before), "tiles16" (the pixels of the 16 x 16
// tiles holding a changed pixel), "redrawnToChanged" (the ratio of the first two); the time is
// that of a whole frame (update, recording, damage, drawing, reading back the frame to compare).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "Game/GamePlayLayer.h"
#include "GameApplication.h"
#include "GameResources.h"
#include "HeadlessEngine.h"
#include "Layers/MainMenu.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/SoftwareRenderDevice.h"

namespace {

constexpr int kWidth = 540, kHeight = 960, kTile = 16;

struct FrameCounts {
    uint64_t changed = 0, tiles = 0;
};

// The pixels that differ between two frames of kWidth x kHeight, and those of the tiles they lie in.
FrameCounts compare(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after) {
    FrameCounts counts;
    const int tilesAcross = (kWidth + kTile - 1) / kTile;
    std::vector<bool> tileChanged(std::size_t(tilesAcross) * ((kHeight + kTile - 1) / kTile), false);
    for (int y = 0; y < kHeight; ++y) {
        const uint8_t* a = before.data() + std::size_t(y) * kWidth * 4;
        const uint8_t* b = after.data() + std::size_t(y) * kWidth * 4;
        if (std::memcmp(a, b, std::size_t(kWidth) * 4) == 0) continue;
        for (int x = 0; x < kWidth; ++x)
            if (std::memcmp(a + 4 * x, b + 4 * x, 4) != 0) {
                ++counts.changed;
                tileChanged[std::size_t(y / kTile) * tilesAcross + x / kTile] = true;
            }
    }
    for (std::size_t t = 0; t < tileChanged.size(); ++t) {
        if (!tileChanged[t]) continue;
        const int tx = int(t % tilesAcross) * kTile, ty = int(t / tilesAcross) * kTile;
        counts.tiles += uint64_t(std::min(kTile, kWidth - tx)) * uint64_t(std::min(kTile, kHeight - ty));
    }
    return counts;
}

void BM_RedrawnAndChangedPixels(benchmark::State& state) {
    bubble_test::HeadlessEngine engine(kWidth, kHeight);
    engine::setLogSink([](const std::string&) {});
    gametest::startGameResources();
    engine::Director* director = engine::Director::getInstance();
    director->setDesignResolutionSize(640, 960, GameApplication::fitPolicyForFrame(kWidth, kHeight));
    engine::SoftwareDeviceOptions options;
    options.frameWidth = kWidth;
    options.frameHeight = kHeight;
    std::unique_ptr<engine::SoftwareRenderDevice> owned = engine::SoftwareRenderDevice::create(options);
    engine::SoftwareRenderDevice* device = owned.get();
    director->setRenderDevice(std::move(owned));
    const bool inPlay = state.range(0) == 0;
    if (inPlay) {
        VariableBank::sharedBank()->setIsFstMovedown(false);
        VariableCell::sharedBank()->setCurrentGameMode(GameModeEndless);
        director->runWithScene(GamePlayLayer::scene());
    } else {
        director->runWithScene(MainMenu::scene());
    }
    int frame = 0;
    auto step = [&] {
        if (inPlay && frame % 60 == 0) engine.tap(engine::Point(160 + float(frame / 60 % 5) * 80, 700));
        engine.step(1.f / 60);
        ++frame;
    };
    for (int i = 0; i < 300; ++i) step(); // past Ready/Go and the menu's entrance
    engine::Image image;
    device->readPixels(image);
    std::vector<uint8_t> last = image.rgba;
    uint64_t redrawn = 0, changed = 0, tiles = 0, frames = 0;
    for (auto _ : state) {
        const uint64_t drawnBefore = device->framesDrawn();
        step();
        if (device->framesDrawn() != drawnBefore) redrawn += device->frameStats().pixels;
        device->readPixels(image);
        const FrameCounts counts = compare(last, image.rgba);
        changed += counts.changed;
        tiles += counts.tiles;
        last.swap(image.rgba);
        ++frames;
    }
    state.counters["redrawn"] = double(redrawn) / double(frames);
    state.counters["changed"] = double(changed) / double(frames);
    state.counters["tiles16"] = double(tiles) / double(frames);
    state.counters["redrawnToChanged"] = changed ? double(redrawn) / double(changed) : 0;
    engine::setLogSink(nullptr);
}
BENCHMARK(BM_RedrawnAndChangedPixels)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(1200);

} // namespace
