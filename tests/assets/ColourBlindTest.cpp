// The colour-blind resource root holds the same bubble sheet, with a symbol added to each of
// the nine colours and every other frame unchanged.
#include <gtest/gtest.h>

#include "AssetCatalog.h"
#include "AssetFiles.h"

namespace assettest {
namespace {

// Copies a frame's rows out of the sheet, four bytes per pixel, so a 10 by 10 frame gives 400
// bytes. Comparing these copies ignores where each sheet placed the frame. A missing name throws
// from at().
std::vector<uint8_t> framePixels(const Sheet& sheet, const std::string& name) {
    const FrameRect& r = sheet.frames.at(name);
    std::vector<uint8_t> pixels;
    for (int y = r.y; y < r.y + r.height; ++y) {
        const auto* row = &sheet.texture.rgba[(static_cast<std::size_t>(y) * sheet.texture.width + r.x) * 4];
        pixels.insert(pixels.end(), row, row + r.width * 4);
    }
    return pixels;
}

TEST(ColourBlind, TheNineColoursCarrySymbolsAndNothingElseChanges) {
    const Sheet normal = loadSheet(generatedRoot(), "bubbles");
    const Sheet symbols = loadSheet(generatedRoot() + "/colourblind", "bubbles");
    ASSERT_TRUE(normal.error.empty()) << normal.error;
    ASSERT_TRUE(symbols.error.empty()) << symbols.error;
    // Equal counts, together with every normal name being found in the other sheet, mean that both
    // sheets hold the same names.
    ASSERT_EQ(normal.frames.size(), symbols.frames.size());
    for (const auto& [name, rect] : normal.frames) {
        ASSERT_TRUE(symbols.frames.count(name)) << name;
        // The 13 characters are "bubbles_" (8), one digit and ".png" (4); "bubbles_10.png" has 14
        // and must therefore stay unchanged.
        const bool colour = name.size() == 13 && name.compare(0, 8, "bubbles_") == 0 && name[8] >= '1' && name[8] <= '9';
        if (colour) {
            EXPECT_NE(framePixels(normal, name), framePixels(symbols, name)) << name << " has no symbol";
        } else {
            EXPECT_EQ(framePixels(normal, name), framePixels(symbols, name)) << name << " should not change";
        }
    }
}

} // namespace
} // namespace assettest
