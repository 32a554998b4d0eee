// `assetgen --contact-sheet FILE` draws every sheet of the generated resources into one picture.
#include <gtest/gtest.h>

#include "AssetCatalog.h"
#include "AssetFiles.h"

namespace assettest {
namespace {

TEST(ContactSheet, ShowsEverySheetOnOnePicture) {
    const std::string file = std::string(BUBBLE_BINARY_DIR) + "/assets_test_contact_sheet.png";
    std::remove(file.c_str());
    const std::string command = std::string("LSAN_OPTIONS=suppressions=") + ASSETGEN_LSAN_SUPPRESSIONS + " '" +
                                ASSETGEN_EXECUTABLE + "' --out '" + generatedRoot() + "' --contact-sheet '" + file + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::string bytes;
    Picture sheet;
    ASSERT_TRUE(readBytes(file, bytes));
    ASSERT_TRUE(decodePicture(bytes, sheet));
    std::remove(file.c_str());
    // One 44-pixel title and at least one 172-pixel row of frames per sheet (and the colour-blind copy).
    EXPECT_EQ(sheet.width, 1280);
    EXPECT_GE(sheet.height, static_cast<int>(gameCatalog().sheets.size() + 1) * (44 + 172));
}

TEST(ContactSheet, FailsWithoutSheets) {
    const std::string empty = std::string(BUBBLE_BINARY_DIR) + "/assets_test_empty_root";
    std::system(("mkdir -p '" + empty + "'").c_str());
    const std::string command = std::string("LSAN_OPTIONS=suppressions=") + ASSETGEN_LSAN_SUPPRESSIONS + " '" +
                                ASSETGEN_EXECUTABLE + "' --out '" + empty + "' --contact-sheet '" + empty + "/x.png' 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
    std::system(("rm -rf '" + empty + "'").c_str());
}

} // namespace
} // namespace assettest
