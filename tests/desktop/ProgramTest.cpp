// The bubble program as a user runs it: options, help, sample list, scripted input with its
// errors, screenshots and tree dumps (parsed by Python's json module).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/Image.h"
#include "engine/MediaCodecs.h"
#include "FileText.h"

namespace {

// What one run left behind. The status stays -1 unless the program's shell exited normally.
struct Result {
    int status = -1;
    std::string out, err;
};

using bubble_test::readFile;

class BubbleProgram : public ::testing::Test {
protected:
    // The process id and test name keep the files of parallel test processes apart. Calls within
    // one test share names, so "out" is the same file for each run.
    std::string path(const std::string& name) const {
        return ::testing::TempDir() + "bubble_program_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name;
    }

    // Runs `bubble ARGS` (arguments already shell-quoted where needed).
    Result bubble(const std::string& args, const std::string& environment = "") const {
        // The program itself is leak-checked in-process by the other desktop tests; here the
        // GL driver unloads before exit and its reports could not be told apart.
        std::string command = "ASAN_OPTIONS=detect_leaks=0 BUBBLE_SERVER= " + environment + " '" BUBBLE_PROGRAM "' " + args;
        // The redirections come last, after args. The environment text was placed before the
        // program name, where the shell takes NAME=value as a setting for that command alone, so
        // the test process and later runs are not affected.
        command += " >'" + path("out") + "' 2>'" + path("err") + "'";
        const int raw = std::system(command.c_str());
        Result result;
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        // The output is copied into the result at once because the next run truncates both files.
        // That lets a test hold several results, such as help and list, side by side.
        result.out = readFile(path("out"));
        result.err = readFile(path("err"));
        return result;
    }

    // The summary tree_summary.py prints; `ok` false when Python rejects the dump.
    std::string treeSummary(const std::string& file, bool& ok) const {
        const std::string summary = path("summary");
        // system gives 0 only when the shell ran and the script exited with 0, so a missing
        // python3 also makes ok false. The text is returned in both cases, for use in the failure
        // message.
        ok = std::system(("python3 " BUBBLE_SOURCE_DIR "/tests/desktop/tree_summary.py '" + file + "' >'" + summary +
                          "'").c_str()) == 0;
        return readFile(summary);
    }

    // The temporary stream closes at the end of the statement, so the file is complete before a
    // program is started on it.
    void write(const std::string& name, const std::string& text) const { std::ofstream(path(name)) << text; }
};

TEST_F(BubbleProgram, HelpAndSampleList) {
    const Result help = bubble("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--dump-tree FILE"), std::string::npos);
    EXPECT_NE(help.out.find("sample browser"), std::string::npos);

    const Result list = bubble("--sample list");
    EXPECT_EQ(list.status, 0);
    EXPECT_NE(list.out.find("sprites "), std::string::npos) << list.out;
}

TEST_F(BubbleProgram, BadOptionsAndUnknownSamplesExitWithTwo) {
    // Two kinds of failure are told apart here: a bad option value or sample name gives 2, while a
    // resource directory that does not exist gives 1.
    const Result badFrames = bubble("--frames x");
    EXPECT_EQ(badFrames.status, 2);
    EXPECT_NE(badFrames.err.find("--frames x"), std::string::npos) << badFrames.err;

    const Result unknown = bubble("--headless --sample nosuch");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("no sample named \"nosuch\""), std::string::npos) << unknown.err;

    const Result badDir = bubble("--headless --resources /nonexistent/dir");
    EXPECT_EQ(badDir.status, 1);
    EXPECT_NE(badDir.err.find("--resources /nonexistent/dir: not a directory"), std::string::npos) << badDir.err;
}

TEST_F(BubbleProgram, BadInputLineIsReportedWithItsNumber) {
    write("input.txt", "# start\n1 down 10 10\n2 jump 5 5\n");
    const Result run = bubble("--headless --input '" + path("input.txt") + "'");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("input.txt:3: unknown event \"jump\""), std::string::npos) << run.err;

    const Result missing = bubble("--headless --input '" + path("absent.txt") + "'");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("cannot read the input file"), std::string::npos) << missing.err;
}

TEST_F(BubbleProgram, SampleScreenshotAndTreeDump) {
    const Result run = bubble("--headless --size 640x960 --sample sprites --frames 120 --screenshot '" +
                              path("shot.png") + "' --dump-tree '" + path("tree.json") + "'");
    // The files below exist only if the run succeeded, so a failure stops the test and shows the
    // program's own error text.
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string png = readFile(path("shot.png"));
    ASSERT_GT(png.size(), 1000u);
    // Byte 0 of a PNG is not a letter; the three after it spell the name.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    bool ok = false;
    const std::string summary = treeSummary(path("tree.json"), ok);
    EXPECT_TRUE(ok) << summary;
    EXPECT_NE(summary.find("root=Scene"), std::string::npos) << summary;
    EXPECT_NE(summary.find("class SpriteBatchNode=1"), std::string::npos) << summary;
    EXPECT_NE(summary.find("batch children=20"), std::string::npos) << summary;
    EXPECT_NE(summary.find("class LayerColor=1"), std::string::npos) << summary;
}

TEST_F(BubbleProgram, ScriptedTapOpensTheFirstSampleAndBackReturns) {
    // --sample alone opens the browser (without it the game starts). Its first row is centred at (320, 790) in a 640 x 960 frame.
    write("open.txt", "2 tap 320 790\n");
    // The order of frames matters: the tap at 2 opens the sample, back at 10 leaves it, and the
    // screenshot at 12 falls before the run ends at 14, so it is taken with the browser on screen
    // again.
    write("back.txt", "2 tap 320 790\n10 back\n12 screenshot " + path("browser.png") + "\n");
    write("quit.txt", "3 back\n");

    const Result opened = bubble("--sample --headless --size 640x960 --input '" + path("open.txt") + "' --frames 6 --dump-tree '" +
                                 path("open.json") + "'");
    ASSERT_EQ(opened.status, 0) << opened.err;
    bool ok = false;
    const std::string openSummary = treeSummary(path("open.json"), ok);
    EXPECT_TRUE(ok);
    // The two key layers tell the screens apart: QuitKeyLayer belongs to the browser and
    // BackKeyLayer to an open sample. Finding the first here would mean that the tap missed its
    // row.
    EXPECT_EQ(openSummary.find("QuitKeyLayer"), std::string::npos) << "still in the browser: " << openSummary;
    EXPECT_NE(openSummary.find("BackKeyLayer=1"), std::string::npos) << openSummary;

    const Result back = bubble("--sample --headless --size 640x960 --input '" + path("back.txt") + "' --frames 14 --dump-tree '" +
                               path("back.json") + "'");
    ASSERT_EQ(back.status, 0) << back.err;
    const std::string backSummary = treeSummary(path("back.json"), ok);
    EXPECT_NE(backSummary.find("QuitKeyLayer=1"), std::string::npos) << backSummary;
    EXPECT_NE(backSummary.find("class Menu=1"), std::string::npos) << backSummary;
    EXPECT_GT(readFile(path("browser.png")).size(), 1000u) << "scripted screenshot missing";

    // Back in the browser ends the director: no running scene is left to dump.
    const Result quit = bubble("--sample --headless --input '" + path("quit.txt") + "' --frames 1000 --dump-tree '" +
                               path("quit.json") + "'");
    // 1000 frames is only an upper limit; the back key at frame 3 ends the run early, and that
    // still counts as success.
    EXPECT_EQ(quit.status, 0) << quit.err;
    EXPECT_EQ(readFile(path("quit.json")), "null\n");
}

// The input must be a regular file of at most 16 MiB: a device or a directory is refused
// before anything runs, as is a larger file, instead of being read for ever or taken as empty.
TEST_F(BubbleProgram, InputThatIsNoFileOrTooLargeIsRefused) {
    const std::string large = path("large.txt");
    write("large.txt", "1 back\n");
    ASSERT_EQ(::truncate(large.c_str(), 16 * 1024 * 1024 + 1), 0);
    const struct {
        std::string input, message;
    } cases[] = {
        {"/dev/zero", "the input is not a regular file"},
        {::testing::TempDir(), "the input is not a regular file"},
        {large, "the input file is larger than 16 MiB"},
    };
    for (const auto& c : cases) {
        const Result run = bubble("--headless --sample sprites --frames 2 --input '" + c.input + "'");
        EXPECT_EQ(run.status, 1) << c.input << ": " << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.input << ": " << run.err;
    }
}

// An output that exists and is no regular file (here a pipe with a reader, so nothing blocks)
// is refused with status 1 and left as it was; nothing is written into it.
TEST_F(BubbleProgram, OutputsThatAreNoRegularFileAreRefused) {
    const std::string pipe = path("pipe");
    ::unlink(pipe.c_str());
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ::fcntl(reader, F_SETPIPE_SZ, 1024 * 1024); // room for whatever a faulty writer puts in
    const struct {
        std::string args, message;
    } cases[] = {
        {"--sample sprites --screenshot", "cannot write the screenshot"},
        {"--sample sprites --dump-state", "cannot write the state dump"},
        {"--endless --autoplay --report", "cannot write the report"},
    };
    for (const auto& c : cases) {
        const Result run = bubble("--headless --size 64x96 --frames 2 " + c.args + " '" + pipe + "'");
        EXPECT_EQ(run.status, 1) << c.args << ": " << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << ": " << run.err;
        char byte;
        EXPECT_LE(::read(reader, &byte, 1), 0) << c.args << ": something was written into the pipe";
        struct stat info;
        ASSERT_EQ(::lstat(pipe.c_str(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode)) << c.args;
    }
    ::close(reader);
}

// Without a display (and without --headless) SDL would fall back to drawing nowhere: the run
// is refused with status 1 instead of playing unseen.
TEST_F(BubbleProgram, WindowRunWithoutADisplayExitsWithOne) {
    const Result run = bubble("--sample sprites --frames 3", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
}

} // namespace

// --renderer and BUBBLE_RENDERER pick the device that draws; the software device's frame is
// the OpenGL one within rounding (at most 3 per channel but for a few edge pixels), and not
// byte for byte, which tells the two apart.
TEST_F(BubbleProgram, RendererOptionAndVariableChooseTheDevice) {
    // The screenshots are decoded in the test process, not in the program, so the codecs have to
    // be registered here before the first decodeImage.
    engine::registerMediaCodecs();
    // Runs the same scene at the same frame each time, so only the choice of renderer differs
    // between pictures. The checks inside are not fatal because the lambda returns an image; one
    // that could not be decoded is caught by the size checks further down.
    auto shot = [&](const std::string& name, const std::string& args, const std::string& environment) {
        const std::string file = path(name + ".png");
        const Result run = bubble("--headless --size 540x960 --sample sprites --frames 90 --screenshot '" + file +
                                      "' " + args,
                                  environment);
        EXPECT_EQ(run.status, 0) << name << ": " << run.err;
        engine::Image image;
        EXPECT_TRUE(engine::decodeImage(file, readFile(file), image)) << name;
        return image;
    };
    const engine::Image gl = shot("gl", "", "");
    const engine::Image asked = shot("asked", "--renderer software", "");
    const engine::Image variable = shot("variable", "", "BUBBLE_RENDERER=software");
    // Both ways of choosing are given with opposite values, so the picture shows which one wins:
    // it has to equal the OpenGL one.
    const engine::Image optionWins = shot("option-wins", "--renderer gl", "BUBBLE_RENDERER=software");
    // Four bytes per pixel make 540 x 960 x 4 = 2073600. Both sizes must be right before the loop
    // below, which indexes the two pictures with one counter.
    ASSERT_EQ(gl.rgba.size(), 540u * 960u * 4u);
    ASSERT_EQ(asked.rgba.size(), gl.rgba.size());
    // Exact equality is asked only between runs on the same device, which also requires each
    // device to repeat its picture byte for byte.
    EXPECT_EQ(variable.rgba, asked.rgba);
    EXPECT_EQ(optionWins.rgba, gl.rgba);
    EXPECT_NE(asked.rgba, gl.rgba) << "headless runs draw with OpenGL unless asked";
    std::size_t over = 0;
    // Steps pixel by pixel and takes the largest difference among the four channels, so a pixel
    // counts once however many channels are off. Differences of 1, 4, 0, 0 give 4 and count; 3, 3,
    // 3, 3 do not.
    for (std::size_t i = 0; i < gl.rgba.size(); i += 4) {
        int worst = 0;
        for (int k = 0; k < 4; ++k) worst = std::max(worst, std::abs(int(gl.rgba[i + k]) - int(asked.rgba[i + k])));
        over += worst > 3;
    }
    // One pixel in ten thousand may be off by more: 518400 / 10000 is 51 in whole numbers, so 51
    // pass and 52 fail.
    EXPECT_LE(over, 540u * 960u / 10000u);

    // An unknown name in the variable is refused, not replaced by a default, and the status is 1
    // where a bad --frames value gives 2.
    const Result bad = bubble("--headless --frames 1", "BUBBLE_RENDERER=vulkan");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("BUBBLE_RENDERER=vulkan: expected software or gl"), std::string::npos) << bad.err;
}
