// The real program's life cycle: SIGTERM (and SIGINT) during a game save it before a clean
// exit, and the next start with the same writable directory resumes it; the scripted
// background, foreground and quit events drive the same handlers.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FileText.h"

namespace {

namespace fs = std::filesystem;

using bubble_test::readFile;

class ProgramLifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("bubble-life-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "writable");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Starts bubble headless with `args`; its output goes to files in `dir`.
    pid_t start(const std::vector<std::string>& args) {
        const pid_t pid = fork();
        if (pid == 0) {
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            unsetenv("BUBBLE_SERVER");
            const int out = open((dir / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = open((dir / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, 1);
            dup2(err, 2);
            std::vector<std::string> all = {BUBBLE_PROGRAM, "--headless", "--writable", (dir / "writable").string()};
            all.insert(all.end(), args.begin(), args.end());
            std::vector<char*> argv;
            for (std::string& a : all) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(BUBBLE_PROGRAM, argv.data());
            _exit(127);
        }
        return pid;
    }
    static int exitStatus(pid_t pid) {
        int status = 0;
        if (waitpid(pid, &status, 0) != pid) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // A field of a state dump, printed by Python's json module ("" when it cannot be read).
    std::string field(const fs::path& dump, const std::string& expression) {
        const fs::path out = dir / "field";
        const std::string command = "python3 -c \"import json,sys; d=json.load(open(sys.argv[1])); print(json.dumps(" +
                                    expression + ", sort_keys=True))\" '" + dump.string() + "' >'" + out.string() + "'";
        if (std::system(command.c_str()) != 0) return "";
        return readFile(out);
    }

    fs::path dir;
};

TEST_F(ProgramLifecycle, TerminatedDuringAGameSavesItAndTheNextStartResumesIt) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        fs::remove_all(dir / "writable");
        fs::create_directories(dir / "writable");
        // The game tells the test when it is under way by writing its state into a pipe the
        // test reads: no waiting on a clock.
        const fs::path pipe = dir / "state.fifo";
        fs::remove(pipe);
        ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
        std::ofstream(dir / "input") << "240 tap 250 700\n420 dump " << pipe.string() << "\n";
        const pid_t pid = start({"--level", "1", "--input", (dir / "input").string(), "--frames", "1000000000"});
        ASSERT_GT(pid, 0);
        std::ifstream reader(pipe); // blocks until the program opens the pipe at frame 420
        std::ostringstream state;
        state << reader.rdbuf();
        std::ofstream(dir / "before.json") << state.str();
        ASSERT_EQ(kill(pid, signal), 0);
        EXPECT_EQ(exitStatus(pid), 0) << readFile(dir / "err");

        EXPECT_TRUE(fs::exists(dir / "writable/cell_info_file_stage.plist")) << "the game was saved";
        const std::string board = field(dir / "before.json", "d['game']['board']");
        ASSERT_FALSE(board.empty());
        EXPECT_EQ(field(dir / "before.json", "d['session']['state']"), "2\n") << "it was being played";

        std::ofstream(dir / "input2") << "2 dump " << (dir / "after.json").string() << "\n";
        const pid_t again = start({"--level", "1", "--input", (dir / "input2").string(), "--frames", "2"});
        ASSERT_EQ(exitStatus(again), 0) << readFile(dir / "err");
        EXPECT_EQ(field(dir / "after.json", "[b[:3] for b in d['game']['board']]"),
                  field(dir / "before.json", "[b[:3] for b in d['game']['board']]"))
            << "the saved board comes back";
    }
}

TEST_F(ProgramLifecycle, ScriptedBackgroundForegroundAndQuit) {
    // Frames 1-4 run, 5-199 are stopped in the background, 200-229 run again: 34 frames of
    // game time, past the splash's 0.1 s step but far from its 3.1 s end, although 230 frames
    // would have reached the main menu. Quit at frame 230 ends the run.
    std::ofstream(dir / "input") << "5 background\n200 foreground\n230 quit\n";
    const pid_t pid = start({"--input", (dir / "input").string(), "--frames", "100000", "--dump-tree",
                             (dir / "tree.json").string()});
    EXPECT_EQ(exitStatus(pid), 0) << readFile(dir / "err");
    EXPECT_EQ(field(dir / "tree.json", "d['children'][0]['class']"), "\"WPSplash\"\n");
    EXPECT_TRUE(fs::exists(dir / "writable/variable_info_file.plist")) << "the splash counted the launch";
}

} // namespace
