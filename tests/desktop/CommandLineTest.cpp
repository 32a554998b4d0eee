// The bubble program's options, its scripted-input files, resource roots and locale.
#include <gtest/gtest.h>

#include <unistd.h>

#include "CommandLine.h"
#include "InputScript.h"
#include "ResourceRoots.h"
#include "engine/FileUtils.h"

namespace {

using desktop::ScriptedEvent;

// The parser takes its arguments without the program's name, and the server address from the
// environment as a second parameter, null here for none. A frames default of 0 cannot be confused
// with a typed value, because BadArgumentsAreNamed expects --frames 0 to be refused.
TEST(CommandLine, DefaultsAndEveryOption) {
    const auto defaults = desktop::parseCommandLine({}, nullptr);
    ASSERT_TRUE(defaults.ok);
    EXPECT_EQ(defaults.options.frameWidth, 540);
    EXPECT_EQ(defaults.options.frameHeight, 960);
    EXPECT_FALSE(defaults.options.headless);
    EXPECT_EQ(defaults.options.frames, 0);
    EXPECT_EQ(defaults.options.language, -1);
    EXPECT_EQ(defaults.options.seed, 0);
    // --seed needs a game to seed, so --soak comes along; --seed 7 by itself is an error below.
    // 2147483647 is the highest seed taken: one more, 2147483648, is refused in
    // BadArgumentsAreNamed.
    const auto seeded = desktop::parseCommandLine({"--soak", "3", "--seed", "2147483647"}, nullptr);
    ASSERT_TRUE(seeded.ok) << seeded.error;
    EXPECT_EQ(seeded.options.seed, 2147483647L);

    // The options stand in one list so that a parser taking too many or too few values for one of
    // them would misread its neighbours. Flags such as --headless and --colour-blind take no value
    // and sit between options that do.
    const auto all = desktop::parseCommandLine(
        {"--size", "720x1280", "--headless", "--frames", "120", "--resources", "/r", "--writable", "/w",
         "--language", "9", "--server", "http://127.0.0.1:9", "--input", "in.txt", "--screenshot", "s.png",
         "--dump-tree", "t.json", "--sample", "sprites", "--colour-blind", "--help"},
        nullptr);
    ASSERT_TRUE(all.ok) << all.error;
    const desktop::Options& o = all.options;
    EXPECT_EQ(o.frameWidth, 720);
    EXPECT_EQ(o.frameHeight, 1280);
    EXPECT_TRUE(o.headless && o.colourBlind && o.help);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.resources, "/r");
    EXPECT_EQ(o.writable, "/w");
    EXPECT_EQ(o.language, 9);
    EXPECT_EQ(o.server, "http://127.0.0.1:9");
    EXPECT_EQ(o.inputFile, "in.txt");
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.dumpTree, "t.json");
    EXPECT_EQ(o.sample, "sprites");
}

// The environment's value is passed in as an argument, so the cases need not change the real
// environment of the test process.
TEST(CommandLine, ServerOptionWinsOverEnvironment) {
    EXPECT_EQ(desktop::parseCommandLine({}, "https://env.example").options.server, "https://env.example");
    EXPECT_EQ(desktop::parseCommandLine({"--server", "http://opt"}, "https://env.example").options.server,
              "http://opt");
    // An address from the environment has its scheme checked too: file: fails here as ftp: does
    // for --server in the next test.
    EXPECT_FALSE(desktop::parseCommandLine({}, "file:///etc/passwd").ok);
}

// Each row must fail with an error that contains the given text. A short text such as "--size"
// pins only the option's name, a longer one also the wording, so rewording those messages means
// changing the rows.
TEST(CommandLine, BadArgumentsAreNamed) {
    struct Case { std::vector<std::string> args; const char* mentions; };
    // Some rows look valid at first. "12abc" starts with digits, so the whole word has to be a
    // number; 99999999999999999999 is beyond a 64-bit integer, so overflow has to be noticed and
    // not clamped. Others hold a good value in the wrong company: --endless-frames 600 is refused
    // beside --level, and --seed 7 without a game.
    const Case cases[] = {
        {{"--size", "540"}, "--size 540"},
        {{"--size", "0x960"}, "--size"},
        {{"--size", "540x99999"}, "--size"},
        {{"--size", "-5x10"}, "--size"},
        {{"--frames", "ten"}, "--frames ten"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "99999999999999999999"}, "--frames"},
        {{"--language", "en"}, "--language"},
        {{"--server", "ftp://x"}, "--server"},
        {{"--renderer", "vulkan"}, "--renderer vulkan: expected software or gl"},
        {{"--frames"}, "--frames needs a value"},
        {{"--writable"}, "--writable needs a value"},
        {{"--fly"}, "unknown option --fly"},
        {{"--endless-frames", "0", "--soak", "3"}, "--endless-frames"},
        {{"--endless-frames", "600", "--level", "3"}, "--endless-frames limits the bot's endless games"},
        {{"--seed", "-1", "--soak", "3"}, "--seed -1: expected a whole number from 0"},
        {{"--seed", "2147483648", "--level", "3"}, "--seed 2147483648"},
        {{"--seed", "12abc", "--endless"}, "--seed 12abc"},
        {{"--seed", "", "--level", "3"}, "--seed"},
        {{"--seed", "7"}, "--seed seeds a game's random generator"},
    };
    for (const Case& c : cases) {
        const auto parsed = desktop::parseCommandLine(c.args, nullptr);
        EXPECT_FALSE(parsed.ok) << c.mentions;
        EXPECT_NE(parsed.error.find(c.mentions), std::string::npos) << parsed.error;
    }
}

// The value of --sample is optional: with nothing after it, or with another option after it, the
// sample is "browser".
TEST(CommandLine, SampleAloneOpensTheBrowserAndVersionIsAFlag) {
    struct Case {
        std::vector<std::string> args;
        std::string sample;
        bool headless, version;
    };
    // In the second row --headless must not be taken as the sample's name: the sample stays
    // "browser" and headless becomes true. The last row shows that without --sample the name stays
    // empty.
    const Case cases[] = {
        {{"--sample"}, "browser", false, false},
        {{"--sample", "--headless"}, "browser", true, false},
        {{"--sample", "browser"}, "browser", false, false},
        {{"--sample", "audio", "--version"}, "audio", false, true},
        {{"--headless"}, "", true, false},
    };
    for (const Case& c : cases) {
        const auto parsed = desktop::parseCommandLine(c.args, nullptr);
        ASSERT_TRUE(parsed.ok) << parsed.error;
        EXPECT_EQ(parsed.options.sample, c.sample);
        EXPECT_EQ(parsed.options.headless, c.headless);
        EXPECT_EQ(parsed.options.version, c.version);
    }
}

TEST(CommandLine, HelpNamesEveryOptionAndTheSampleBrowser) {
    const std::string help = desktop::helpText();
    // Besides options, the list holds two environment variables and the script events background
    // and quit. It is kept by hand, so a new option is checked only once it is added here.
    for (const char* option : {"--size", "--headless", "--frames", "--resources", "--writable", "--language",
                               "--server", "BUBBLE_SERVER", "--input", "--screenshot", "--dump-tree", "--sample",
                               "--colour-blind", "--help", "--version", "sample browser", "background", "quit",
                               "--renderer", "BUBBLE_RENDERER", "--soak", "--endless-frames", "--seed"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

// Events come out sorted by frame, and those of one frame keep the order of their lines, as back
// and menu do in frame 9. Each keeps the number of the line it came from.
TEST(InputScript, ParsesEveryEventInFrameOrder) {
    // The tap stands after later frames to make sorting necessary. Other lines carry a trailing
    // comment, a carriage return before the line's end, a negative coordinate and an exponent, 1e2
    // for 100.
    const auto parsed = desktop::parseInputScript(
        "# a comment line\n"
        "\n"
        "5 down 10 20.5   # trailing comment\n"
        "6 move -3 1e2\r\n"
        "7 up 4 5\n"
        "2 tap 100 200\n"
        "9 back\n"
        "9 menu\n"
        "10 screenshot shot.png\n"
        "11 background\n"
        "12 foreground\n"
        "13 quit\n");
    ASSERT_TRUE(parsed.ok) << parsed.error;
    using K = ScriptedEvent::Kind;
    struct Expected { long frame; K kind; float x, y; int line; };
    const Expected expected[] = {
        {2, K::Down, 100, 200, 6}, {3, K::Up, 100, 200, 6}, {5, K::Down, 10, 20.5f, 3}, {6, K::Move, -3, 100, 4},
        {7, K::Up, 4, 5, 5},       {9, K::Back, 0, 0, 7},   {9, K::Menu, 0, 0, 8},      {10, K::Screenshot, 0, 0, 9},
        {11, K::Background, 0, 0, 10}, {12, K::Foreground, 0, 0, 11}, {13, K::Quit, 0, 0, 12},
    };
    // Stops here on a wrong count, since the loop indexes expected by the parsed events and the
    // check after it reads event 7.
    ASSERT_EQ(parsed.events.size(), std::size(expected));
    for (std::size_t i = 0; i < parsed.events.size(); ++i) {
        const ScriptedEvent& e = parsed.events[i];
        EXPECT_EQ(e.frame, expected[i].frame) << i;
        EXPECT_EQ(e.kind, expected[i].kind) << i;
        EXPECT_FLOAT_EQ(e.x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(e.y, expected[i].y) << i;
        EXPECT_EQ(e.line, expected[i].line) << i;
    }
    EXPECT_EQ(parsed.events[7].file, "shot.png");
}

// Each error begins with the number of the offending line, then says what was wrong with it.
TEST(InputScript, BadLinesReportTheirLineNumber) {
    struct Case { const char* text; const char* error; };
    const Case cases[] = {
        {"1 back\nx down 1 2\n", "2: frame \"x\""},
        {"0 back\n", "1: frame \"0\""},
        {"-3 back\n", "1: frame \"-3\""},
        {"1 back\n\n# c\n4\n", "4: an event is missing"},
        {"1 jump 3 4\n", "1: unknown event \"jump\""},
        {"1 down 3\n", "1: expected FRAME down X Y"},
        {"1 down 3 4 5\n", "1: expected FRAME down X Y"},
        {"1 back now\n", "1: expected FRAME back"},
        {"1 screenshot\n", "1: expected FRAME screenshot FILE"},
        {"1 move 3 nan\n", "1: coordinates"},
        {"1 move 3 4x\n", "1: coordinates"},
        {"1 up inf 4\n", "1: coordinates"},
        {"99999999999999999999 back\n", "1: frame"},
    };
    for (const Case& c : cases) {
        const auto parsed = desktop::parseInputScript(c.text);
        EXPECT_FALSE(parsed.ok) << c.text;
        EXPECT_TRUE(parsed.events.empty());
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(parsed.error.rfind(c.error, 0), 0u) << "got: " << parsed.error;
    }
}

} // namespace

namespace {

// Builds a small tree of real folders for each case, since which roots are returned depends on
// which of them exist.
class ResourceRootOrder : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folders.
        base = ::testing::TempDir() + "resource_roots_" + std::to_string(getpid()) + "/";
        for (const char* dir : {"mine", "generated", "generated/colourblind", "source"})
            ASSERT_TRUE(engine::createDirectories(base + dir));
        // "absent" is never created and so has to be left out. "source" is named here and again as
        // the source root, yet may appear only once in the result.
        builtIn.generated = {base + "absent", base + "generated", base + "source"};
        builtIn.source = base + "source";
    }
    std::string base;
    desktop::BuiltInRoots builtIn;
};

TEST_F(ResourceRootOrder, OptionFirstThenColourBlindThenGeneratedThenSource) {
    desktop::Options options;
    EXPECT_EQ(desktop::resourceRoots(options, builtIn),
              (std::vector<std::string>{base + "generated", base + "source"}));
    options.resources = base + "mine";
    options.colourBlind = true;
    EXPECT_EQ(desktop::resourceRoots(options, builtIn),
              (std::vector<std::string>{base + "mine", base + "generated/colourblind", base + "generated",
                                        base + "source"}));
    // With the generated folder gone from the list, its colourblind subfolder goes too, although
    // colourBlind is still set. The option's root and the source remain.
    builtIn.generated = {base + "absent"};
    EXPECT_EQ(desktop::resourceRoots(options, builtIn), (std::vector<std::string>{base + "mine", base + "source"}));
}

// Only the language part decides: zh_CN and zh_TW both give 1, and ja gives 9 with or without a
// region. Other names, "C" and the empty one included, fall back to 0.
TEST(SystemLanguage, LocaleNamesToEngineCodes) {
    const std::pair<const char*, int> cases[] = {{"zh_CN.UTF-8", 1}, {"zh_TW", 1}, {"ja_JP.UTF-8", 9}, {"ja", 9},
                                                 {"en_US.UTF-8", 0}, {"de_DE", 0}, {"C", 0}, {"", 0}};
    for (const auto& [locale, code] : cases) EXPECT_EQ(desktop::languageForLocale(locale), code) << locale;
}

} // namespace
