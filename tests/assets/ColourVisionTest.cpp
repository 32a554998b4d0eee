// The nine bubble colours must stay apart for players with a colour-vision deficiency too: the
// mean colour of each bubble picture, as seen with normal vision and with each kind of cone
// missing, in CIELAB.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "AssetCatalog.h"
#include "AssetFiles.h"
#include "PerceivedColour.h"

namespace assettest {
namespace {

constexpr double kMinimumDistance = 12; // CIELAB distance between any two of the nine colours

LinearRgb meanBodyColour(const Sheet& sheet, const std::string& name) {
    const FrameRect& f = sheet.frames.at(name);
    double r = 0, g = 0, b = 0, weight = 0;
    for (int y = f.y; y < f.y + f.height; ++y)
        for (int x = f.x; x < f.x + f.width; ++x) {
            const uint8_t* p = &sheet.texture.rgba[(static_cast<std::size_t>(y) * sheet.texture.width + x) * 4];
            const double a = p[3] / 255.0;
            r += srgbToLinear(p[0]) * a, g += srgbToLinear(p[1]) * a, b += srgbToLinear(p[2]) * a;
            weight += a;
        }
    return {r / weight, g / weight, b / weight};
}

TEST(ColourVision, NoTwoBubbleColoursCollapseUnderCommonDeficiencies) {
    const Sheet bubbles = loadSheet(generatedRoot(), "bubbles");
    ASSERT_TRUE(bubbles.error.empty()) << bubbles.error;
    std::vector<LinearRgb> colours;
    for (int i = 1; i <= 9; ++i) colours.push_back(meanBodyColour(bubbles, "bubbles_" + std::to_string(i) + ".png"));

    const struct {
        Vision vision;
        const char* name;
    } visions[] = {{Vision::Normal, "normal vision"}, {Vision::Protanopia, "protanopia"},
                   {Vision::Deuteranopia, "deuteranopia"}, {Vision::Tritanopia, "tritanopia"}};
    for (const auto& v : visions) {
        std::vector<Lab> seen;
        for (const LinearRgb& c : colours) seen.push_back(linearToLab(simulate(v.vision, c)));
        double nearest = 1e9;
        std::size_t nearestA = 0, nearestB = 0;
        for (std::size_t a = 0; a < seen.size(); ++a)
            for (std::size_t b = a + 1; b < seen.size(); ++b) {
                const double d = distance(seen[a], seen[b]);
                EXPECT_GE(d, kMinimumDistance) << "bubbles_" << a + 1 << ".png and bubbles_" << b + 1
                                               << ".png look alike with " << v.name;
                if (d < nearest) nearest = d, nearestA = a, nearestB = b;
            }
        std::printf("%s: nearest pair bubbles_%zu / bubbles_%zu, distance %.1f\n", v.name, nearestA + 1, nearestB + 1,
                    nearest);
    }
}

// The simulation itself, against figures worked out by hand from the published matrices: a
// pure red loses most of its lightness for a protanope, red and green meet for a deuteranope,
// and blue turns teal-ish for a tritanope; grey stays grey for all.
TEST(ColourVision, SimulationMatchesThePublishedMatrices) {
    const struct {
        Vision vision;
        LinearRgb in, out;
    } cases[] = {
        {Vision::Protanopia, {1, 0, 0}, {0.152286, 0.114503, 0}},
        {Vision::Deuteranopia, {0, 1, 0}, {0.860646, 0.672501, 0.042940}},
        {Vision::Tritanopia, {0, 0, 1}, {0, 0.147602, 0.303900}},
        {Vision::Tritanopia, {0.5, 0.5, 0.5}, {0.5, 0.5, 0.5}},
        {Vision::Normal, {0.2, 0.4, 0.6}, {0.2, 0.4, 0.6}},
    };
    for (const auto& c : cases) {
        const LinearRgb got = simulate(c.vision, c.in);
        EXPECT_NEAR(got.r, c.out.r, 1e-3);
        EXPECT_NEAR(got.g, c.out.g, 1e-3);
        EXPECT_NEAR(got.b, c.out.b, 1e-3);
    }
}

} // namespace
} // namespace assettest
