// The software render device's rasteriser, and SDL's OpenGL device beside it for scale: a
// whole 540 x 960 frame of 1000 bubble-sized (90 x 90 texels, drawn at 76 x 76 pixels) sprites,
// tinted, upright (one pass per quad) or turned (two triangles), blended normally or added;
// and a partial frame that redraws four 120 x 120 areas of it, as a frame in play does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/SdlRenderDevice.h"
#include "engine/SoftwareRenderDevice.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

engine::Image bubblePicture() {
    engine::Image image;
    image.width = image.height = 90;
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 90; ++x) {
            const int dx = x - 45, dy = y - 45;
            const int d2 = dx * dx + dy * dy;
            const uint8_t alpha = d2 < 42 * 42 ? 255 : d2 < 45 * 45 ? 128 : 0; // a soft rim
            image.rgba.insert(image.rgba.end(), {255, static_cast<uint8_t>(200 + y / 2), static_cast<uint8_t>(120 + x), alpha});
        }
    return image;
}

struct Sprites {
    std::vector<engine::Vertex> vertices;
    std::vector<uint16_t> indices;
};

// Sprite i's quad: four corners, two triangles (0, 1, 2) and (0, 2, 3).
Sprites makeSprites(int count, bool turned) {
    Sprites s;
    for (int i = 0; i < count; ++i) {
        const float cx = 38 + float((i * 37) % (kWidth - 76)), cy = 38 + float((i * 53) % (kHeight - 76));
        const float angle = turned ? float(i % 360) * 3.14159265f / 180 : 0;
        const float c = std::cos(angle) * 38, sn = std::sin(angle) * 38;
        const engine::Color4B tint(static_cast<uint8_t>(80 + i % 170), static_cast<uint8_t>(255 - i % 200),
                                   static_cast<uint8_t>(120 + (i * 7) % 130), static_cast<uint8_t>(i % 3 ? 255 : 180));
        const float corner[4][4] = {{-1, -1, 0, 1}, {1, -1, 1, 1}, {1, 1, 1, 0}, {-1, 1, 0, 0}};
        const auto first = static_cast<uint16_t>(s.vertices.size() % 65536);
        for (const auto& k : corner)
            s.vertices.push_back({{cx + k[0] * c - k[1] * sn, cy + k[0] * sn + k[1] * c}, k[2], k[3], tint});
        for (int k : {0, 1, 2, 0, 2, 3}) s.indices.push_back(static_cast<uint16_t>(first + k));
    }
    return s;
}

// wide: the software device may draw four pixels at a time (AVX2); false keeps it to two.
std::unique_ptr<engine::RenderDevice> makeDevice(bool software, bool wide = true) {
    if (software) {
        engine::SoftwareDeviceOptions options;
        options.frameWidth = kWidth;
        options.frameHeight = kHeight;
        options.wide = wide;
        return engine::SoftwareRenderDevice::create(options);
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::SdlDeviceOptions options;
    options.frameWidth = kWidth;
    options.frameHeight = kHeight;
    options.hidden = true;
    return engine::SdlRenderDevice::create(options);
}

// The device a run draws with, its view the whole frame; null (the run skipped) when it cannot open.
std::unique_ptr<engine::RenderDevice> openDevice(benchmark::State& state, bool software, bool wide = true) {
    auto device = makeDevice(software, wide);
    if (!device) {
        state.SkipWithError("no device");
        return nullptr;
    }
    device->setViewTransform(engine::AffineTransform{}, engine::Size(kWidth, kHeight));
    return device;
}

// Draws the sprites 100 to a call (as a batch of one texture does), every tenth call additive.
void drawSprites(engine::RenderDevice& device, engine::TextureHandle texture, const Sprites& s) {
    const std::size_t perCall = 100;
    const std::size_t sprites = s.vertices.size() / 4;
    for (std::size_t first = 0, call = 0; first < sprites; first += perCall, ++call) {
        const std::size_t n = std::min(perCall, sprites - first);
        std::vector<uint16_t> local(s.indices.begin() + long(first * 6), s.indices.begin() + long((first + n) * 6));
        for (uint16_t& index : local) index = static_cast<uint16_t>(index - first * 4);
        device.drawTriangles(texture, s.vertices.data() + first * 4, n * 4, local.data(), local.size(),
                             call % 10 == 9 ? engine::BlendMode::Additive : engine::BlendMode::Normal);
    }
}

void finish(engine::RenderDevice& device, bool software) {
    if (!software) static_cast<engine::SdlRenderDevice&>(device).waitForGpu();
}

// range(0): 1 = software, 0 = OpenGL; range(1): 1 = turned sprites; range(2): 1 = the software
// device may draw four pixels at a time, 0 = two.
void BM_WholeFrameOf1000Sprites(benchmark::State& state) {
    const bool software = state.range(0) != 0;
    auto device = openDevice(state, software, state.range(2) != 0);
    if (!device) return;
    const engine::TextureHandle texture = device->createTexture(bubblePicture());
    const Sprites sprites = makeSprites(1000, state.range(1) != 0);
    for (auto _ : state) {
        device->beginFrame(engine::Color4B(10, 20, 40, 255));
        drawSprites(*device, texture, sprites);
        device->endFrame();
        finish(*device, software);
    }
    state.counters["pixels"] = double(device->frameStats().pixels);
}

// Four 120 x 120 areas redrawn; every sprite is offered to each area, as a replay does.
void BM_PartialFrameOf1000Sprites(benchmark::State& state) {
    const bool software = state.range(0) != 0;
    auto device = openDevice(state, software, state.range(2) != 0);
    if (!device) return;
    const engine::TextureHandle texture = device->createTexture(bubblePicture());
    const Sprites sprites = makeSprites(1000, state.range(1) != 0);
    device->beginFrame(engine::Color4B(10, 20, 40, 255));
    drawSprites(*device, texture, sprites);
    device->endFrame();
    const std::vector<engine::PixelRect> areas = {{30, 40, 120, 120}, {300, 200, 120, 120}, {100, 600, 120, 120},
                                                  {400, 820, 120, 120}};
    for (auto _ : state) {
        device->beginPartialFrame(engine::Color4B(10, 20, 40, 255), areas);
        for (const engine::PixelRect& area : areas) {
            device->setDrawArea(area);
            drawSprites(*device, texture, sprites);
        }
        device->endFrame();
        finish(*device, software);
    }
    state.counters["pixels"] = double(device->frameStats().pixels);
}

// A board of bubbles sliding down, redrawn whole: 7 x 14 bubbles of eight colours at 76 x 76
// pixels, each a tinted bubble under an additive shine. range(1): the slide a frame in 1/100
// pixel (100: by whole pixels, so the sprites repeat exactly; 37: each frame a new height).
void BM_SlidingBoard(benchmark::State& state) {
    const bool software = state.range(0) != 0;
    auto device = openDevice(state, software);
    if (!device) return;
    const engine::TextureHandle texture = device->createTexture(bubblePicture());
    const engine::Color4B colours[8] = {{255, 80, 80, 255},  {80, 255, 80, 255},  {80, 80, 255, 255},  {255, 255, 80, 255},
                                        {255, 80, 255, 255}, {80, 255, 255, 255}, {255, 160, 80, 255}, {200, 200, 200, 255}};
    const int step = int(state.range(1));
    int shift = 0; // 1/100 pixel
    std::vector<engine::Vertex> quad(4);
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    for (auto _ : state) {
        device->beginFrame(engine::Color4B(10, 20, 40, 255));
        for (int layer = 0; layer < 2; ++layer)
            for (int row = 0; row < 14; ++row)
                for (int column = 0; column < 7; ++column) {
                    const float x = 0.3f + float(column * 76 + (row % 2) * 38), y = 0.6f + float(row * 66 - 66) + float(shift) / 100;
                    const engine::Color4B tint =
                        layer == 0 ? colours[(row * 7 + column * 3) % 8] : engine::Color4B(255, 255, 255, 90);
                    const float corner[4][4] = {{0, 0, 0, 1}, {76, 0, 1, 1}, {76, 76, 1, 0}, {0, 76, 0, 0}};
                    for (int k = 0; k < 4; ++k)
                        quad[std::size_t(k)] = {{x + corner[k][0], y + corner[k][1]}, corner[k][2], corner[k][3], tint};
                    device->drawTriangles(texture, quad.data(), 4, indices, 6,
                                          layer == 0 ? engine::BlendMode::Normal : engine::BlendMode::Additive);
                }
        device->endFrame();
        finish(*device, software);
        shift = (shift + step) % 6600;
    }
    state.counters["pixels"] = double(device->frameStats().pixels);
}

// The bubble picture eight times in a 1024 x 480 atlas (as the game's bubbles are), in a
// two-by-four grid with gaps.
engine::Image bubbleAtlas() {
    const engine::Image bubble = bubblePicture();
    engine::Image atlas;
    atlas.width = 1024;
    atlas.height = 480;
    atlas.rgba.assign(std::size_t(atlas.width) * std::size_t(atlas.height) * 4, 0);
    for (int k = 0; k < 8; ++k)
        for (int y = 0; y < 90; ++y)
            std::copy_n(bubble.rgba.begin() + long(y) * 90 * 4, 90 * 4,
                        atlas.rgba.begin() + ((long(k / 4) * 200 + y) * 1024 + long(k % 4) * 250) * 4);
    return atlas;
}

// Untinted bubbles in flight: 120 of them from the atlas, each frame at a new fraction of a
// pixel (kept filtered pixels never apply), drawn whole over an opaque colour. range(0): 1 = four
// pixels at a time where the processor can, 0 = two; range(1): 1 = from compact copies of each
// bubble's texels, 0 = from the atlas itself; range(2): 1 = turned (two triangles each);
// range(3): 1 = a partial frame in play instead: six bubbles, each redrawn in the area around
// it, each frame starting with cold caches (as in a program paced to the display, whose caches
// other programs fill between frames): 32 MiB written first, outside the timing.
void BM_BubblesInFlight(benchmark::State& state) {
    engine::SoftwareDeviceOptions options;
    options.frameWidth = kWidth;
    options.frameHeight = kHeight;
    options.wide = state.range(0) != 0;
    options.compactTexels = state.range(1) != 0;
    const bool turned = state.range(2) != 0, cold = state.range(3) != 0;
    std::vector<uint32_t> elsewhere(cold ? (32u << 20) / 4 : 0);
    const int bubbles = cold ? 6 : 120;
    std::unique_ptr<engine::RenderDevice> device = engine::SoftwareRenderDevice::create(options);
    if (!device) {
        state.SkipWithError("no device");
        return;
    }
    device->setViewTransform(engine::AffineTransform{}, engine::Size(kWidth, kHeight));
    const engine::TextureHandle texture = device->createTexture(bubbleAtlas());
    const engine::Color4B white(255, 255, 255, 255);
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    std::vector<engine::Vertex> quad(4);
    float shift = 0;
    auto at = [&](int i) {
        return engine::Point(float((i * 37) % (kWidth - 76)) + shift + float(i) * 0.0131f,
                             float((i * 53) % (kHeight - 76)) + shift * 1.7f + float(i) * 0.0171f);
    };
    auto drawBubbles = [&] {
        for (int i = 0; i < bubbles; ++i) {
            const float x = at(i).x, y = at(i).y;
            const float u0 = float((i % 8) % 4 * 250) / 1024, v0 = float((i % 8) / 4 * 200) / 480;
            const float u1 = u0 + 90.f / 1024, v1 = v0 + 90.f / 480;
            const float corner[4][4] = {{-38, -38, u0, v1}, {38, -38, u1, v1}, {38, 38, u1, v0}, {-38, 38, u0, v0}};
            const float angle = turned ? float(i) * 0.7f + shift : 0, c = std::cos(angle), sn = std::sin(angle);
            for (int k = 0; k < 4; ++k)
                quad[std::size_t(k)] = {{x + 38 + corner[k][0] * c - corner[k][1] * sn, y + 38 + corner[k][0] * sn + corner[k][1] * c},
                                        corner[k][2], corner[k][3], white};
            device->drawTriangles(texture, quad.data(), 4, indices, 6, engine::BlendMode::Normal);
        }
    };
    if (cold) { // the frame the partial ones change
        device->beginFrame(engine::Color4B(10, 20, 40, 255));
        drawBubbles();
        device->endFrame();
    }
    std::vector<engine::PixelRect> areas;
    for (auto _ : state) {
        if (!cold) {
            device->beginFrame(engine::Color4B(10, 20, 40, 255));
            drawBubbles();
        } else {
            state.PauseTiming();
            for (std::size_t k = 0; k < elsewhere.size(); k += 16) elsewhere[k] += 1;
            benchmark::DoNotOptimize(elsewhere.data());
            areas.clear();
            for (int i = 0; i < bubbles; ++i) areas.push_back({int(at(i).x) - 30, int(at(i).y) - 30, 140, 140});
            state.ResumeTiming();
            device->beginPartialFrame(engine::Color4B(10, 20, 40, 255), areas);
            for (const engine::PixelRect& area : areas) {
                device->setDrawArea(area);
                drawBubbles();
            }
        }
        device->endFrame();
        shift = shift > 30 ? 0 : shift + 0.37f;
    }
    state.counters["pixels"] = double(bubbles) * 76 * 76;
}

// The game screen's still layers redrawn in damaged areas: an opaque backdrop and two
// full-screen see-through layers over it (a frame along the edges with a shaded band, clear in
// the middle), whose filtered pixels are kept. Eight 100 x 100 areas a frame, spread over the
// screen. range(0): 1 = four pixels at a time where the processor can, 0 = two.
void BM_KeptLayers(benchmark::State& state) {
    auto device = openDevice(state, true, state.range(0) != 0);
    if (!device) return;
    auto picture = [](int width, int height, bool overlay) {
        engine::Image image;
        image.width = width;
        image.height = height;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const int edge = std::min({x, y, width - 1 - x, height - 1 - y});
                const uint8_t alpha = !overlay ? 255 : edge < 12 ? 255 : edge < 30 ? uint8_t(200 - edge * 5) : (y / 40) % 6 == 0 ? 90 : 0;
                image.rgba.insert(image.rgba.end(), {uint8_t(x), uint8_t(y), uint8_t(x + y), alpha});
            }
        return image;
    };
    const engine::TextureHandle layers[3] = {device->createTexture(picture(270, 480, false)),
                                             device->createTexture(picture(270, 480, true)),
                                             device->createTexture(picture(540, 960, true))};
    const engine::Color4B white(255, 255, 255, 255);
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    const engine::Vertex quad[4] = {{{0, 0}, 0, 0, white}, {{kWidth, 0}, 1, 0, white}, {{kWidth, kHeight}, 1, 1, white},
                                    {{0, kHeight}, 0, 1, white}};
    auto drawLayers = [&] {
        for (const engine::TextureHandle layer : layers) device->drawTriangles(layer, quad, 4, indices, 6, engine::BlendMode::Normal);
    };
    for (int frame = 0; frame < 2; ++frame) { // seen twice: kept from then on
        device->beginFrame(engine::Color4B(0, 0, 0, 255));
        drawLayers();
        device->endFrame();
    }
    std::vector<engine::PixelRect> areas;
    for (int i = 0; i < 8; ++i) areas.push_back({(i * 130) % (kWidth - 100), (i * 119) % (kHeight - 100), 100, 100});
    for (auto _ : state) {
        device->beginPartialFrame(engine::Color4B(0, 0, 0, 255), areas);
        for (const engine::PixelRect& area : areas) {
            device->setDrawArea(area);
            drawLayers();
        }
        device->endFrame();
    }
    state.counters["pixels"] = double(device->frameStats().pixels);
}

// The cases of the 1000-sprite frames: each device, upright and turned, four and two pixels at
// a time (OpenGL has no narrow form).
void deviceTurnedWide(benchmark::internal::Benchmark* b) {
    b->ArgNames({"software", "turned", "wide"});
    for (const auto& args : {std::vector<int64_t>{1, 0, 1}, {1, 0, 0}, {1, 1, 1}, {1, 1, 0}, {0, 0, 1}, {0, 1, 1}})
        b->Args(args);
}

BENCHMARK(BM_KeptLayers)->ArgNames({"wide"})->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BubblesInFlight)
    ->ArgNames({"wide", "compact", "turned", "cold"})
    ->Args({1, 1, 0, 0})
    ->Args({1, 0, 0, 0})
    ->Args({0, 1, 0, 0})
    ->Args({0, 0, 0, 0})
    ->Args({1, 1, 1, 0})
    ->Args({1, 0, 1, 0})
    ->Args({1, 1, 0, 1})
    ->Args({1, 0, 0, 1})
    ->Args({1, 1, 1, 1})
    ->Args({1, 0, 1, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlidingBoard)
    ->ArgNames({"software", "step"})
    ->Args({1, 100})
    ->Args({1, 37})
    ->Args({0, 100})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeFrameOf1000Sprites)
    ->Apply(deviceTurnedWide)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartialFrameOf1000Sprites)
    ->Apply(deviceTurnedWide)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
