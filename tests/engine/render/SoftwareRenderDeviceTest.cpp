// The software render device against the real peer, SDL's OpenGL renderer (Mesa, offscreen):
// the same calls, frame by frame, give the same pixels within rounding. Then what only the
// software device promises: its quad path covers what its triangles cover, bad input draws
// nothing outside the frame or the clip, and the GPU check reads the device folder.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "BusyScene.h"
#include "HeadlessEngine.h"
#include "engine/Director.h"
#include "engine/SdlRenderDevice.h"
#include "engine/SoftwareRenderDevice.h"

using namespace engine;

namespace {

// Sends every call to two devices; textures get one handle for both.
class PairDevice : public RenderDevice {
public:
    PairDevice(std::unique_ptr<RenderDevice> first, std::unique_ptr<RenderDevice> second)
        : a_(std::move(first)), b_(std::move(second)) {}
    RenderDevice& first() { return *a_; }
    RenderDevice& second() { return *b_; }

    TextureHandle createTexture(const Image& image) override {
        const TextureHandle ta = a_->createTexture(image), tb = b_->createTexture(image);
        if (ta == 0 || tb == 0) return 0;
        handles_[next_] = {ta, tb};
        return next_++;
    }
    void destroyTexture(TextureHandle texture) override {
        const auto found = handles_.find(texture);
        if (found == handles_.end()) return;
        a_->destroyTexture(found->second.first);
        b_->destroyTexture(found->second.second);
        handles_.erase(found);
    }
    void setViewTransform(const AffineTransform& view, Size frame) override {
        a_->setViewTransform(view, frame);
        b_->setViewTransform(view, frame);
    }
    void beginFrame(Color4B clear) override {
        a_->beginFrame(clear);
        b_->beginFrame(clear);
    }
    bool keepsFrame() const override { return a_->keepsFrame() && b_->keepsFrame(); }
    void beginPartialFrame(Color4B clear, const std::vector<PixelRect>& areas) override {
        a_->beginPartialFrame(clear, areas);
        b_->beginPartialFrame(clear, areas);
    }
    void setDrawArea(const PixelRect& area) override {
        a_->setDrawArea(area);
        b_->setDrawArea(area);
    }
    void drawTriangles(TextureHandle texture, const Vertex* vertices, std::size_t vertexCount, const uint16_t* indices,
                       std::size_t indexCount, BlendMode blend) override {
        const auto found = handles_.find(texture);
        const TextureHandle ta = found == handles_.end() ? 0 : found->second.first;
        const TextureHandle tb = found == handles_.end() ? 0 : found->second.second;
        a_->drawTriangles(ta, vertices, vertexCount, indices, indexCount, blend);
        b_->drawTriangles(tb, vertices, vertexCount, indices, indexCount, blend);
    }
    void drawLines(const Point* points, std::size_t count, bool strip, Color4F color, float width) override {
        a_->drawLines(points, count, strip, color, width);
        b_->drawLines(points, count, strip, color, width);
    }
    void pushClip(const Rect& rect) override {
        a_->pushClip(rect);
        b_->pushClip(rect);
    }
    void popClip() override {
        a_->popClip();
        b_->popClip();
    }
    void endFrame() override {
        a_->endFrame();
        b_->endFrame();
    }
    bool readPixels(Image& out) override { return a_->readPixels(out); }
    FrameStats frameStats() const override { return a_->frameStats(); }
    unsigned takeError() override {
        const unsigned ea = a_->takeError(), eb = b_->takeError();
        return ea ? ea : eb;
    }

private:
    std::unique_ptr<RenderDevice> a_, b_;
    std::unordered_map<TextureHandle, std::pair<TextureHandle, TextureHandle>> handles_;
    TextureHandle next_ = 1;
};

struct Difference {
    int largest = 0;       // the largest channel difference of any pixel
    std::size_t over = 0;  // pixels with a channel differing by more than the tolerance
};

Difference compare(const Image& a, const Image& b, int tolerance) {
    Difference d;
    if (a.width != b.width || a.height != b.height) return {256, std::numeric_limits<std::size_t>::max()};
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        int worst = 0;
        for (int k = 0; k < 4; ++k) worst = std::max(worst, std::abs(int(a.rgba[i + k]) - int(b.rgba[i + k])));
        d.largest = std::max(d.largest, worst);
        if (worst > tolerance) ++d.over;
    }
    return d;
}

// Pixels that differ between two frames of one size inside `areas` (outside them a partial
// frame keeps the last frame's pixels).
std::size_t differingInside(const Image& a, const Image& b, const std::vector<PixelRect>& areas) {
    if (a.width != b.width || a.height != b.height) return std::numeric_limits<std::size_t>::max();
    std::size_t wrong = 0;
    for (const PixelRect& area : areas) {
        const PixelRect r = area.intersection(PixelRect{0, 0, a.width, a.height});
        for (int py = r.y; py < r.bottom(); ++py)
            for (int px = r.x; px < r.right(); ++px) {
                const std::size_t at = (std::size_t(py) * std::size_t(a.width) + std::size_t(px)) * 4;
                wrong += std::memcmp(&a.rgba[at], &b.rgba[at], 4) != 0;
            }
    }
    return wrong;
}

std::unique_ptr<SoftwareRenderDevice> software(int width, int height) {
    SoftwareDeviceOptions options;
    options.frameWidth = width;
    options.frameHeight = height;
    return SoftwareRenderDevice::create(options);
}

struct FrameSize {
    const char* name;
    int width, height;
};

// Rows of opaque, see-through and partly see-through pixels in stretches of every length from
// 1 to 20 (each row starting elsewhere in the pattern); the first `opaqueRows` rows opaque.
Image stripedPicture(int width, int height, int opaqueRows) {
    Image picture;
    picture.width = width;
    picture.height = height;
    const std::pair<char, int> stretches[] = {{'o', 10}, {'c', 3}, {'m', 5}, {'c', 2}, {'o', 3}, {'c', 6}, {'m', 1},
                                              {'c', 1},  {'o', 20}, {'c', 4}, {'m', 9}, {'o', 8}, {'m', 2}, {'c', 5}};
    for (int y = 0; y < height; ++y) {
        int x = 0;
        for (std::size_t k = std::size_t(y) % 14; x < width; k = (k + 1) % 14)
            for (int i = 0; i < stretches[k].second && x < width; ++i, ++x) {
                const char kind = y < opaqueRows ? 'o' : stretches[k].first;
                const uint8_t alpha = kind == 'o' ? 255 : kind == 'c' ? 0 : uint8_t(60 + (x * 13 + y) % 150);
                picture.rgba.insert(picture.rgba.end(), {uint8_t(x * 3), uint8_t(y * 5), uint8_t(x + y), alpha});
            }
    }
    return picture;
}

class AgainstOpenGL : public testing::TestWithParam<FrameSize> {};

} // namespace

// Tolerance: 3 per channel. The two differ in rounding only: Mesa filters, multiplies the
// tint and blends in its own fixed point and floats, this device in 8-bit integers (filter
// rows, filter columns, tint, blend: four roundings), so a pixel under filtered, tinted,
// blended layers may differ by up to 3 in a channel (measured: 3 in about 20 pixels a frame,
// under the magnified tinted backdrop; 2 elsewhere). Beyond that a pixel may differ only where
// an edge falls exactly on a pixel centre and the two round a position differently: at most
// 1 in 10000 pixels (measured: 1 pixel in 30 frames). A wrong blend, tint, clip, orientation
// or filter changes thousands of pixels by far more.
TEST_P(AgainstOpenGL, BusySceneMatchesFrameByFrame) {
    const FrameSize size = GetParam();
    bubble_test::HeadlessEngine engine(float(size.width), float(size.height));
    SdlDeviceOptions options;
    options.frameWidth = size.width;
    options.frameHeight = size.height;
    options.hidden = true;
    auto gl = SdlRenderDevice::create(options);
    ASSERT_NE(gl, nullptr);
    ASSERT_EQ(gl->driverName(), "opengl");
    auto soft = software(size.width, size.height);
    ASSERT_NE(soft, nullptr);
    auto pair = std::make_unique<PairDevice>(std::move(gl), std::move(soft));
    PairDevice* devices = pair.get();
    Director* director = Director::getInstance();
    director->setFrameSize(float(size.width), float(size.height));
    director->setDesignResolutionSize(640, 960);
    director->setRenderDevice(std::move(pair));
    ASSERT_NE(bubble_test::runBusyScene(), nullptr);

    constexpr int kTolerance = 3;
    const std::size_t allowed = std::size_t(size.width) * std::size_t(size.height) / 10000;
    unsigned partial = 0;
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        engine.step();
        if (devices->frameStats().areas > 0) ++partial;
        Image expected, actual;
        ASSERT_TRUE(devices->first().readPixels(expected));
        ASSERT_TRUE(devices->second().readPixels(actual));
        const Difference d = compare(expected, actual, kTolerance);
        EXPECT_LE(d.over, allowed) << "largest difference " << d.largest;
        EXPECT_EQ(devices->takeError(), 0u);
    }
    EXPECT_GE(partial, 10u) << "partial frames were compared too";
}

INSTANTIATE_TEST_SUITE_P(Sizes, AgainstOpenGL,
                         ::testing::Values(FrameSize{"HalfScale", 320, 480}, FrameSize{"GameWindow", 540, 960}),
                         [](const testing::TestParamInfo<FrameSize>& param) { return std::string(param.param.name); });

// Axis-aligned quads take a one-pass path; drawn as two separate triangles instead (another
// index order) they cover the same pixels with the same colours.
TEST(SoftwareRenderDevice, QuadPathMatchesItsTwoTriangles) {
    auto quads = software(96, 64), triangles = software(96, 64);
    Image picture;
    picture.width = 7;
    picture.height = 5;
    for (int i = 0; i < 35; ++i)
        picture.rgba.insert(picture.rgba.end(), {uint8_t(i * 7), uint8_t(255 - i * 5), uint8_t(i * 31), uint8_t(100 + i * 4)});
    struct Case {
        float x0, y0, x1, y1;
        float u0, v0, u1, v1;
        Color4B colour;
        BlendMode blend;
        bool textured;
        bool nudged = false; // two corners a float's last bit off the others, as transforms leave them
    };
    const Case cases[] = {
        {2.5f, 3.5f, 20.5f, 11.5f, 0, 0, 0, 0, Color4B(200, 10, 30, 255), BlendMode::Normal, false},
        {30.25f, 2.75f, 41.75f, 20.125f, 0, 0, 1, 1, Color4B(255, 255, 255, 255), BlendMode::Normal, true},
        {50.3f, 30.9f, 40.1f, 3.2f, 1, 0, 0, 1, Color4B(90, 200, 255, 180), BlendMode::Additive, true}, // mirrored
        {60, 40, 95.5f, 63.5f, 0.2f, 0.1f, 0.9f, 0.7f, Color4B(255, 128, 0, 90), BlendMode::Normal, true},
        {-10.6f, 50.2f, 12.4f, 80.7f, 0, 0, 2, 2, Color4B(10, 250, 10, 255), BlendMode::Additive, true},
        {70.03125f, 2.3f, 90.96875f, 25.7f, 0, 0, 1, 1, Color4B(255, 255, 255, 255), BlendMode::Normal, true, true},
    };
    Image picturePair = picture;
    auto drawAll = [&](SoftwareRenderDevice& device, const uint16_t (&order)[6]) {
        const TextureHandle texture = device.createTexture(picturePair);
        ASSERT_NE(texture, 0u);
        device.setViewTransform(AffineTransform{}, Size(96, 64));
        device.beginFrame(Color4B(20, 30, 40, 255));
        for (const Case& c : cases) {
            const Vertex v[4] = {{{c.x0, c.y0}, c.u0, c.v0, c.colour},
                                 {{c.x1, c.y0}, c.u1, c.v0, c.colour},
                                 {{c.x1, c.y1}, c.u1, c.v1, c.colour},
                                 {{c.x0, c.y1}, c.u0, c.v1, c.colour}};
            Vertex drawn[4] = {v[0], v[1], v[2], v[3]};
            if (c.nudged) {
                drawn[3].position.x = std::nextafter(c.x0, 1e9f);
                drawn[1].position.y = std::nextafter(c.y0, -1e9f);
            }
            device.drawTriangles(c.textured ? texture : 0, drawn, 4, order, 6, c.blend);
        }
        device.endFrame();
    };
    const uint16_t quadOrder[6] = {0, 1, 2, 0, 2, 3}, otherOrder[6] = {1, 2, 0, 2, 3, 0};
    drawAll(*quads, quadOrder);
    drawAll(*triangles, otherOrder);
    Image a, b;
    ASSERT_TRUE(quads->readPixels(a));
    ASSERT_TRUE(triangles->readPixels(b));
    const Difference d = compare(a, b, 1);
    EXPECT_EQ(d.over, 0u) << "largest difference " << d.largest;
    // Coverage is exact: the solid quad's pixels are the same ones.
    std::size_t solidA = 0, solidB = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        solidA += a.rgba[i] == 200 && a.rgba[i + 1] == 10;
        solidB += b.rgba[i] == 200 && b.rgba[i + 1] == 10;
    }
    EXPECT_EQ(solidA, 18u * 8u);
    EXPECT_EQ(solidB, solidA);
}

// A picture handed over on upload (its pixels become the texels in place, with no second
// copy) draws exactly what a copied one draws; a refused one is left as it was.
TEST(SoftwareRenderDevice, AnAdoptedPictureDrawsWhatACopiedOneDraws) {
    Image picture;
    picture.width = 9;
    picture.height = 6;
    for (int i = 0; i < 54; ++i)
        picture.rgba.insert(picture.rgba.end(), {uint8_t(i * 11), uint8_t(250 - i * 3), uint8_t(i * 37), uint8_t(i * 29 % 256)});
    auto copied = software(48, 32), adopted = software(48, 32);
    const Image original = picture;
    const TextureHandle a = copied->createTexture(picture);
    EXPECT_TRUE(picture.rgba == original.rgba) << "a copy leaves the picture alone";
    const TextureHandle b = adopted->adoptTexture(picture);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_TRUE(picture.rgba.empty()) << "the pixels were taken over";
    EXPECT_EQ(picture.width, 9);
    EXPECT_EQ(picture.height, 6);
    auto draw = [](SoftwareRenderDevice& device, TextureHandle texture) {
        device.setViewTransform(AffineTransform{}, Size(48, 32));
        device.beginFrame(Color4B(20, 30, 40, 255));
        const uint16_t order[6] = {0, 1, 2, 0, 2, 3};
        const Color4B tint(255, 200, 120, 230);
        const Vertex scaled[4] = {{{1.5f, 2.5f}, 0, 0, tint}, {{30.5f, 2.5f}, 1, 0, tint},
                                  {{30.5f, 29.5f}, 1, 1, tint}, {{1.5f, 29.5f}, 0, 1, tint}};
        const Vertex turned[4] = {{{40, 1}, 0, 0, tint}, {{47, 9}, 1, 0, tint}, {{39, 17}, 1, 1, tint}, {{32, 9}, 0, 1, tint}};
        device.drawTriangles(texture, scaled, 4, order, 6, BlendMode::Normal);
        device.drawTriangles(texture, turned, 4, order, 6, BlendMode::Additive);
        device.endFrame();
    };
    draw(*copied, a);
    draw(*adopted, b);
    Image fromCopy, fromAdopted;
    ASSERT_TRUE(copied->readPixels(fromCopy));
    ASSERT_TRUE(adopted->readPixels(fromAdopted));
    EXPECT_TRUE(fromCopy.rgba == fromAdopted.rgba);
    EXPECT_NE(fromCopy.rgba[(16 * 48 + 16) * 4], 20) << "the picture was drawn";

    Image tooWide;
    tooWide.width = 16385;
    tooWide.height = 1;
    tooWide.rgba.assign(16385u * 4, 7);
    Image shortRows = original;
    shortRows.rgba.resize(shortRows.rgba.size() - 4);
    for (Image* refused : {&tooWide, &shortRows}) {
        const std::vector<uint8_t> before = refused->rgba;
        EXPECT_EQ(adopted->adoptTexture(*refused), 0u) << refused->width;
        EXPECT_TRUE(refused->rgba == before) << refused->width;
    }
}

// Bad input of every kind draws nothing outside the clip (AddressSanitizer catches a write
// outside the frame), refuses what the OpenGL device refuses, and never crashes.
TEST(SoftwareRenderDevice, BadInputStaysInsideTheFrameAndTheClip) {
    auto device = software(64, 48);
    ASSERT_NE(device, nullptr);
    Image empty;
    EXPECT_EQ(device->createTexture(empty), 0u);
    Image broken;
    broken.width = 4;
    broken.height = 4;
    broken.rgba.resize(10);
    EXPECT_EQ(device->createTexture(broken), 0u);
    Image huge;
    huge.width = 20000;
    huge.height = 1;
    huge.rgba.resize(20000 * 4);
    EXPECT_EQ(device->createTexture(huge), 0u);
    Image one;
    one.width = 1;
    one.height = 1;
    one.rgba = {255, 255, 255, 255};
    const TextureHandle texture = device->createTexture(one);
    ASSERT_NE(texture, 0u);

    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const Color4B white(255, 255, 255, 255);
    enum class Lit { Nothing, Some, All };
    struct Case {
        const char* name;
        Point a, b, c;
        float u;
        Rect clip;         // design = pixels here (identity view)
        Lit lit;           // what of the clip gets the colour (the lines may draw where the triangle cannot)
    };
    const Case cases[] = {
        {"all corners at one point", {10, 10}, {10, 10}, {10, 10}, 0, Rect(0, 0, 64, 48), Lit::Some},
        {"on one line", {0, 0}, {20, 20}, {40, 40}, 0, Rect(0, 0, 64, 48), Lit::Some},
        {"a NaN corner", {nan, 3}, {50, 3}, {3, 40}, 0, Rect(0, 0, 64, 48), Lit::Nothing},
        {"an infinite corner", {-inf, -inf}, {inf, 0}, {0, inf}, 0, Rect(0, 0, 64, 48), Lit::Nothing},
        {"huge, covering the frame", {-1e30f, -1e30f}, {1e30f, -1e30f}, {0, 1e30f}, 0, Rect(0, 0, 64, 48), Lit::All},
        {"huge, clipped inside", {-3e9f, -3e9f}, {3e9f, -1e9f}, {0, 4e9f}, 0, Rect(10, 12, 20, 6), Lit::All},
        {"NaN texture coordinates", {-100, -100}, {300, -100}, {0, 300}, nan, Rect(8, 8, 16, 16), Lit::All},
        {"clip outside the frame", {-100, -100}, {300, -100}, {0, 300}, 0, Rect(100, 100, 50, 50), Lit::Nothing},
        {"clip before the frame", {-100, -100}, {300, -100}, {0, 300}, 0, Rect(-80, -60, 50, 50), Lit::Nothing},
        {"clip with NaN", {-100, -100}, {300, -100}, {0, 300}, 0, Rect(nan, 0, 10, 10), Lit::Nothing},
    };
    device->setViewTransform(AffineTransform{}, Size(64, 48));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device->beginFrame(Color4B(0, 0, 0, 255));
        device->pushClip(c.clip);
        const Vertex v[3] = {{c.a, c.u, c.u, white}, {c.b, c.u, c.u, white}, {c.c, c.u, c.u, white}};
        device->drawTriangles(texture, v, 3, nullptr, 0, BlendMode::Normal);
        const Point line[2] = {c.a, c.b};
        device->drawLines(line, 2, false, Color4F{1, 1, 1, 1}, 1);
        device->drawLines(line, 2, false, Color4F{1, 1, 1, 1}, 9);
        device->popClip();
        device->endFrame();
        EXPECT_EQ(device->takeError(), 0u) << "nothing here is refused";
        Image frame;
        ASSERT_TRUE(device->readPixels(frame));
        const PixelRect clip = pixelsCovering(c.clip).intersection(PixelRect{0, 0, 64, 48});
        std::size_t litInside = 0, litOutside = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                const bool lit = frame.rgba[std::size_t(y * 64 + x) * 4] != 0;
                const bool inside = x >= clip.x && x < clip.right() && y >= clip.y && y < clip.bottom();
                (inside ? litInside : litOutside) += lit;
            }
        EXPECT_EQ(litOutside, 0u);
        if (c.lit == Lit::All) {
            EXPECT_EQ(litInside, clip.area());
        }
        if (c.lit == Lit::Nothing) {
            EXPECT_EQ(litInside, 0u);
        }
    }
    // Broken meshes and unknown textures are refused with the OpenGL device's code.
    const Vertex v[3] = {{{0, 0}, 0, 0, white}, {{10, 0}, 0, 0, white}, {{0, 10}, 0, 0, white}};
    const uint16_t outOfRange[3] = {0, 1, 7};
    device->beginFrame(Color4B(0, 0, 0, 255));
    device->drawTriangles(texture, v, 3, outOfRange, 3, BlendMode::Normal);
    EXPECT_EQ(device->takeError(), 0x0501u);
    device->drawTriangles(texture, v, 2, nullptr, 0, BlendMode::Normal);
    EXPECT_EQ(device->takeError(), 0x0501u);
    device->drawTriangles(texture + 100, v, 3, nullptr, 0, BlendMode::Normal);
    EXPECT_EQ(device->takeError(), 0x0501u);
    device->drawLines(&v[0].position, 1, true, Color4F{}, 1);
    EXPECT_EQ(device->takeError(), 0x0501u);
    device->endFrame();
    EXPECT_EQ(SoftwareRenderDevice::create(SoftwareDeviceOptions{0, 10}), nullptr);
    EXPECT_EQ(SoftwareRenderDevice::create(SoftwareDeviceOptions{-5, 10}), nullptr);
}

TEST(SoftwareRenderDevice, ReadsNoFrameBeforeTheFirstAndThenTheLastFinished) {
    auto device = software(8, 4);
    Image frame;
    EXPECT_FALSE(device->readPixels(frame));
    device->beginFrame(Color4B(1, 2, 3, 4));
    device->endFrame();
    ASSERT_TRUE(device->readPixels(frame));
    ASSERT_EQ(frame.width, 8);
    ASSERT_EQ(frame.height, 4);
    for (std::size_t i = 0; i < frame.rgba.size(); i += 4)
        EXPECT_EQ((std::vector<uint8_t>(frame.rgba.begin() + long(i), frame.rgba.begin() + long(i) + 4)),
                  (std::vector<uint8_t>{1, 2, 3, 4}));
}

TEST(SoftwareRenderDevice, FindsAGpuByItsRenderNode) {
    char pattern[] = "/tmp/render-nodes-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    EXPECT_FALSE(hasGpuRenderNode(dir));
    std::ofstream(dir + "/card0").put('x');
    EXPECT_FALSE(hasGpuRenderNode(dir)) << "a display card alone is no render node";
    std::ofstream(dir + "/renderD128").put('x');
    EXPECT_TRUE(hasGpuRenderNode(dir));
    EXPECT_FALSE(hasGpuRenderNode(dir + "/missing"));
    std::remove((dir + "/card0").c_str());
    std::remove((dir + "/renderD128").c_str());
    rmdir(dir.c_str());
}

// Rows are drawn four pixels at a time where the processor has AVX2, two at a time with SSE2,
// and one at a time by the plain kernels (the only ones on processors without SSE2, such as
// ARM); all must give the same bytes. First the busy scene through the director (partial
// frames included), then a table of quads that reach every case of a row: inside the texture,
// clamped at either end, mirrored, magnified and shrunk, upright and turned, untinted, tinted
// opaque and see-through, Normal and Additive, and untextured ones, over a frame with detail in
// every pixel.
struct KernelCase {
    const char* name;
    bool wide, plain; // the options of the set compared with the two-pixel one
};

class OtherKernels : public testing::TestWithParam<KernelCase> {};

INSTANTIATE_TEST_SUITE_P(Sets, OtherKernels,
                         testing::Values(KernelCase{"FourPixelRows", true, false}, KernelCase{"PlainRows", false, true}),
                         [](const testing::TestParamInfo<KernelCase>& param) { return std::string(param.param.name); });

TEST_P(OtherKernels, DrawWhatTwoPixelRowsDraw) {
    const KernelCase set = GetParam();
    SoftwareDeviceOptions otherOptions, narrowOptions;
    otherOptions.frameWidth = narrowOptions.frameWidth = 540;
    otherOptions.frameHeight = narrowOptions.frameHeight = 960;
    otherOptions.wide = set.wide;
    otherOptions.plain = set.plain;
    narrowOptions.wide = false;
    auto wide = SoftwareRenderDevice::create(otherOptions), narrow = SoftwareRenderDevice::create(narrowOptions);
    ASSERT_NE(wide, nullptr);
    ASSERT_NE(narrow, nullptr);
    ASSERT_FALSE(narrow->drawsWide());
    ASSERT_FALSE(narrow->drawsPlain()) << "the two-pixel rows need SSE2";
    if (set.wide && !wide->drawsWide()) GTEST_SKIP() << "this processor has no AVX2";
    ASSERT_EQ(wide->drawsPlain(), set.plain);

    {
        bubble_test::HeadlessEngine engine(540, 960);
        auto pair = std::make_unique<PairDevice>(std::move(wide), std::move(narrow));
        PairDevice* devices = pair.get();
        Director* director = Director::getInstance();
        director->setFrameSize(540, 960);
        director->setDesignResolutionSize(640, 960);
        director->setRenderDevice(std::move(pair));
        ASSERT_NE(bubble_test::runBusyScene(), nullptr);
        unsigned partial = 0;
        for (int i = 0; i < 30; ++i) {
            SCOPED_TRACE(i);
            engine.step();
            if (devices->frameStats().areas > 0) ++partial;
            Image a, b;
            ASSERT_TRUE(devices->first().readPixels(a));
            ASSERT_TRUE(devices->second().readPixels(b));
            EXPECT_EQ(bubble_test::differingPixels(a, b), 0u);
        }
        EXPECT_GE(partial, 10u);
    }

    constexpr int kSide = 200;
    SoftwareDeviceOptions small = otherOptions;
    small.frameWidth = small.frameHeight = kSide;
    auto four = SoftwareRenderDevice::create(small);
    small.wide = false;
    small.plain = false;
    auto two = SoftwareRenderDevice::create(small);
    ASSERT_NE(four, nullptr);
    ASSERT_NE(two, nullptr);
    std::mt19937 random(1234);
    auto byte = [&] { return static_cast<uint8_t>(random() & 0xFFu); };
    Image picture; // regions of see-through, opaque and partly see-through texels
    picture.width = 37;
    picture.height = 29;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t alpha = x < 5 ? 0 : x < 20 ? 255 : byte();
            picture.rgba.insert(picture.rgba.end(), {byte(), byte(), byte(), alpha});
        }
    Image ground; // the frame's detail, drawn first
    ground.width = ground.height = kSide;
    for (int i = 0; i < kSide * kSide; ++i) ground.rgba.insert(ground.rgba.end(), {byte(), byte(), byte(), 255});
    const TextureHandle textures[2][2] = {{four->createTexture(picture), four->createTexture(ground)},
                                          {two->createTexture(picture), two->createTexture(ground)}};
    auto uniform = [&](float from, float to) { return std::uniform_real_distribution<float>(from, to)(random); };
    struct Quad {
        float x0, y0, x1, y1, u0, v0, u1, v1;
        Color4B tint;
        BlendMode blend;
        float turn; // radians about the centre: turned quads are drawn as two triangles
        bool textured;
    };
    std::vector<Quad> quads;
    const Color4B tints[] = {Color4B(255, 255, 255, 255), Color4B(90, 200, 255, 255), Color4B(255, 128, 40, 140),
                             Color4B(255, 255, 255, 60)};
    for (int i = 0; i < 400; ++i) {
        const float x = uniform(-20, kSide), y = uniform(-20, kSide), w = uniform(1, 150), h = uniform(1, 40);
        float u0 = uniform(-0.3f, 0.6f), u1 = uniform(0.4f, 1.3f);
        if (i % 5 == 0) std::swap(u0, u1); // mirrored
        if (i % 7 == 0) u0 = u1 = uniform(0, 1); // one column stretched
        quads.push_back({x, y, x + w, y + h, u0, uniform(-0.2f, 0.5f), u1, uniform(0.5f, 1.2f), tints[i % 4],
                         i % 3 == 2 ? BlendMode::Additive : BlendMode::Normal, i % 2 ? uniform(-3.2f, 3.2f) : 0.f,
                         i % 13 != 0});
    }
    const uint16_t order[6] = {0, 1, 2, 0, 2, 3};
    for (int pass = 0; pass < 2; ++pass) {
        SoftwareRenderDevice& device = pass == 0 ? *four : *two;
        device.setViewTransform(AffineTransform{}, Size(kSide, kSide));
        device.beginFrame(Color4B(0, 0, 0, 255));
        const Color4B white(255, 255, 255, 255);
        const Vertex back[4] = {{{0, 0}, 0, 0, white}, {{kSide, 0}, 1, 0, white}, {{kSide, kSide}, 1, 1, white}, {{0, kSide}, 0, 1, white}};
        device.drawTriangles(textures[pass][1], back, 4, order, 6, BlendMode::Normal);
        for (const Quad& q : quads) {
            const float cx = (q.x0 + q.x1) / 2, cy = (q.y0 + q.y1) / 2, c = std::cos(q.turn), sn = std::sin(q.turn);
            auto at = [&](float x, float y) { return Point(cx + (x - cx) * c - (y - cy) * sn, cy + (x - cx) * sn + (y - cy) * c); };
            const Vertex v[4] = {{at(q.x0, q.y0), q.u0, q.v0, q.tint},
                                 {at(q.x1, q.y0), q.u1, q.v0, q.tint},
                                 {at(q.x1, q.y1), q.u1, q.v1, q.tint},
                                 {at(q.x0, q.y1), q.u0, q.v1, q.tint}};
            device.drawTriangles(q.textured ? textures[pass][0] : 0, v, 4, order, 6, q.blend);
        }
        device.endFrame();
        EXPECT_EQ(device.takeError(), 0u);
    }
    Image a, b;
    ASSERT_TRUE(four->readPixels(a));
    ASSERT_TRUE(two->readPixels(b));
    EXPECT_EQ(bubble_test::differingPixels(a, b), 0u);
    EXPECT_NE(bubble_test::differingPixels(a, ground), 0u) << "the quads were drawn";
}

// A picture drawn again unchanged (a backdrop in a later frame, a sprite a second time, a large
// picture turned at the same place) is blended from its kept filtered pixels, copied where a
// stretch of a row is opaque and skipped where it is see-through. It must draw exactly what
// drawing it afresh draws, whatever the stretches: rows of opaque, see-through and partly
// see-through pixels in stretches of every length from 1 to 20, at texel centres (so the
// stretches stay sharp) and between them, also where the frame's edge cuts the picture.
TEST(SoftwareRenderDevice, KeptPicturesDrawWhatTheyDrewFirst) {
    constexpr int kSide = 200;
    const Image picture = stripedPicture(180, 140, 0);
    Image ground;
    ground.width = ground.height = kSide;
    for (int i = 0; i < kSide * kSide; ++i)
        ground.rgba.insert(ground.rgba.end(), {uint8_t(i * 7), uint8_t(i / 3), uint8_t(i * 13 / 7), 255});
    // A veil that dims everything under it but a hole with a coloured rim, as a hint over the
    // game screen does: long runs of one see-through colour.
    Image veil;
    veil.width = 180;
    veil.height = 140;
    for (int y = 0; y < veil.height; ++y)
        for (int x = 0; x < veil.width; ++x) {
            const int dx = x - 120, dy = y - 60, distance = dx * dx + dy * dy;
            if (distance < 400)
                veil.rgba.insert(veil.rgba.end(), {0, 0, 0, 0});
            else if (distance < 700)
                veil.rgba.insert(veil.rgba.end(), {uint8_t(200 + x % 50), uint8_t(180 + y % 60), 90, uint8_t(180 + (x + y) % 70)});
            else
                veil.rgba.insert(veil.rgba.end(), {0, 0, 9, 140});
        }
    struct Case {
        const char* name;
        float x, y, w, h; // the quad; 180 x 140 at whole pixels samples texel centres
        Color4B tint;
        BlendMode blend;
        const Image* picture;
        float degrees = 0; // turned about its centre
    };
    const Case cases[] = {
        {"backdrop at texel centres", 7, 11, 180, 140, Color4B(255, 255, 255, 255), BlendMode::Normal, &picture},
        {"backdrop between texels, tinted", 3.3f, 20.6f, 190.5f, 150.2f, Color4B(200, 90, 255, 200), BlendMode::Normal, &picture},
        {"backdrop added", 10, 2, 180, 140, Color4B(255, 255, 255, 255), BlendMode::Additive, &picture},
        {"sprite at texel centres", 13, 17, 90, 70, Color4B(255, 255, 255, 255), BlendMode::Normal, &picture},
        {"sprite between texels, added", 40.4f, 50.7f, 60.3f, 48.9f, Color4B(120, 255, 90, 255), BlendMode::Additive, &picture},
        {"veil at texel centres", 9, 5, 180, 140, Color4B(255, 255, 255, 255), BlendMode::Normal, &veil},
        {"veil between texels, tinted", 2.6f, 8.3f, 195.1f, 160.7f, Color4B(255, 200, 160, 230), BlendMode::Normal, &veil},
        {"veil added", 12, 9, 180, 140, Color4B(255, 255, 255, 255), BlendMode::Additive, &veil},
        {"backdrop turned", 10, 30, 180, 140, Color4B(255, 255, 255, 255), BlendMode::Normal, &picture, 30},
        {"backdrop turned, tinted", 3.3f, 20.6f, 190.5f, 150.2f, Color4B(200, 90, 255, 200), BlendMode::Normal, &picture, -17.3f},
        {"backdrop turned, added", 10, 2, 180, 140, Color4B(255, 255, 255, 255), BlendMode::Additive, &picture, 75},
        {"veil turned, cut by the frame", 60, -40, 180, 140, Color4B(255, 200, 160, 230), BlendMode::Normal, &veil, 121.5f},
    };
    const uint16_t order[6] = {0, 1, 2, 0, 2, 3};
    const Color4B white(255, 255, 255, 255);
    const Vertex back[4] = {{{0, 0}, 0, 0, white}, {{kSide, 0}, 1, 0, white}, {{kSide, kSide}, 1, 1, white}, {{0, kSide}, 0, 1, white}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vertex quad[4] = {{{c.x, c.y}, 0, 0, c.tint},
                          {{c.x + c.w, c.y}, 1, 0, c.tint},
                          {{c.x + c.w, c.y + c.h}, 1, 1, c.tint},
                          {{c.x, c.y + c.h}, 0, 1, c.tint}};
        if (c.degrees != 0) {
            const float turn = c.degrees * 3.14159265f / 180, cx = c.x + c.w / 2, cy = c.y + c.h / 2;
            for (Vertex& corner : quad) {
                const float dx = corner.position.x - cx, dy = corner.position.y - cy;
                corner.position = Point(cx + dx * std::cos(turn) - dy * std::sin(turn), cy + dx * std::sin(turn) + dy * std::cos(turn));
            }
        }
        // frames: how many frames the picture is drawn in, the last one read.
        auto draw = [&](int frames) {
            auto device = software(kSide, kSide);
            const TextureHandle texture = device->createTexture(*c.picture), under = device->createTexture(ground);
            device->setViewTransform(AffineTransform{}, Size(kSide, kSide));
            for (int frame = 0; frame < frames; ++frame) {
                device->beginFrame(Color4B(0, 0, 0, 255));
                device->drawTriangles(under, back, 4, order, 6, BlendMode::Normal);
                // Sprites are kept from their second sighting on: drawn twice a frame.
                for (int again = 0; again < (c.w < 128 ? 2 : 1); ++again)
                    device->drawTriangles(texture, quad, 4, order, 6, c.blend);
                device->endFrame();
            }
            Image frame;
            EXPECT_TRUE(device->readPixels(frame));
            return frame;
        };
        const Image afresh = draw(1), kept = draw(3);
        EXPECT_EQ(bubble_test::differingPixels(afresh, kept), 0u);
    }
}

// In a window the frame is drawn straight into the window's surface when its pixels are laid
// out as the frame, and drawn apart and copied otherwise. Either way the window shows what a
// device without a window draws, frame by frame (partial frames included), also after the
// window changes size: larger (a new surface, drawn into) and smaller than the frame (drawn
// apart, the part that fits shown), even when the old surface is freed before the next frame.
TEST(SoftwareRenderDevice, AWindowShowsWhatIsDrawnWithoutOne) {
    SoftwareDeviceOptions options;
    options.frameWidth = 320;
    options.frameHeight = 480;
    options.window = true;
    options.hidden = true;
    options.title = "software device window test";
    auto windowed = SoftwareRenderDevice::create(options);
    ASSERT_NE(windowed, nullptr);
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; id < 64 && !window; ++id) {
        SDL_Window* w = SDL_GetWindowFromID(id);
        if (w && std::string(SDL_GetWindowTitle(w)) == options.title) window = w;
    }
    ASSERT_NE(window, nullptr);
    bubble_test::HeadlessEngine engine(320, 480);
    auto pair = std::make_unique<PairDevice>(std::move(windowed), software(320, 480));
    PairDevice* devices = pair.get();
    Director* director = Director::getInstance();
    director->setFrameSize(320, 480);
    director->setDesignResolutionSize(640, 960);
    director->setRenderDevice(std::move(pair));
    ASSERT_NE(bubble_test::runBusyScene(), nullptr);
    struct Stage {
        int width, height; // the window's size
    };
    unsigned partial = 0;
    Image last; // the frame shown last
    for (const Stage stage : {Stage{320, 480}, Stage{360, 520}, Stage{300, 400}}) {
        SCOPED_TRACE(stage.width);
        if (stage.width != 320) {
            SDL_SetWindowSize(window, stage.width, stage.height);
            // Whoever asks for the surface now gets a new one and SDL frees the old (which may
            // have held the frame): the last frame can still be read, from no freed pixels.
            ASSERT_NE(SDL_GetWindowSurface(window), nullptr);
            Image kept;
            ASSERT_TRUE(devices->first().readPixels(kept));
            EXPECT_EQ(bubble_test::differingPixels(kept, last), 0u);
            director->invalidateFrame(); // as the program does when the window changes size
        }
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE(i);
            engine.step();
            if (devices->frameStats().areas > 0) ++partial;
            Image drawn, expected;
            ASSERT_TRUE(devices->first().readPixels(drawn));
            ASSERT_TRUE(devices->second().readPixels(expected));
            EXPECT_EQ(bubble_test::differingPixels(drawn, expected), 0u);
            last = expected;
            SDL_Surface* surface = SDL_GetWindowSurface(window);
            ASSERT_NE(surface, nullptr);
            ASSERT_EQ(surface->format->BytesPerPixel, 4);
            std::size_t wrong = 0;
            for (int y = 0; y < std::min(480, surface->h); ++y)
                for (int x = 0; x < std::min(320, surface->w); ++x) {
                    uint32_t shown = 0;
                    std::memcpy(&shown, static_cast<const uint8_t*>(surface->pixels) + std::size_t(y) * std::size_t(surface->pitch) + std::size_t(x) * 4, 4);
                    Uint8 r = 0, g = 0, b = 0;
                    SDL_GetRGB(shown, surface->format, &r, &g, &b);
                    const uint8_t* want = expected.rgba.data() + (std::size_t(y) * 320 + std::size_t(x)) * 4;
                    wrong += r != want[0] || g != want[1] || b != want[2];
                }
            EXPECT_EQ(wrong, 0u);
        }
    }
    EXPECT_GE(partial, 10u);
}

// A partial frame clears its areas before drawing them, except where the first picture drawn
// there is kept and opaque all over the area (it is copied over the clear). A kept backdrop
// with holes drawn first (blended normally, then added), under a sprite that moves: partial
// frames (areas over opaque rows, over holes, and across both) must equal whole frames.
TEST(SoftwareRenderDevice, PartialFramesClearWhatTheBackdropLeavesOpen) {
    constexpr int kSide = 200;
    const Image backdrop = stripedPicture(100, 100, 50), sprite = stripedPicture(30, 30, 30);
    auto partial = software(kSide, kSide), whole = software(kSide, kSide);
    const uint16_t order[6] = {0, 1, 2, 0, 2, 3};
    const Color4B white(255, 255, 255, 255);
    auto quad = [&](float x, float y, float side, std::vector<Vertex>& v) {
        v = {{{x, y}, 0, 0, white}, {{x + side, y}, 1, 0, white}, {{x + side, y + side}, 1, 1, white}, {{x, y + side}, 0, 1, white}};
    };
    const TextureHandle textures[2][2] = {{partial->createTexture(backdrop), partial->createTexture(sprite)},
                                          {whole->createTexture(backdrop), whole->createTexture(sprite)}};
    std::vector<Vertex> back, moving;
    quad(0, 0, kSide, back);
    for (int frame = 0; frame < 12; ++frame) {
        SCOPED_TRACE(frame);
        const BlendMode blend = frame < 6 ? BlendMode::Normal : BlendMode::Additive; // the backdrop's
        // The sprite crosses the opaque top and the holes below; the first area covers where it
        // was and is, the others lie apart from it (as the areas of a frame do).
        const float x = 20 + float(frame % 6) * 25, y = 60 + float(frame % 6) * 18;
        const std::vector<PixelRect> areas = {{int(x) - 30, int(y) - 25, 95, 90}, {150, 10, 40, 20}, {0, 170, 30, 30}};
        for (int device = 0; device < 2; ++device) {
            SoftwareRenderDevice& d = device == 0 ? *partial : *whole;
            d.setViewTransform(AffineTransform{}, Size(kSide, kSide));
            const Color4B clear(uint8_t(40 * frame), 200, uint8_t(255 - 30 * frame), 255);
            auto drawAll = [&] {
                d.drawTriangles(textures[device][0], back.data(), 4, order, 6, blend);
                quad(x, y, 60, moving);
                d.drawTriangles(textures[device][1], moving.data(), 4, order, 6, BlendMode::Normal);
            };
            if (device == 0 && frame % 6 > 0) {
                d.beginPartialFrame(clear, areas);
                for (const PixelRect& area : areas) {
                    d.setDrawArea(area);
                    drawAll();
                }
            } else {
                d.beginFrame(clear);
                drawAll();
            }
            d.endFrame();
        }
        Image a, b;
        ASSERT_TRUE(partial->readPixels(a));
        ASSERT_TRUE(whole->readPixels(b));
        if (frame % 6 > 0) {
            EXPECT_EQ(differingInside(a, b, areas), 0u);
        }
    }
}

// Small quads and triangles drawn straight from a wide texture read a compact copy of the
// texels they sample (with a ring around them, up to the texture's edges, where reads clamp).
// A device with the copies must draw the very bytes of one without them: rectangles inside the
// atlas, at each of its edges and corners, reaching beyond them (clamped), mirrored, one column
// stretched, magnified and shrunk, upright and turned, tinted, added, at a new fraction of a
// pixel each frame, clipped by the frame and by the areas of partial frames (where a sprite
// drawn twice in a frame keeps its filtered pixels, filtered from the copy); and once a texture
// is freed its copies go with it.
TEST(SoftwareRenderDevice, CompactTexelsDrawWhatTheTextureDraws) {
    constexpr int kSide = 200;
    SoftwareDeviceOptions options;
    options.frameWidth = options.frameHeight = kSide;
    auto compact = SoftwareRenderDevice::create(options), partial = SoftwareRenderDevice::create(options);
    options.compactTexels = false;
    auto direct = SoftwareRenderDevice::create(options);
    ASSERT_NE(compact, nullptr);
    ASSERT_NE(partial, nullptr);
    ASSERT_NE(direct, nullptr);
    SoftwareRenderDevice* devices[3] = {compact.get(), direct.get(), partial.get()};
    std::mt19937 random(77);
    auto atlas = [&] { // see-through, opaque and partly see-through stretches, detail everywhere
        Image image;
        image.width = 256;
        image.height = 64;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const int kind = (x / 7 + y / 5) % 3;
                const auto alpha = static_cast<uint8_t>(kind == 0 ? 0 : kind == 1 ? 255 : 1 + random() % 254);
                image.rgba.insert(image.rgba.end(), {uint8_t(random()), uint8_t(random()), uint8_t(random()), alpha});
            }
        return image;
    };
    Image ground;
    ground.width = ground.height = kSide;
    for (int i = 0; i < kSide * kSide; ++i) ground.rgba.insert(ground.rgba.end(), {uint8_t(i * 7), uint8_t(i / 3), uint8_t(i * 5 / 3), 255});
    const Image firstAtlas = atlas();
    TextureHandle sheet[3], back[3];
    for (int k = 0; k < 3; ++k) {
        devices[k]->setViewTransform(AffineTransform{}, Size(kSide, kSide));
        sheet[k] = devices[k]->createTexture(firstAtlas);
        back[k] = devices[k]->createTexture(ground);
    }
    struct Piece {
        float u0, v0, u1, v1; // texels
        float x, y, w, h;     // pixels
        Color4B tint;
        BlendMode blend;
        float turn = 0; // radians about the centre: two triangles
    };
    const Color4B white(255, 255, 255, 255);
    const std::vector<Piece> pieces = {
        {40, 10, 80, 50, 20, 20, 40, 40, white, BlendMode::Normal},                         // inside
        {0, 0, 30, 30, 70, 10, 48, 48, Color4B(90, 200, 255, 255), BlendMode::Normal},      // top left corner, magnified
        {226, 34, 256, 64, 130, 15, 21, 21, white, BlendMode::Normal},                      // bottom right corner, shrunk
        {-3, -2, 20, 15, 10, 80, 46, 34, Color4B(255, 128, 40, 140), BlendMode::Normal},   // beyond the corner: clamped
        {120, 50, 90, 20, 70, 75, 39, 39, white, BlendMode::Additive},                     // mirrored both ways
        {100, 5, 100, 40, 125, 60, 20, 35, white, BlendMode::Normal},                      // one column stretched
        {130, 0, 190, 8, 10, 130, 180, 24, Color4B(255, 255, 255, 60), BlendMode::Normal}, // along the top edge
        {0, 56, 100, 64, -30, 165, 100, 8, white, BlendMode::Normal},                      // along the bottom, off the frame's left
        {250, 20, 262, 44, 185, 100, 30, 48, white, BlendMode::Additive},                  // beyond the right edge, off the frame
        {150, 12, 200, 52, 100, 100, 50, 40, white, BlendMode::Normal, 0.5f},              // turned, inside
        {200, 30, 256, 64, 140, 140, 45, 30, Color4B(200, 255, 90, 255), BlendMode::Normal, 2.1f}, // turned, at the corner
        {-4, 20, 25, 47, 40, 150, 35, 33, white, BlendMode::Additive, -1.f},              // turned, beyond the left edge
        {90, 63, 60, 30, 150, 20, 30, 33, Color4B(255, 255, 255, 150), BlendMode::Normal, 3.f}, // turned, mirrored
    };
    std::size_t draws = 0; // upright quads and triangles
    for (const Piece& p : pieces) draws += p.turn != 0 ? 2 : 1;
    const uint16_t order[6] = {0, 1, 2, 0, 2, 3};
    auto quad = [&](SoftwareRenderDevice& device, TextureHandle texture, const Piece& p, float shift) {
        const float x = p.x + shift, y = p.y + shift * 0.61f;
        const float cx = x + p.w / 2, cy = y + p.h / 2, c = std::cos(p.turn), sn = std::sin(p.turn);
        auto at = [&](float px, float py) {
            return p.turn == 0 ? Point(px, py) : Point(cx + (px - cx) * c - (py - cy) * sn, cy + (px - cx) * sn + (py - cy) * c);
        };
        const Vertex v[4] = {{at(x, y), p.u0 / 256, p.v0 / 64, p.tint},
                             {at(x + p.w, y), p.u1 / 256, p.v0 / 64, p.tint},
                             {at(x + p.w, y + p.h), p.u1 / 256, p.v1 / 64, p.tint},
                             {at(x, y + p.h), p.u0 / 256, p.v1 / 64, p.tint}};
        device.drawTriangles(texture, v, 4, order, 6, p.blend);
    };
    auto drawAll = [&](int k, float shift) {
        const Vertex whole[4] = {{{0, 0}, 0, 0, white}, {{kSide, 0}, 1, 0, white}, {{kSide, kSide}, 1, 1, white}, {{0, kSide}, 0, 1, white}};
        devices[k]->drawTriangles(back[k], whole, 4, order, 6, BlendMode::Normal);
        for (const Piece& p : pieces) quad(*devices[k], sheet[k], p, shift);
    };
    for (int frame = 0; frame < 8; ++frame) {
        SCOPED_TRACE(frame);
        const float shift = float(frame) * 0.37f + float(frame * frame) * 0.013f; // a new fraction each frame
        const std::vector<PixelRect> areas = {{15, 15, 50, 30}, {60 + frame * 3, 50, 70, 60}, {0, 120, 200, 20}, {170, 90, 30, 70}};
        for (int k = 0; k < 3; ++k) {
            if (k == 2 && frame > 0) {
                devices[k]->beginPartialFrame(Color4B(0, 0, 0, 255), areas);
                for (const PixelRect& area : areas) {
                    devices[k]->setDrawArea(area);
                    drawAll(k, shift);
                }
            } else {
                devices[k]->beginFrame(Color4B(0, 0, 0, 255));
                drawAll(k, shift);
            }
            devices[k]->endFrame();
            EXPECT_EQ(devices[k]->takeError(), 0u);
        }
        Image a, b, c;
        ASSERT_TRUE(compact->readPixels(a));
        ASSERT_TRUE(direct->readPixels(b));
        ASSERT_TRUE(partial->readPixels(c));
        EXPECT_EQ(bubble_test::differingPixels(a, b), 0u);
        EXPECT_EQ(differingInside(c, b, areas), 0u);
        EXPECT_EQ(compact->drawsFromPatches(), draws) << "every piece is drawn from its copy";
        EXPECT_EQ(compact->texelPatches(), pieces.size());
        EXPECT_EQ(direct->drawsFromPatches(), 0u);
        EXPECT_EQ(direct->texelPatches(), 0u);
    }

    // Freed: the copies go; another atlas drawn with the same rectangles draws its own texels.
    compact->destroyTexture(sheet[0]);
    direct->destroyTexture(sheet[1]);
    EXPECT_EQ(compact->texelPatches(), 0u);
    const Image secondAtlas = atlas();
    sheet[0] = compact->createTexture(secondAtlas);
    sheet[1] = direct->createTexture(secondAtlas);
    // More rectangles in one frame than copies are kept: the rest are drawn from the texture.
    std::vector<Piece> many;
    for (int i = 0; i < 100; ++i)
        many.push_back({float(i % 25) * 10, float(i / 25) * 16, float(i % 25) * 10 + 9, float(i / 25) * 16 + 14, float(i % 10) * 20 + 0.3f,
                        float(i / 10) * 20 + 0.6f, 13, 17, white, BlendMode::Normal});
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        for (int k = 0; k < 2; ++k) {
            devices[k]->beginFrame(Color4B(0, 0, 0, 255));
            drawAll(k, 0.25f * float(frame));
            for (const Piece& p : many) quad(*devices[k], sheet[k], p, 0.11f * float(frame));
            devices[k]->endFrame();
        }
        Image a, b;
        ASSERT_TRUE(compact->readPixels(a));
        ASSERT_TRUE(direct->readPixels(b));
        EXPECT_EQ(bubble_test::differingPixels(a, b), 0u);
        EXPECT_GE(compact->drawsFromPatches(), draws);
        EXPECT_LE(compact->texelPatches(), 64u);
    }
}
