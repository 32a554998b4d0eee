// A scripted walk through the real program, widgets pressed by name only: the main menu, the
// world list, the level list, a stage game, its pause dialog and back to the main menu. Each
// screen is checked in a state dump read by Python's json module.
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

TEST(ScriptedWalk, PressesByNameFromTheFirstScreenIntoAGameAndBack) {
    const std::string dir = ::testing::TempDir() + "bubble_walk_" + std::to_string(getpid()) + "/";
    ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "w'").c_str()), 0);
    // The dumps are written relative to the working directory: run the walk from `dir`. A
    // server that answers nothing leaves the first day without its bonus over the menu.
    const std::string command = "cd '" + dir + "' && ASAN_OPTIONS=detect_leaks=0 BUBBLE_SERVER=http://127.0.0.1:9 '" BUBBLE_PROGRAM
                                "' --headless --writable w --input '" BUBBLE_SOURCE_DIR
                                "/tests/desktop/walk_to_game_and_back.txt' >out.txt 2>err.txt";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << readFile(dir + "err.txt");
    EXPECT_EQ(readFile(dir + "err.txt").find("press:"), std::string::npos) << readFile(dir + "err.txt");

    // For each dump: the running scene's layers, and the state that shows where the walk is.
    const std::string script =
        "import json,sys\n"
        "for name in sys.argv[1:]:\n"
        "    d = json.load(open(name))\n"
        "    scene = ' '.join('%s/%d' % (c['class'], c['tag']) for c in d['scene'])\n"
        "    game = d['game']\n"
        "    print(name, scene, 'game' if game else 'no-game', d['session']['level'], d['profile']['isPlayingStage'])\n";
    std::ofstream(dir + "check.py") << script;
    ASSERT_EQ(std::system(("cd '" + dir + "' && python3 check.py main_menu.json game.json back_home.json >summary.txt")
                              .c_str()),
              0);
    EXPECT_EQ(readFile(dir + "summary.txt"),
              "main_menu.json MainMenu/11 no-game 1 -1\n"
              "game.json GamePlayLayer/1 game 1 -1\n"
              "back_home.json MainMenu/11 no-game 1 1\n"); // the game was saved on the way home
}

} // namespace
