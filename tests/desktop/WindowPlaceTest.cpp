// Where the window opens: the design's 2:3 shape as large as fits a display's usable area
// less the window frame's margin; a remembered place checked against today's displays; the
// place kept in a file that survives bad contents.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <string>

#include "WindowPlace.h"

namespace {

using desktop::ScreenRect;
using desktop::WindowPlace;

// Checks the functions that choose, correct and store a window's size and position. fittingPlace
// derives a first placement from one display's usable area, checkedPlace keeps, shrinks or
// unplaces a remembered one against a list of displays, and writeWindowPlace and readWindowPlace
// carry one through a plist file. They share WindowPlace, whose x and y are compared here only
// while positioned is true. Table rows run under SCOPED_TRACE, so a failure carries a label from
// its row.
TEST(WindowPlace, AFirstWindowHasTheDesignsShapeAndFitsTheUsableArea) {
    struct Case {
        ScreenRect usable;
        int width, height, x, y;
    };
    // The expected numbers leave 32 units free on each side of the tighter dimension, round down
    // and centre the rest. For 1366 x 768 the height is 768 - 64 = 704, the width 704 * 2 / 3 =
    // 469 and x (1366 - 469) / 2 = 448. The upright display is limited by its width instead: 1080
    // - 64 = 1016, so the height is 1524, and its origin 1920 is added to x.
    for (const Case& c : {Case{{0, 0, 1366, 768}, 469, 704, 448, 32},      // a laptop, no panel
                          Case{{0, 28, 1366, 740}, 450, 676, 458, 60},     // ... with a top panel
                          Case{{0, 0, 1920, 1040}, 650, 976, 635, 32},     // full HD above a task bar
                          Case{{1920, 0, 1080, 1920}, 1016, 1524, 1952, 198}, // a second display, upright
                          Case{{0, 0, 300, 100}, 24, 36, 138, 32}}) {
        SCOPED_TRACE(c.usable.w);
        const WindowPlace place = desktop::fittingPlace(c.usable, 640, 960);
        EXPECT_EQ(place.width, c.width);
        EXPECT_EQ(place.height, c.height);
        EXPECT_TRUE(place.positioned);
        EXPECT_EQ(place.x, c.x);
        EXPECT_EQ(place.y, c.y);
        EXPECT_LE(place.x + place.width, c.usable.x + c.usable.w);
        EXPECT_LE(place.y + place.height, c.usable.y + c.usable.h);
        EXPECT_FALSE(place.fullscreen);
    }
}

TEST(WindowPlace, ARememberedPlaceOffEveryDisplayLosesItsPositionAndATooLargeOneShrinks) {
    // The displays stand side by side with unequal heights, so below the first one, from y = 768
    // down, there is desktop space that no display covers.
    const std::vector<ScreenRect> displays = {{0, 0, 1366, 768}, {1366, 0, 1920, 1080}};
    struct Case {
        const char* what;
        WindowPlace remembered;
        WindowPlace expected;
    };
    // Losing the position leaves size and fullscreen as they were. Shrinking uses the display's
    // full height without the first window's margin: 768 * 2 / 3 gives 512 x 768, and y moves from
    // 10 to 0 because nothing else fits, while x stays 10. An unplaced window is measured against
    // the first display in the list.
    const Case cases[] = {
        {"on the first display", {500, 700, true, 100, 40, true}, {500, 700, true, 100, 40, true}},
        {"on the second display", {600, 900, true, 2000, 100, false}, {600, 900, true, 2000, 100, false}},
        {"partly off, title bar reachable", {500, 700, true, 1300, 600, false}, {500, 700, true, 1300, 600, false}},
        {"right of every display", {500, 700, true, 5000, 100, false}, {500, 700, false, 0, 0, false}},
        {"above every display", {500, 700, true, 100, -900, false}, {500, 700, false, 0, 0, false}},
        {"in the gap below the smaller display", {500, 300, true, 100, 900, false}, {500, 300, false, 0, 0, false}},
        {"larger than its display", {1000, 1500, true, 10, 10, false}, {512, 768, true, 10, 0, false}},
        {"larger than any, unplaced: the main display", {4000, 6000, false, 0, 0, true}, {512, 768, false, 0, 0, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowPlace remembered = c.remembered;
        if (!remembered.positioned) remembered.x = remembered.y = 0;
        const WindowPlace got = desktop::checkedPlace(remembered, displays);
        EXPECT_EQ(got.width, c.expected.width);
        EXPECT_EQ(got.height, c.expected.height);
        EXPECT_EQ(got.positioned, c.expected.positioned);
        if (got.positioned) {
            EXPECT_EQ(got.x, c.expected.x);
            EXPECT_EQ(got.y, c.expected.y);
        }
        EXPECT_EQ(got.fullscreen, c.expected.fullscreen);
    }
}

TEST(WindowPlace, TheFileKeepsAWholePlaceAndRefusesAnythingElse) {
    const std::string path = ::testing::TempDir() + "window_place_" + std::to_string(getpid()) + ".plist";
    const WindowPlace place{480, 720, true, -30, 55, true};
    ASSERT_TRUE(desktop::writeWindowPlace(path, place));
    WindowPlace read;
    ASSERT_TRUE(desktop::readWindowPlace(path, read));
    EXPECT_EQ(read.width, 480);
    EXPECT_EQ(read.height, 720);
    EXPECT_TRUE(read.positioned);
    EXPECT_EQ(read.x, -30);
    EXPECT_EQ(read.y, 55);
    EXPECT_TRUE(read.fullscreen);

    const std::string head = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";
    // `readable` is the expected result of the read; `positioned` matters only when that is true,
    // since a file with a good size but no usable position is still accepted.
    struct Bad {
        const char* what;
        std::string text;
        bool readable;
        bool positioned;
    };
    const Bad cases[] = {
        {"garbage", "not a property list", false, false},
        {"empty", "", false, false},
        {"no height", head + "<key>width</key><integer>400</integer></dict></plist>", false, false},
        {"zero width", head + "<key>width</key><integer>0</integer><key>height</key><integer>9</integer></dict></plist>",
         false, false},
        {"too wide",
         head + "<key>width</key><integer>20000</integer><key>height</key><integer>9</integer></dict></plist>", false,
         false},
        {"width as text",
         head + "<key>width</key><string>400</string><key>height</key><integer>9</integer></dict></plist>", false,
         false},
        {"no position", head + "<key>width</key><integer>400</integer><key>height</key><integer>600</integer></dict></plist>",
         true, false},
        {"a position beyond any screen",
         head + "<key>width</key><integer>400</integer><key>height</key><integer>600</integer><key>x</key>"
                "<integer>2000000000</integer><key>y</key><integer>0</integer></dict></plist>",
         true, false},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.what);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the read below opens the file.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
        // Both flags start true, so an accepted file without a position or fullscreen entry has to
        // clear them, and the odd width 1 shows whether a refused file wrote anything.
        WindowPlace got{1, 2, true, 3, 4, true};
        EXPECT_EQ(desktop::readWindowPlace(path, got), c.readable);
        if (c.readable) {
            EXPECT_EQ(got.positioned, c.positioned);
            EXPECT_FALSE(got.fullscreen);
        } else {
            EXPECT_EQ(got.width, 1) << "a refused file leaves the place alone";
        }
    }
    std::remove(path.c_str());
    WindowPlace none;
    EXPECT_FALSE(desktop::readWindowPlace(path, none));
}

} // namespace
