// Property lists cross-checked with Python's plistlib (see plist_peer.py for its side).
#include <gtest/gtest.h>

#include "PythonPeer.h"
#include "TempDir.h"
#include "ValueTrees.h"
#include "engine/AutoreleasePool.h"
#include "engine/Plist.h"

namespace {

// BUBBLE_SOURCE_DIR must be a string literal, as it is joined to the script's path at compile
// time.
std::string runPeer(const std::string& command, const std::string& file) {
    return runPython({BUBBLE_SOURCE_DIR "/tests/engine/io/plist_peer.py", command, file});
}

} // namespace

// The script does the comparison and answers with one word; other output, such as a traceback,
// ends up in the failure message.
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
    // Comparing bytes also pins indentation, key order and number format, which a comparison of
    // loaded trees may miss.
    EXPECT_EQ(engine::writePlist(trees::peerTree(false)), python) << "same tree, same bytes";
}
