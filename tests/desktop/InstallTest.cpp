// `cmake --install` into a fresh prefix: the program, its resources under share/, the menu entry
// and the icon in their XDG places; the installed program started from another directory finds
// its own resources.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "FileText.h"

namespace {

namespace fs = std::filesystem;

using bubble_test::readFile;

// Runs the command through the shell and waits for it. A normal exit gives its status; an end by
// signal gives -1, which no exit status equals, so a crash can't pass a comparison with 0.
int run(const std::string& command) {
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// One real install serves the whole suite, so the tests must leave the prefix as they found it.
// They also share the scratch files under `base`.
class Installed : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test programs running at the same time apart. Whatever an earlier
        // process with the same id left is removed first, or old files could satisfy the checks.
        base = fs::temp_directory_path() / ("bubble-install-" + std::to_string(getpid()));
        fs::remove_all(base);
        prefix = base / "prefix";
        fs::create_directories(prefix);
        // The log lies beside the prefix, not in it, and holds both output streams, so a failed
        // install shows its messages.
        ASSERT_EQ(run("'" CMAKE_COMMAND "' --install '" BUBBLE_BINARY_DIR "' --prefix '" + prefix.string() +
                      "' >'" + (base / "install.log").string() + "' 2>&1"),
                  0)
            << readFile(base / "install.log");
    }
    // Everything the tests write lies under `base`, writable directories included, so this one
    // removal is enough.
    static void TearDownTestSuite() { fs::remove_all(base); }

    // Runs the installed program with `args` from a directory of its own; stdout is returned.
    // A server that answers nothing: the first day's bonus does not cover the menu.
    static std::string bubble(const std::string& args, int& status) {
        const fs::path elsewhere = base / "elsewhere";
        fs::create_directories(elsewhere);
        // `args` goes to the shell as it is, so callers must quote paths themselves. If `cd` fails
        // the program does not start and `status` is the shell's failure.
        status = run("cd '" + elsewhere.string() + "' && ASAN_OPTIONS=detect_leaks=0 BUBBLE_SERVER=http://127.0.0.1:9 '" +
                     (prefix / "bin/bubble").string() + "' " + args + " >'" + (base / "out").string() + "' 2>'" +
                     (base / "err").string() + "'");
        // Each call overwrites `out` and `err`; read `err` before the next call.
        return readFile(base / "out");
    }

    // Static because the suite's set-up runs before any test object exists.
    static fs::path base, prefix;
};

fs::path Installed::base, Installed::prefix;

TEST_F(Installed, FilesLandInTheirPlaces) {
    EXPECT_TRUE(fs::is_regular_file(prefix / "bin/bubble"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/bubble/generated/packer/bubbles.plist"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/bubble/generated/screen/iphone5-en.png"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/bubble/resources/Localized_en"));
    for (const char* file : {"share/man/man6/bubble.6.gz", "share/doc/bubble/copyright", "share/doc/bubble/changelog.gz",
                             "share/metainfo/com.vantor.bubble.metainfo.xml"})
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;

    // The leading newline ties each key to the start of its line, so `TryExec=bubble` would not
    // pass for `Exec=bubble`. Categories has no closing newline, as more may follow Game.
    const std::string entry = readFile(prefix / "share/applications/bubble.desktop");
    for (const char* line : {"[Desktop Entry]\n", "\nType=Application\n", "\nExec=bubble\n", "\nIcon=bubble\n",
                             "\nName=Bubble Star\n", "\nCategories=Game;"})
        EXPECT_NE(entry.find(line), std::string::npos) << line;

    // A 256 x 256 PNG, as its directory in the icon theme says.
    const std::string icon = readFile(prefix / "share/icons/hicolor/256x256/apps/bubble.png");
    // The width is at byte 16 and the height at byte 20, four bytes each. Fewer than 24 bytes
    // would make `word` read past the end, so the test stops here.
    ASSERT_GE(icon.size(), 24u);
    EXPECT_EQ(icon.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // PNG numbers are big-endian: 00 00 01 00 gives 1 << 8 = 256. The casts keep bytes from 0x80
    // up from turning negative before the shift.
    auto word = [&icon](std::size_t at) {
        return (static_cast<unsigned char>(icon[at]) << 24) | (static_cast<unsigned char>(icon[at + 1]) << 16) |
               (static_cast<unsigned char>(icon[at + 2]) << 8) | static_cast<unsigned char>(icon[at + 3]);
    };
    EXPECT_EQ(word(16), 256u);
    EXPECT_EQ(word(20), 256u);
}

TEST_F(Installed, ProgramFromAnotherDirectoryUsesItsOwnResources) {
    int status = -1;
    const std::string out = bubble("--version", status);
    EXPECT_EQ(status, 0);
    // Symbolic links in the temporary path are resolved here, since the text is compared with the
    // path the program prints.
    const std::string share = fs::canonical(prefix / "share/bubble").string();
    EXPECT_EQ(out.rfind("bubble ", 0), 0u) << out;
    // The closing newline makes the path match to its end, so a longer directory name with the
    // same beginning fails.
    const std::size_t generated = out.find("resources: " + share + "/generated\n");
    const std::size_t resources = out.find("resources: " + share + "/resources\n");
    EXPECT_NE(generated, std::string::npos) << out;
    EXPECT_NE(resources, std::string::npos) << out;
    EXPECT_EQ(out.find("resources: " BUBBLE_BINARY_DIR), std::string::npos) << "the build tree is not used\n" << out;
}

TEST_F(Installed, FromAnotherDirectoryWithAFreshWritableDirectoryItShowsTheSplashThenTheMenu) {
    struct Case {
        const char* frames;
        const char* expected; // the running scene's first child, as Python reads the dump
    };
    // Each frame count gets a writable directory of its own, so nothing stored by the one-frame
    // run can change what the 200-frame run shows.
    for (const Case& c : {Case{"1", "WPSplash 0"}, Case{"200", "MainMenu 11"}}) {
        const fs::path writable = base / ("writable-" + std::string(c.frames));
        const fs::path tree = base / "tree.json", shot = base / "shot.png";
        int status = -1;
        bubble("--headless --writable '" + writable.string() + "' --frames " + c.frames + " --dump-tree '" +
                   tree.string() + "' --screenshot '" + shot.string() + "'",
               status);
        EXPECT_EQ(status, 0) << readFile(base / "err");
        const fs::path summary = base / "summary";
        // Negative tags are printed as 0, so a first child with tag -1 still reads `WPSplash 0`.
        // `print` adds the newline that the comparison below appends.
        ASSERT_EQ(run("python3 -c \"import json,sys; n=json.load(open(sys.argv[1]))['children'][0]; "
                      "print(n['class'], max(n['tag'], 0))\" '" + tree.string() + "' >'" + summary.string() + "'"),
                  0);
        EXPECT_EQ(readFile(summary), std::string(c.expected) + "\n") << c.frames << " frames";
        const std::string png = readFile(shot);
        EXPECT_GT(png.size(), 1000u);
        EXPECT_EQ(png.substr(0, 4), "\x89PNG");
        // The file is required only after 200 frames; the one-frame case passes with or without
        // it.
        EXPECT_TRUE(fs::is_regular_file(writable / "variable_info_file.plist") || std::string(c.frames) == "1");
    }
}

} // namespace
