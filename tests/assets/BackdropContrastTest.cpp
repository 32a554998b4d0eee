// Every bubble colour must stand out on every backdrop wherever the board can be: the mean
// colour of each bubble picture against the backdrop behind the board's rows, in CIELAB.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AssetCatalog.h"
#include "AssetFiles.h"
#include "PerceivedColour.h"

namespace assettest {
namespace {

// A backdrop is centred 25 above the middle of the visible area (640 wide, 960 to 1136 high);
// the board lies between the ceiling (h - 90) and the danger line (308). In the 1136 rows of
// the picture that is rows 115 to 853 for every height.
constexpr int kBoardTopRow = 115, kBoardBottomRow = 853;
constexpr int kBlock = 8;               // backdrop colour averaged over 8 x 8 pixels (stars blur out)
constexpr double kMinimumDistance = 18; // CIELAB distance a bubble keeps from its background
constexpr double kAllowedShare = 0.01;  // share of the board area that may come closer

Lab meanColour(const Picture& picture, int x0, int y0, int w, int h, bool weighByAlpha) {
    double r = 0, g = 0, b = 0, weight = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const uint8_t* p = &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
            const double a = weighByAlpha ? p[3] / 255.0 : 1.0;
            r += srgbToLinear(p[0]) * a, g += srgbToLinear(p[1]) * a, b += srgbToLinear(p[2]) * a;
            weight += a;
        }
    return linearToLab(r / weight, g / weight, b / weight);
}

TEST(BackdropContrast, EveryBubbleColourStandsOutBehindTheBoardOfEveryWorld) {
    const Sheet bubbles = loadSheet(generatedRoot(), "bubbles");
    ASSERT_TRUE(bubbles.error.empty()) << bubbles.error;
    std::vector<Lab> colours;
    for (int i = 1; i <= 9; ++i) {
        const FrameRect& f = bubbles.frames.at("bubbles_" + std::to_string(i) + ".png");
        colours.push_back(meanColour(bubbles.texture, f.x, f.y, f.width, f.height, true));
    }
    for (const std::string name : {"bg_skin_scene1.jpg", "bg_skin_scene2.jpg", "bg_skin_scene3.jpg",
                                   "bg_skin_scene4.jpg", "bg_skin_scene5.jpg", "bg_skin_endless.jpg"}) {
        SCOPED_TRACE(name);
        std::string bytes;
        Picture backdrop;
        ASSERT_TRUE(readBytes(findResource(generatedRoot(), name), bytes) && decodePicture(bytes, backdrop));
        ASSERT_EQ(backdrop.height, 1136);
        std::vector<Lab> blocks;
        for (int y = kBoardTopRow; y + kBlock <= kBoardBottomRow; y += kBlock)
            for (int x = 0; x + kBlock <= backdrop.width; x += kBlock)
                blocks.push_back(meanColour(backdrop, x, y, kBlock, kBlock, false));
        for (std::size_t c = 0; c < colours.size(); ++c) {
            std::vector<double> distances;
            for (const Lab& block : blocks) distances.push_back(distance(colours[c], block));
            std::sort(distances.begin(), distances.end());
            const std::size_t close = static_cast<std::size_t>(
                std::lower_bound(distances.begin(), distances.end(), kMinimumDistance) - distances.begin());
            EXPECT_LE(close, static_cast<std::size_t>(kAllowedShare * blocks.size()))
                << "bubbles_" << c + 1 << ".png is closer than " << kMinimumDistance << " to "
                << 100.0 * close / blocks.size() << " % of the board area (nearest " << distances.front() << ")";
        }
    }
}

} // namespace
} // namespace assettest
