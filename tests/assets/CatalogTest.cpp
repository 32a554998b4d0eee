// The name list itself reads cleanly, so the other tests really walk every entry.
#include <gtest/gtest.h>

#include "AssetCatalog.h"

namespace assettest {
namespace {

// Checks the name list from two sides: the game's own list must load without errors and with known
// totals, and a small faulty list written to the build folder must have its bad lines reported.
TEST(AssetCatalog, EveryLineOfTheNameListIsUnderstood) {
    const Catalog& catalog = gameCatalog();
    for (const std::string& error : catalog.errors) ADD_FAILURE() << error;
    // Exact totals: adding or dropping a name in the list means changing the number here too.
    EXPECT_EQ(catalog.sheets.size(), 28u);
    EXPECT_EQ(catalog.sounds.size(), 36u);
    EXPECT_EQ(catalog.particles.size(), 6u);
    EXPECT_FALSE(catalog.music.empty());
    for (const FrameUse& use : catalog.frames) EXPECT_TRUE(catalog.screens.count(use.screen)) << use.screen;
}

TEST(AssetCatalog, ABadLineIsReported) {
    const std::string path = std::string(BUBBLE_BINARY_DIR) + "/assets_test_bad_names.txt";
    FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    // One good line, then three bad ones: three errors are expected, so loading must carry on past
    // the first.
    std::fputs("sheet bubbles\ncharmap combo_num.png forty\nscreen game en=a\nwhatever x\n", file);
    std::fclose(file);
    const Catalog catalog = loadCatalog(path);
    EXPECT_EQ(catalog.sheets.size(), 1u);
    EXPECT_EQ(catalog.errors.size(), 3u);
    std::remove(path.c_str());
}

} // namespace
} // namespace assettest
