// The generator's command line: bad options and unknown generator names are refused with a
// message and a non-zero exit, before anything is written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "AssetFiles.h"

namespace assettest {
namespace {

int runAssetgen(const std::string& arguments) {
    const std::string command = std::string("LSAN_OPTIONS=suppressions=") + ASSETGEN_LSAN_SUPPRESSIONS + " '" +
                                ASSETGEN_EXECUTABLE + "' " + arguments + " 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AssetgenCommandLine, RefusesWhatItDoesNotKnow) {
    const std::string out = std::string(BUBBLE_BINARY_DIR) + "/assets_test_cli_out";
    std::system(("rm -rf '" + out + "'").c_str());
    struct Case {
        std::string arguments;
        int exitCode;
    };
    const Case cases[] = {
        {"", 2},                                           // no output folder
        {"--out", 2},                                      // flag without its value
        {"--out '" + out + "' --frobnicate", 2},           // unknown option
        {"--out '" + out + "' --only no-such-family", 2},  // unknown generator
    };
    for (const Case& c : cases) EXPECT_EQ(runAssetgen(c.arguments), c.exitCode) << c.arguments;
    struct stat info {};
    EXPECT_NE(stat(out.c_str(), &info), 0) << "a refused run wrote files";
}

TEST(AssetgenCommandLine, RunsOneFamilyAlone) {
    const std::string out = std::string(BUBBLE_BINARY_DIR) + "/assets_test_cli_particles";
    std::system(("rm -rf '" + out + "'").c_str());
    ASSERT_EQ(runAssetgen("--out '" + out + "' --only particles"), 0);
    EXPECT_FALSE(findResource(out, "winstar.plist").empty());
    EXPECT_TRUE(findResource(out, "bubbles.plist").empty()) << "other families ran too";
    std::system(("rm -rf '" + out + "'").c_str());
}

} // namespace
} // namespace assettest
