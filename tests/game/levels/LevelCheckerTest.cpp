// The level checker itself: each rule catches the fault it is meant for, on small hand-written
// level files read through the engine like the real ones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LevelChecker.h"

namespace {

class LevelCheckerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = std::string(BUBBLE_BINARY_DIR) + "/levelcheck-XXXXXX";
        ASSERT_NE(::mkdtemp(&pattern[0]), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code error;
        std::filesystem::remove_all(dir_, error);
    }
    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = dir_ + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // A level file of text values: "Rows" and the given keys.
    std::string level(const std::string& name, const std::string& rows, const std::vector<std::pair<std::string, std::string>>& keys) {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                          "\t<key>Rows</key>\n\t<string>" + rows + "</string>\n";
        for (const auto& [key, text] : keys) xml += "\t<key>" + key + "</key>\n\t<string>" + text + "</string>\n";
        return write(name, xml + "</dict>\n</plist>\n");
    }
    std::string dir_;
};

// The problems found in a level file: read problems, or else board problems.
std::vector<std::string> problemsOf(const std::string& path) {
    levelcheck::LevelBoard board;
    std::vector<std::string> problems;
    if (!levelcheck::readLevel(path, board, problems)) return problems;
    return levelcheck::checkBoard(board);
}

bool mentions(const std::vector<std::string>& problems, const std::string& text) {
    for (const std::string& p : problems)
        if (p.find(text) != std::string::npos) return true;
    return false;
}

TEST_F(LevelCheckerTest, EachRuleCatchesItsFault) {
    struct Case {
        const char* name;
        std::string rows;
        std::vector<std::pair<std::string, std::string>> keys;
        const char* expected; // a part of the expected problem; "" for a sound level
    };
    const std::vector<Case> cases = {
        {"sound level", "2", {{"Row0", "RRRRRRRRRR"}, {"Row1", "-GGGGGGG-"}, {"Row2", "--BBBBBB--"}}, ""},
        {"odd row filler in the tenth place", "1", {{"Row0", "RRRRRRRRRR"}, {"Row1", "GGGGGGGGG-"}}, ""},
        {"odd row hangs on its right-hand cell above", "1", {{"Row0", "-R--------"}, {"Row1", "-R-------"}}, ""},
        {"odd row does not reach two cells left", "1", {{"Row0", "--R-------"}, {"Row1", "R--------"}}, "does not hang"},
        {"bubble below an empty row", "2", {{"Row0", "RRRRRRRRRR"}, {"Row1", "---------"}, {"Row2", "----B-----"}}, "does not hang"},
        {"wood in the top row", "1", {{"Row0", "WRRRRRRRRR"}, {"Row1", "GGGGGGGGG"}}, "wood in the top row"},
        {"wood hanging from top-row wood", "1", {{"Row0", "WRRRRRRRRR"}, {"Row1", "WGGGGGGGG"}}, "through wood alone"},
        {"bubble in an odd row's tenth place", "1", {{"Row0", "RRRRRRRRRR"}, {"Row1", "GGGGGGGGGR"}}, "tenth character"},
        {"row longer than the board", "0", {{"Row0", "RRRRRRRRRRR"}}, "longer than"},
        {"control byte in a row", "0", {{"Row0", "RRRR\tRRRRR"}}, "non-printing"},
        {"empty level", "0", {{"Row0", ""}}, "no bubble"},
        {"too many rows", "60", {{"Row0", "RRRRRRRRRR"}}, "more than 60"},
        {"missing row", "2", {{"Row0", "RRRRRRRRRR"}, {"Row1", "GGGGGGGGG"}}, "\"Row2\" is missing"},
        {"Rows not a number", "two", {{"Row0", "RRRRRRRRRR"}}, "no decimal"},
        {"key beyond the last row", "0", {{"Row0", "RRRRRRRRRR"}, {"Row1", "GGGGGGGGG"}}, "unexpected key \"Row1\""},
    };
    int index = 0;
    for (const Case& c : cases) {
        const std::vector<std::string> problems = problemsOf(level("case" + std::to_string(index++) + ".plist", c.rows, c.keys));
        if (std::string(c.expected).empty()) {
            EXPECT_TRUE(problems.empty()) << c.name << ": " << (problems.empty() ? "" : problems.front());
        } else {
            EXPECT_TRUE(mentions(problems, c.expected)) << c.name << ": expected \"" << c.expected << "\"";
        }
    }
}

TEST_F(LevelCheckerTest, UnreadableFilesAreReportedNotCrashed) {
    const std::string garbage = write("garbage.plist", std::string("\x89PNG\r\n\x1a\n\0\0\xff", 11));
    const std::string number = write("number.plist", "<plist version=\"1.0\"><integer>3</integer></plist>");
    const std::string rowNumber = write("rownumber.plist",
        "<plist version=\"1.0\"><dict><key>Rows</key><string>0</string><key>Row0</key><integer>7</integer></dict></plist>");
    for (const std::string& path : {garbage, number, dir_ + "/missing.plist"})
        EXPECT_TRUE(mentions(problemsOf(path), "no decimal")) << path;
    EXPECT_TRUE(mentions(problemsOf(rowNumber), "not text"));
}

TEST(LevelCensus, CountsKindsAndSymmetry) {
    levelcheck::LevelBoard board;
    board.rows = {"RIBBEEBBIR", "-WAWCW-W-", "--MK--K---"};
    const levelcheck::LevelCensus census = levelcheck::takeCensus(board);
    EXPECT_EQ(census.rows, 3);
    EXPECT_EQ(census.colours, 2);
    EXPECT_EQ(census.coins, 2);
    EXPECT_EQ(census.electric, 2);
    EXPECT_EQ(census.wildcards, 1);
    EXPECT_EQ(census.wood, 4);
    EXPECT_EQ(census.air, 1);
    EXPECT_EQ(census.bosses, 3);
    EXPECT_FALSE(census.mirrored); // row 2: columns 2, 3 and 6 are not mirror images
    board.rows[2] = "--MK--KM--";
    board.rows[1] = "-WAWCWAW-";
    EXPECT_TRUE(levelcheck::takeCensus(board).mirrored);
}

// What a first shot can clear, on boards small enough to count by hand.
TEST(LevelFirstShot, CountsTheMatchAndTheFall) {
    struct Case {
        std::vector<std::string> rows;
        double share;
    };
    const Case cases[] = {
        {{"RRRRRRRRRR", "R-------R"}, 1.0},       // a one-colour ceiling: the match takes it all
        {{"RRRRRRRRRR", "BBBBBBBBB"}, 9.0 / 19},  // the blue row pops, the red ceiling stays
        {{"--RR------", "--BB-----"}, 1.0},       // the red pair pops and the blue pair falls
        {{"RBRBRBRBRB"}, 0.0},                    // no two of a colour together: nothing to match
        {{"BRRBGBGBGB", "ZDZDZDZDZ"}, 0.0},       // the red pair is sealed in: no shot reaches it
    };
    for (const Case& c : cases) {
        levelcheck::LevelBoard board;
        board.rows = c.rows;
        EXPECT_NEAR(levelcheck::largestFirstShotShare(board), c.share, 1e-9) << c.rows.front();
    }
}

} // namespace
