// Property lists cross-checked with Python's plistlib (see plist_peer.py for its side).
#include <gtest/gtest.h>

#include <cstdio>

#include "TempDir.h"
#include "ValueTrees.h"
#include "engine/AutoreleasePool.h"
#include "engine/Plist.h"

namespace {

// Runs plist_peer.py with a command and a file; returns what it printed, or why it failed.
std::string runPeer(const std::string& command, const std::string& file) {
    std::string line = "python3 '" BUBBLE_SOURCE_DIR "/tests/engine/io/plist_peer.py' " + command + " '" + file + "' 2>&1";
    std::FILE* pipe = ::popen(line.c_str(), "r");
    if (!pipe) return "cannot start python3";
    std::string output;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
    int status = ::pclose(pipe);
    if (!output.empty() && output.back() == '\n') output.pop_back();
    return status == 0 ? output : "python3 failed: " + output;
}

} // namespace

TEST(PlistPeer, FilesWeWriteLoadInPlistlibWithTheSameContent) {
    engine::AutoreleasePool pool;
    TempDir dir;
    const std::string file = dir / "ours.plist";
    ASSERT_TRUE(engine::writePlistToFile(trees::peerTree(true), file));
    EXPECT_EQ(runPeer("check", file), "same");
}

TEST(PlistPeer, FilesPlistlibWritesLoadHereAndMatchOurLayout) {
    engine::AutoreleasePool pool;
    TempDir dir;
    const std::string file = dir / "python.plist";
    ASSERT_EQ(runPeer("write", file), "written");
    const std::string python = TempDir::read(file);

    engine::Ref* loaded = engine::parsePlist(python);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(trees::difference(loaded, trees::peerTree(false)), "");
    EXPECT_EQ(engine::writePlist(trees::peerTree(false)), python) << "same tree, same bytes";
}
