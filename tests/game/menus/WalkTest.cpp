// The bubble program walked screen by screen with scripted taps from the main menu into a
// game: each run stops on one screen, whose tree dump (read by Python's json module) shows
// that screen's layer.
#include <gtest/gtest.h>

#include <unistd.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "FileText.h"

namespace {

using bubble_test::readFile;

TEST(MenuWalk, EachRunEndsOnItsScreen) {
    struct Case {
        long frames;
        int tag; // the running scene's layer: 11 menu, 20 worlds, 19 levels, 1 game
    };
    const std::string dir = ::testing::TempDir() + "menu_walk_" + std::to_string(getpid());
    ASSERT_EQ(std::system(("mkdir -p '" + dir + "/writable'").c_str()), 0);
    for (const Case& c : {Case{5, 11}, Case{60, 20}, Case{110, 19}, Case{140, 1}}) {
        SCOPED_TRACE(c.frames);
        const std::string dump = dir + "/tree.json", tags = dir + "/tags.txt";
        std::system(("rm -rf '" + dir + "/writable'/* '" + dump + "'").c_str());
        const std::string run = "ASAN_OPTIONS=detect_leaks=0 BUBBLE_SERVER= '" BUBBLE_PROGRAM "' --headless --size 640x960"
                                " --language 0 --screen menu --writable '" + dir + "/writable' --input '" BUBBLE_SOURCE_DIR
                                "/tests/game/menus/walk.txt' --frames " + std::to_string(c.frames) +
                                " --dump-tree '" + dump + "' >/dev/null 2>&1";
        const int status = std::system(run.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << run;
        const std::string python = "python3 -c \"import json,sys; t=json.load(open(sys.argv[1])); "
                                   "print(' '.join(str(c['tag']) for c in t['children']))\" '" + dump + "' >'" + tags + "'";
        ASSERT_EQ(std::system(python.c_str()), 0);
        std::istringstream layers(readFile(tags));
        bool found = false;
        for (int tag = 0; layers >> tag;) found = found || tag == c.tag;
        EXPECT_TRUE(found) << "layers of the running scene: " << readFile(tags);
    }
}

} // namespace
