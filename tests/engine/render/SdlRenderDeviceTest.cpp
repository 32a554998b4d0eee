// The SDL render device drawing real pixels offscreen, with the OpenGL driver and the software
// driver: texture orientation, tints, both blend modes, clipping, lines and frame statistics.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Log.h"
#include "engine/SdlRenderDevice.h"

namespace {

using engine::BlendMode;
using engine::Color4B;
using engine::Image;
using engine::Point;
using engine::Vertex;

// The sides differ, so code that swaps width and height puts pixels in the wrong place. Design
// coordinates passed to pixel() must stay within 0..159 and 0..119.
constexpr int kWidth = 160, kHeight = 120;

struct Rgba { int r, g, b, a; };

// Each TEST_P body runs once per driver; the bool parameter goes into allowOpenGL. A test draws a
// frame on its own device, ends it, then checks single pixels in design coordinates.
class SdlRenderDeviceTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        engine::SdlDeviceOptions options;
        options.frameWidth = kWidth;
        options.frameHeight = kHeight;
        options.hidden = true;
        options.allowOpenGL = GetParam();
        device = engine::SdlRenderDevice::create(options);
        // A fatal failure in SetUp makes gtest skip the test body, which is why the tests use
        // device without checking it again.
        ASSERT_NE(device, nullptr);
        // Design units = pixels here, origin bottom left.
        device->setViewTransform(engine::AffineTransform{1, 0, 0, -1, 0, kHeight}, engine::Size(kWidth, kHeight));
    }

    // The frame is read back once, on the first call, and later calls reuse it. Call this only
    // after endFrame; a test that drew a second frame would have to empty `frame` first. The read
    // is checked with EXPECT because ASSERT needs a function returning void.
    Rgba pixel(int x, int designY) {
        if (frame.rgba.empty()) {
            EXPECT_TRUE(device->readPixels(frame));
        }
        // Image rows run from the top down while design y runs up: design y 0 is row 119, and
        // design y 119 is row 0.
        const int y = kHeight - 1 - designY;
        const uint8_t* p = &frame.rgba[(static_cast<std::size_t>(y) * frame.width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    // Compares red, green and blue; the alpha in `want` is not checked. The default tolerance
    // leaves room for rounding in blending and tinting.
    void expectPixel(int x, int y, Rgba want, int tolerance = 3) {
        const Rgba got = pixel(x, y);
        EXPECT_TRUE(std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
                    std::abs(got.b - want.b) <= tolerance)
            << "at " << x << "," << y << " got " << got.r << " " << got.g << " " << got.b << " want " << want.r
            << " " << want.g << " " << want.b;
    }

    // A quad from (x, y) to (x + w, y + h) in design units, the whole texture, one colour.
    void quad(engine::TextureHandle texture, float x, float y, float w, float h, Color4B colour,
              BlendMode blend = BlendMode::Normal) {
        // The lower corners get v = 1 and the upper ones v = 0, because a picture's first row is
        // its top. Swapping them would draw it upside down.
        const Vertex v[4] = {{{x, y}, 0, 1, colour}, {{x + w, y}, 1, 1, colour},
                             {{x + w, y + h}, 1, 0, colour}, {{x, y + h}, 0, 0, colour}};
        // Both triangles share the diagonal from corner 0 to corner 2, so one quad counts as one
        // draw call and two triangles.
        const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
        device->drawTriangles(texture, v, 4, indices, 6, blend);
    }

    // 64x64: red top left, green top right, blue bottom left, white bottom right (file order).
    engine::TextureHandle quadrantTexture() {
        Image image;
        image.width = image.height = 64;
        const uint8_t colours[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
        // The row half picks the pair and the column half picks within it: x = 40, y = 10 gives 0
        // * 2 + 1 = 1, green.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                for (int c = 0; c < 4; ++c) image.rgba.push_back(colours[(y >= 32) * 2 + (x >= 32)][c]);
        return device->createTexture(image);
    }

    std::unique_ptr<engine::SdlRenderDevice> device;
    // Stays empty until pixel() first fills it; gtest builds a new fixture for each test, so no
    // frame carries over.
    Image frame;
};

TEST_P(SdlRenderDeviceTest, UsesTheRequestedDriver) {
    // A device that came up in software although OpenGL was asked for fails here, so the OpenGL
    // runs cannot quietly test the wrong driver.
    EXPECT_EQ(device->driverName(), GetParam() ? "opengl" : "software");
}

TEST_P(SdlRenderDeviceTest, TextureKeepsItsOrientationAndTint) {
    const engine::TextureHandle texture = quadrantTexture();
    // Handle 0 draws plain colour without a texture, so going on with it would only produce
    // misleading pixel failures.
    ASSERT_NE(texture, 0u);
    device->beginFrame(Color4B{10, 20, 30, 255});
    // The quadrants meet at 40, so the samples at 10 and 70 lie well away from the seam, where
    // filtering mixes colours.
    quad(texture, 0, 0, 80, 80, Color4B{255, 255, 255, 255});
    quad(texture, 90, 0, 60, 60, Color4B{255, 128, 0, 255}); // tinted orange
    device->endFrame();
    expectPixel(10, 70, {255, 0, 0, 255});   // top left of the picture is up
    expectPixel(70, 70, {0, 255, 0, 255});
    expectPixel(10, 10, {0, 0, 255, 255});
    expectPixel(70, 10, {255, 255, 255, 255});
    expectPixel(140, 10, {255, 128, 0, 255}); // white * tint
    expectPixel(100, 50, {255, 0, 0, 255});   // red * tint
    expectPixel(140, 50, {0, 128, 0, 255});   // green * tint
    expectPixel(155, 110, {10, 20, 30, 255}); // clear colour
    const engine::FrameStats stats = device->frameStats();
    // One call per quad; the clear is not counted as a draw.
    EXPECT_EQ(stats.drawCalls, 2u);
    EXPECT_EQ(stats.triangles, 4u);
    EXPECT_EQ(stats.lines, 0u);
}

TEST_P(SdlRenderDeviceTest, NormalAndAdditiveBlending) {
    device->beginFrame(Color4B{100, 0, 0, 255});
    // Alpha 128 is about 0.502: blue becomes 200 * 0.502 = 100 and red 100 * 0.498 = 50. The three
    // quads do not overlap, so each blends with the clear colour alone.
    quad(0, 0, 0, 50, 50, Color4B{0, 0, 200, 128}, BlendMode::Normal);
    quad(0, 60, 0, 50, 50, Color4B{0, 0, 200, 128}, BlendMode::Additive);
    // Red would reach 100 + 200 = 300 and has to stop at 255 instead of wrapping round.
    quad(0, 110, 0, 50, 50, Color4B{200, 100, 0, 255}, BlendMode::Additive);
    device->endFrame();
    expectPixel(25, 25, {50, 0, 100, 255});  // straight alpha: src*a + dst*(1-a)
    expectPixel(85, 25, {100, 0, 100, 255}); // additive: dst + src*a
    expectPixel(135, 25, {255, 100, 0, 255}); // additive saturates
}

TEST_P(SdlRenderDeviceTest, NestedClipsIntersect) {
    device->beginFrame(Color4B{0, 0, 0, 255});
    device->pushClip(engine::Rect(20, 20, 100, 80));
    device->pushClip(engine::Rect(60, 0, 100, 50)); // only 60..120 x 20..50 remains
    // This covers the whole frame, so the clips alone decide which pixels turn green.
    quad(0, 0, 0, kWidth, kHeight, Color4B{0, 255, 0, 255});
    device->popClip();
    // Spans y 90 to 120, but after one pop the outer clip, 20..120 by 20..100, must be back in
    // force and cut it at 100.
    quad(0, 0, 90, kWidth, 30, Color4B{255, 0, 0, 255}); // outer clip: up to y 100
    device->popClip();
    // Lies wholly outside the outer clip, so it shows only if the second pop removed that clip as
    // well.
    quad(0, 0, 110, 10, 10, Color4B{0, 0, 255, 255}); // no clip any more
    device->endFrame();
    expectPixel(80, 30, {0, 255, 0, 255});
    // Inside the outer clip but left of the inner one.
    expectPixel(40, 30, {0, 0, 0, 255});
    expectPixel(80, 55, {0, 0, 0, 255});
    // Inside the inner rectangle but past the outer one's right edge at 120: green here would mean
    // that the second clip replaced the first instead of narrowing it.
    expectPixel(125, 30, {0, 0, 0, 255});
    expectPixel(50, 95, {255, 0, 0, 255});
    expectPixel(50, 105, {0, 0, 0, 255});
    expectPixel(5, 115, {0, 0, 255, 255});
}

TEST_P(SdlRenderDeviceTest, LinesThinAndThick) {
    device->beginFrame(Color4B{0, 0, 0, 255});
    const Point strip[3] = {{10.5f, 10.5f}, {150.5f, 10.5f}, {150.5f, 110.5f}}; // pixel centres
    device->drawLines(strip, 3, true, engine::Color4F(1, 1, 0, 1), 1);
    const Point segments[4] = {{20, 60}, {120, 60}, {30, 80}, {30, 100}};
    // With `strip` false the points are taken in pairs, 0-1 and 2-3.
    device->drawLines(segments, 4, false, engine::Color4F(0, 1, 1, 1), 9);
    device->endFrame();
    // Three strip points make two segments and four paired points make two more.
    EXPECT_EQ(device->frameStats().lines, 4u);
    EXPECT_EQ(device->frameStats().drawCalls, 2u);
    // The wide tolerance allows for drivers that shade a one-pixel line differently.
    expectPixel(80, 10, {255, 255, 0, 255}, 40);
    expectPixel(150, 60, {255, 255, 0, 255}, 40);
    expectPixel(70, 63, {0, 255, 255, 255}); // 9 wide: covers 56..64
    expectPixel(70, 57, {0, 255, 255, 255});
    // If the points were joined as a strip, the link from (120, 60) to (30, 80) would pass y 71 at
    // x 70 and, 9 wide, cover this pixel.
    expectPixel(70, 70, {0, 0, 0, 255});
    expectPixel(30, 90, {0, 255, 255, 255});
    expectPixel(20, 70, {0, 0, 0, 255});    // the gap between the two segments stays empty
}

TEST_P(SdlRenderDeviceTest, BadDrawsAndDestroyedTexturesDrawNothing) {
    const engine::TextureHandle texture = quadrantTexture();
    device->destroyTexture(texture);
    device->destroyTexture(texture); // twice is harmless
    std::string logged;
    engine::setLogSink([&](const std::string& line) { logged += line; });
    Image broken;
    // The size calls for 10 * 10 * 4 = 400 bytes, but rgba holds none.
    broken.width = 10;
    broken.height = 10;
    EXPECT_EQ(device->createTexture(broken), 0u);
    // The sink holds a reference to the local `logged`, so it must be detached before that string
    // goes out of scope.
    engine::setLogSink(nullptr);
    EXPECT_NE(logged.find("inconsistent"), std::string::npos);

    device->beginFrame(Color4B{0, 0, 0, 255});
    // The refused picture and the repeated destroy came before this, and neither may leave an
    // error pending.
    EXPECT_EQ(device->takeError(), 0u) << "nothing refused yet";
    quad(texture, 0, 0, 80, 80, Color4B{255, 255, 255, 255});
    EXPECT_EQ(device->takeError(), 0x0501u) << "a destroyed texture";
    const Vertex v[3] = {{{0, 0}, 0, 0, {255, 0, 0, 255}}, {{100, 0}, 0, 0, {255, 0, 0, 255}},
                         {{0, 100}, 0, 0, {255, 0, 0, 255}}};
    // With three vertices the valid indices are 0 to 2.
    const uint16_t outOfRange[3] = {0, 1, 7};
    device->drawTriangles(0, v, 3, outOfRange, 3, BlendMode::Normal);
    EXPECT_EQ(device->takeError(), 0x0501u) << "an index past the vertices";
    EXPECT_EQ(device->takeError(), 0u) << "reading clears the error";
    // Two refusals follow with no read between them: missing vertices here, then a line of a
    // single point.
    device->drawTriangles(0, nullptr, 3, nullptr, 0, BlendMode::Normal);
    const Point onePoint[1] = {{5, 5}};
    device->drawLines(onePoint, 1, true, engine::Color4F(1, 1, 1, 1), 1);
    EXPECT_EQ(device->takeError(), 0x0501u) << "the first refusal is kept";
    // An index count of 0 means the vertices are used in order, so a null index pointer is valid
    // here.
    device->drawTriangles(0, v, 3, nullptr, 0, BlendMode::Normal);
    EXPECT_EQ(device->takeError(), 0u) << "a good draw records nothing";
    device->endFrame();
    // The triangle covers points with x + y below 100: (10, 10) is inside, while (90, 50) adds up
    // to 140.
    expectPixel(10, 10, {255, 0, 0, 255}); // only the good triangle shows
    expectPixel(90, 50, {0, 0, 0, 255});
    // The four refused draws are left out of the count.
    EXPECT_EQ(device->frameStats().drawCalls, 1u);
}

TEST_P(SdlRenderDeviceTest, ReadPixelsReturnsTheLastFinishedFrame) {
    Image none;
    EXPECT_FALSE(device->readPixels(none)) << "no frame has been finished yet";
    device->beginFrame(Color4B{1, 2, 3, 255});
    device->endFrame();
    Image first;
    ASSERT_TRUE(device->readPixels(first));
    ASSERT_EQ(first.width, kWidth);
    ASSERT_EQ(first.height, kHeight);
    ASSERT_EQ(first.rgba.size(), static_cast<std::size_t>(kWidth) * kHeight * 4);
    Image again;
    ASSERT_TRUE(device->readPixels(again));
    // Reading must not use up or change the finished frame.
    EXPECT_EQ(first.rgba, again.rgba);
    // Red 1 and blue 3 differ, so swapped channels would be noticed.
    EXPECT_EQ(first.rgba[0], 1);
    EXPECT_EQ(first.rgba[2], 3);
}

INSTANTIATE_TEST_SUITE_P(Drivers, SdlRenderDeviceTest, ::testing::Values(true, false),
                         [](const auto& test) { return test.param ? "OpenGL" : "Software"; });

} // namespace

// A machine with a render node may still draw OpenGL on the CPU (a virtual machine's GPU): the
// program then takes the software device. Mesa's rasterisers are known by the names they give.
TEST(SdlRenderDevice, TellsSoftwareRasterisersFromGpus) {
    // The AMD entry contains "LLVM" just as llvmpipe's does, so that word alone must not mark a
    // renderer as software. An empty name counts as not software.
    const struct {
        const char* name;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 swrast", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::isSoftwareGlRenderer(c.name), c.software) << c.name;
}
