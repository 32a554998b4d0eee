// The generator gives the same bytes on every run: two runs into fresh folders are compared
// file by file.
#include <gtest/gtest.h>

#include <dirent.h>
#include <map>
#include <sys/stat.h>

#include "AssetFiles.h"

namespace assettest {
namespace {

// Keys are paths relative to root with a leading slash, such as "/sub/a.png", so runs in
// differently named folders can be matched. A folder that cannot be opened adds nothing.
void listFiles(const std::string& root, const std::string& relative, std::map<std::string, std::string>& files) {
    DIR* dir = opendir((root + relative).c_str());
    if (!dir) return;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        // Following "." would walk the same folder forever, and ".." would climb out of the root.
        if (name == "." || name == "..") continue;
        const std::string path = relative + "/" + name;
        struct stat info {};
        stat((root + path).c_str(), &info);
        if (S_ISDIR(info.st_mode)) {
            listFiles(root, path, files);
        } else {
            // files[path] creates the entry before the read, so a file that cannot be read still
            // counts.
            readBytes(root + path, files[path]);
        }
    }
    closedir(dir);
}

// The folder is cleared first so files left by an earlier, aborted run are not taken for new
// output.
std::map<std::string, std::string> generateInto(const std::string& folder) {
    std::system(("rm -rf '" + folder + "'").c_str());
    const std::string command = std::string("LSAN_OPTIONS=suppressions=") + ASSETGEN_LSAN_SUPPRESSIONS + " '" +
                                ASSETGEN_EXECUTABLE + "' --out '" + folder + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::map<std::string, std::string> files;
    listFiles(folder, "", files);
    std::system(("rm -rf '" + folder + "'").c_str());
    return files;
}

TEST(Reproducibility, TwoRunsWriteIdenticalFiles) {
    const std::string base = std::string(BUBBLE_BINARY_DIR) + "/assets_test_run";
    const auto first = generateInto(base + "1");
    const auto second = generateInto(base + "2");
    // Two empty results would compare as equal, hence the lower bound.
    ASSERT_GT(first.size(), 100u);
    // With equal counts, finding every first path in the second map proves the path sets are the
    // same.
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [path, bytes] : first) {
        auto other = second.find(path);
        ASSERT_NE(other, second.end()) << path << " is missing from the second run";
        EXPECT_TRUE(bytes == other->second) << path << " differs between runs";
    }
}

} // namespace
} // namespace assettest
