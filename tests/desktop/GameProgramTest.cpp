// The bubble program started straight in a game: --level and --endless, the state dump (read
// by Python's json module) and a replay that gives the same dump twice.
#include <gtest/gtest.h>

#include <unistd.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "FileText.h"

namespace {

using bubble_test::readFile;

// Each test starts the built program as a child process through the shell and judges it only by
// its exit status and the files it leaves, so no state is shared in memory.
class GameProgram : public ::testing::Test {
protected:
    std::string path(const std::string& name) const {
        // The process id and the test name keep test processes that run side by side from
        // overwriting each other's files; within one test the same name gives the same file again.
        return ::testing::TempDir() + "bubble_game_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name;
    }
    // Runs `bubble --headless --writable DIR ARGS`; the exit status.
    int bubble(const std::string& args, const std::string& writable) const {
        // The writable and output paths are quoted here, but args goes in bare so that the shell
        // splits it into words. A caller that puts a path into args has to quote it itself. The
        // two variables are set for this one command only.
        const std::string command = "ASAN_OPTIONS=detect_leaks=0 BUBBLE_SERVER= '" BUBBLE_PROGRAM
                                    "' --headless --writable '" + writable + "' " + args + " >'" + path("out") +
                                    "' 2>'" + path("err") + "'";
        const int raw = std::system(command.c_str());
        // The raw value is a wait status, not the exit code: on Linux an exit with 2 arrives as
        // 512. -1 matches none of the statuses the tests expect.
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    // The one-line summary of state_check.py; "" when Python rejects the dump.
    std::string summary(const std::string& dump) const {
        const std::string out = path("summary");
        const int status = std::system(("python3 " BUBBLE_SOURCE_DIR "/tests/desktop/state_check.py '" + dump + "' >'" +
                                        out + "'").c_str());
        const std::string text = readFile(out);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(status, 0) << text;
        return text;
    }
};

TEST_F(GameProgram, LevelStartsTheStageGameOfItsWorldAndDumpsItsState) {
    struct Case {
        const char* args;
        int frames;
        const char* expected; // the start of the summary
    };
    // Level 1 needs no scroll: Ready after 0.5 s, Go 1 s later, play 1 s after that.
    const Case cases[] = {
        {"--level 1", 170, "scene=GamePlayLayer/1/0 mode=0 state=2 level=1 world=1 board=55 sounds=ready,go"},
        {"--level 81", 2, "scene=GamePlayLayer/1/0 mode=0 state=0 level=81 world=2 "},
        {"--level 400", 2, "scene=GamePlayLayer/1/0 mode=0 state=0 level=400 world=5 "},
        {"--endless", 170, "scene=GamePlayLayer/1/0 mode=1 state=2 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const std::string dump = path("state.json");
        // All cases write the same state.json, so a failed run has to stop the test here; going on
        // could judge the dump of the case before.
        ASSERT_EQ(bubble(std::string(c.args) + " --frames " + std::to_string(c.frames) + " --dump-state '" + dump + "'",
                         path("w")),
                  0)
            << readFile(path("err"));
        const std::string line = summary(dump);
        // rfind with position 0 matches only at the start, so the rest of the summary is free. The
        // space that ends "world=2 " matters: without it world=20 would pass too.
        EXPECT_EQ(line.rfind(c.expected, 0), 0u) << line;
    }
}

TEST_F(GameProgram, BadGameOptionsAreRefused) {
    for (const char* args : {"--level 0", "--level 401", "--level x", "--continue", "--level 3 --endless",
                             "--endless --sample audio", "--endless --save-every 15",
                             "--endless --autoplay --save-every 0"}) {
        EXPECT_EQ(bubble(args, path("w")), 2) << args;
    }
}

TEST_F(GameProgram, OneInputFileRunTwiceGivesIdenticalDumps) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the program reads it.
    std::ofstream(path("input.txt")) << "# aim around, fire three shots, swap once\n"
                                        "160 down 200 600\n165 move 260 700\n170 up 260 700\n"
                                        "215 tap 420 650\n260 tap 183 138\n290 tap 320 800\n"
                                        "300 dump " << path("mid.json") << "\n330 back\n";
    std::string dumps[2], mids[2];
    for (int run = 0; run < 2; ++run) {
        // Each run gets a writable directory of its own, so nothing the first run saves can change
        // the second.
        const std::string writable = path("w" + std::to_string(run));
        ASSERT_EQ(bubble("--level 5 --input '" + path("input.txt") + "' --frames 340 --dump-state '" +
                             path("end.json") + "'",
                         writable),
                  0)
            << readFile(path("err"));
        // Both runs write to the same two dump files, so the text has to be read before the next
        // run replaces it.
        dumps[run] = readFile(path("end.json"));
        mids[run] = readFile(path("mid.json"));
    }
    // Two empty strings would be equal, so the comparison below proves something only when there
    // is text.
    EXPECT_FALSE(dumps[0].empty());
    EXPECT_EQ(dumps[0], dumps[1]);
    EXPECT_EQ(mids[0], mids[1]);
    // The dumps of frames 300 and 340 must differ, or the equality above could hold for a state
    // that never changes.
    EXPECT_NE(mids[0], dumps[0]);
    EXPECT_NE(summary(path("end.json")).find("bubble_shoot"), std::string::npos);
}

// A number after `"key":` in a JSON text; NaN when the key is missing.
double jsonNumber(const std::string& json, const std::string& key) {
    const std::size_t at = json.find("\"" + key + "\":");
    return at == std::string::npos ? std::nan("") : std::strtod(json.c_str() + at + key.size() + 3, nullptr);
}

// Scripted keys and hover reach the game as a player's would: a held Right turns the aim to the
// right, the hovering pointer aims without firing, Space fires.
TEST_F(GameProgram, ScriptedKeysAndHoverAimAndFire) {
    std::ofstream(path("input.txt")) << "175 key Right\n205 keyup Right\n206 dump " << path("turned.json")
                                     << "\n210 hover 100 600\n211 dump " << path("hover.json")
                                     << "\n215 key Space\n216 keyup Space\n216 dump " << path("fired.json") << "\n";
    ASSERT_EQ(bubble("--level 1 --input '" + path("input.txt") + "' --frames 216", path("w")), 0) << readFile(path("err"));
    const std::string turned = readFile(path("turned.json")), hover = readFile(path("hover.json")),
                      fired = readFile(path("fired.json"));
    EXPECT_GT(jsonNumber(turned, "aimAngle"), 1.5708 + 0.1) << turned.substr(0, 200);
    EXPECT_LT(jsonNumber(hover, "aimAngle"), 1.5708 - 0.1);
    EXPECT_NE(hover.find("\"isShotFlying\":false"), std::string::npos);
    EXPECT_NE(fired.find("\"isShotFlying\":true"), std::string::npos);
}

} // namespace
