// Setting a board up: level files good and bad, the row window of tall levels, the intro
// scroll, boss levels, the neighbour order, board snapshots with bad entries, the ripple.
#include <cmath>
#include <fstream>

#include "Common/CommonFunction.h"
#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "GameHarness.h"
#include "engine/FileUtils.h"
#include "engine/Plist.h"

namespace gametest {
namespace {

// The session is shared state: starting a level writes its bubble count, ceiling height and
// waiting rows here, and the tests read them back after startLevel.
VariableCell* session() { return VariableCell::sharedBank(); }

using ScreenBoard = GameTest;

// A damaged bubble sheet (found before the generated one): neither a stage nor an endless game
// screen is built, one line names the file, and the running screen stays as it was.
TEST_F(ScreenBoard, GameScreenWithoutItsBubblePicturesDoesNotOpen) {
    // The sheet goes into the folder of the level fixtures, which is searched before the place of
    // the generated sheet.
    const std::string sheet = headless().writableDir() + "fixture-levels/bubbles.pvr.ccz";
    for (const std::string& bytes : {std::string("CCZ!\0\2 damaged"), std::string()}) {
        SCOPED_TRACE(bytes.size());
        writeLevelBytes(6, 1, "unused"); // makes the fixture folder
        { std::ofstream(sheet, std::ios::binary) << bytes; }
        // Paths found earlier are remembered, so without this the lookup could still lead to the
        // good sheet.
        engine::FileUtils::getInstance().purgeCachedEntries();
        clearLog();
        EXPECT_EQ(startLevel(1), nullptr);
        EXPECT_EQ(startEndless(), nullptr);
        int named = 0;
        for (const std::string& line : logLines) named += line.find("cannot load bubbles.pvr.ccz") != std::string::npos;
        // One line from the stage attempt and one from the endless attempt. The log is cleared in
        // each round, so the count does not grow with the rounds.
        EXPECT_EQ(named, 2) << testing::PrintToString(logLines);
        // The screen that was running before the two refusals must still be able to run.
        step(10);
    }
}

// Each case replaces the same level file and opens it again. A bad file never stops the game
// screen from opening: the worst outcome is an empty board.
TEST_F(ScreenBoard, BadLevelFilesOpenWithWhatCanBeReadAndLogOneLine) {
    struct Case {
        const char* name;
        std::string bytes;   // raw file; empty with write=false: no file at all
        bool write;
        std::vector<std::string> cells; // board cells expected, "row,col,kind"
    };
    // Builds a level file from the text of "Rows" and the row texts, the first becoming Row0.
    // "Rows" is the index of the last row, so "0" means one row and "1" means two. Taking it as
    // text allows values that are no number.
    const auto plist = [](const std::string& rows, const std::vector<std::string>& texts) {
        std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>Rows</key><string>" +
                        rows + "</string>";
        for (std::size_t i = 0; i < texts.size(); ++i)
            s += "<key>Row" + std::to_string(i) + "</key><string>" + texts[i] + "</string>";
        return s + "</dict></plist>\n";
    };
    // What can be read keeps its place. Of the thirteen letters of the long row the first ten fill
    // the row and the rest are dropped; in "RQ?B" the unknown letters leave columns 1 and 2 empty
    // and B stays in column 3. An odd row has nine cells, so its tenth letter has no place.
    // Without a usable row count nothing is read, even if Row0 is there.
    const Case cases[] = {
        {"missing", "", false, {}},
        {"empty", "", true, {}},
        {"garbage", "\x01\x02 not a property list <<<", true, {}},
        {"rows not a number", plist("two", {"RR"}), true, {}},
        {"negative rows", plist("-3", {"RR"}), true, {}},
        {"long row", plist("0", {"RRBBGGYYPPRRR"}), true,
         {"0,0,1", "0,1,1", "0,2,2", "0,3,2", "0,4,3", "0,5,3", "0,6,0", "0,7,0", "0,8,4", "0,9,4"}},
        {"unknown letters", plist("0", {"RQ?B"}), true, {"0,0,1", "0,3,2"}},
        {"bubble in the tenth cell of an odd row", plist("1", {"R", "---------B"}), true, {"0,0,1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearLog();
        // World 6 has no generated level files: a fixture there is the only file of its name.
        if (c.write) writeLevelBytes(6, 1, c.bytes);
        else engine::FileUtils::getInstance().removeFile(headless().writableDir() + "fixture-levels/levelstage6_1.plist");
        // The file has just appeared, changed or gone, so a remembered lookup from the previous
        // case must not be used.
        engine::FileUtils::getInstance().purgeCachedEntries();
        // Level 401 is the first of world 6: (401 - 1) / 80 + 1 = 6 and 401 - 80 * 5 = 1, hence
        // levelstage6_1.
        GamePlayLayer* g = startLevel(401);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(boardCells(), c.cells);
        // The count covers the bubbles really placed, not the letters in the file; a higher count
        // would include bubbles that can never be popped.
        EXPECT_EQ(session()->getLevelPopNum(), static_cast<int>(c.cells.size()));
        int levelLines = 0;
        for (const std::string& line : logLines) levelLines += line.find("levelstage6_1") != std::string::npos;
        // One line for the file, however many faults it has: the row with two unknown letters logs
        // no more than the missing file. Lines that do not name the file are not counted.
        EXPECT_EQ(levelLines, 1);
        step(60); // it keeps running
    }
}

TEST_F(ScreenBoard, RowsBeyondTheStockAreLeftOutWithOneLine) {
    // A bubble in column 0 fits even and odd rows alike, so the bubble count below equals the
    // number of rows kept.
    std::vector<std::string> rows(70, "R");
    writeLevel(1, 1, rows);
    ASSERT_NE(startLevel(1), nullptr);
    EXPECT_EQ(session()->getLevelPopNum(), 60);
    // Ten rows are left out but they share a single line, and nothing else is logged.
    EXPECT_EQ(logLines.size(), 1u);
}

// A level with too many rows is split: the top rows go to stockRows and the others fill the board
// from row 0. The test checks the split, the shift in row numbers and the ceiling that goes with
// it.
TEST_F(ScreenBoard, TallLevelsKeepTheirTopRowsWaitingAboveTheCeiling) {
    struct Case {
        int lastRow;      // "Rows"
        int firstOnBoard; // level row that becomes board row 0
        int handleRow;    // levelStageHandleRow after the start
    };
    // 23 rows all fit. Of 24 rows two wait and 22 are on the board; of 41 rows 20 wait and 21 are
    // on the board. The number waiting is even in these cases, which keeps odd rows odd. The
    // handle row is the index of the lowest waiting row, 19 when rows 0 to 19 wait, and 0 when
    // none does.
    for (const Case& c : {Case{22, 0, 0}, Case{23, 2, 1}, Case{40, 20, 19}}) {
        SCOPED_TRACE(c.lastRow);
        std::vector<std::string> rows;
        // Each row has its one bubble in column 0, so counting that column counts rows, and the
        // colour tells whether the level row was even or odd.
        for (int r = 0; r <= c.lastRow; ++r) rows.push_back(r % 2 ? "B--------" : "R---------");
        writeLevel(1, 1, rows);
        GamePlayLayer* g = startLevel(1);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(session()->getLevelStageHandleRow(), c.handleRow);
        int stockRows = 0, boardRows = 0;
        for (int r = 0; r < GamePlayLayer::kStockRows; ++r) stockRows += g->stockRows[r][0] ? 1 : 0;
        for (int r = 0; r < GamePlayLayer::kBoardRows; ++r) boardRows += g->board[r][0] ? 1 : 0;
        EXPECT_EQ(stockRows, c.firstOnBoard);
        EXPECT_EQ(boardRows, c.lastRow + 1 - c.firstOnBoard);
        // Every board bubble keeps its level row's parity and its place on the level's grid.
        for (int r = 0; r < GamePlayLayer::kBoardRows; ++r)
            if (BubbleSprite* b = g->board[r][0]) {
                EXPECT_EQ(b->getGridRow(), r);
                // The sum is the level row the bubble came from: with two rows waiting, board row
                // 0 holds level row 2, a red one.
                EXPECT_EQ(b->getKind(), (r + c.firstOnBoard) % 2 ? BubbleKindBlue : BubbleKindRed);
            }
        // The ceiling is 54 lower for each waiting row, 108 for two and 1080 for twenty, so the
        // rows on the board sit where the whole level would have them.
        EXPECT_NEAR(session()->getPopStarPosY(), session()->getLevelStartY() - 54.f * c.firstOnBoard, 1e-3);
    }
}

TEST_F(ScreenBoard, IntroScrollEndsWithTheLowestBubbleOnTheScrollLine) {
    std::vector<std::string> rows(14, "RRRRRRRRR");
    writeLevel(1, 1, rows); // lowest row 13: y 870 - 702 = 168, far below 613
    GamePlayLayer* g = startLevel(1);
    ASSERT_NE(g, nullptr);
    // The level must start below the scroll line, or the checks after the intro would pass without
    // any scroll.
    EXPECT_LT(session()->getLevelMinY(), 613);
    playUntilPlaying(8);
    // Starts above any place on the board, so the first bubble found replaces it.
    float lowest = 10000;
    for (auto& row : g->board)
        for (BubbleSprite* b : row)
            if (b) lowest = std::min(lowest, b->getPositionY());
    EXPECT_NEAR(lowest, 613, 0.01);
    EXPECT_NEAR(session()->getLevelMinY(), 613, 0.01);
    // The ceiling moves with the bubbles: the lowest row rises from 168 to 613, by 445, and the
    // ceiling from 870 to 1315, which is 613 + 54 * 13.
    EXPECT_NEAR(session()->getPopStarPosY(), 613 + 54 * 13, 0.01);
}

// The level's two rows leave nothing to scroll into view, so the intro is only the pause before
// the ready sign.
TEST_F(ScreenBoard, ShortLevelShowsReadyAfterHalfASecondWithoutScrolling) {
    writeLevel(1, 1, {"RRRRRRRRRR", "BBBBBBBBB"});
    GamePlayLayer* g = startLevel(1);
    ASSERT_NE(g, nullptr);
    const float ceiling = session()->getPopStarPosY();
    // The two advances enclose the half second: no sign at 0.45, the sign at 0.55.
    advance(0.45f);
    EXPECT_EQ(g->getChildByTag(GameLayerTags::kTagReady), nullptr);
    advance(0.1f);
    EXPECT_NE(g->getChildByTag(GameLayerTags::kTagReady), nullptr);
    EXPECT_EQ(session()->getGameState(), GameStateReady);
    // An unchanged ceiling shows that the board did not scroll.
    EXPECT_FLOAT_EQ(session()->getPopStarPosY(), ceiling);
    const std::vector<std::string> sounds = takeSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "ready"), sounds.end());
}

TEST_F(ScreenBoard, BossLettersMakeBossesOfTheLevelsTwentyBand) {
    struct Case {
        int level;
        int bossLevel;
    };
    // The boss level is the level's band of twenty within its world of 80. Level 330 is the tenth
    // of world 5, band 1; 345 is the 25th, band 2; 370 the 50th, band 3; 395 the 75th, band 4.
    // Level 12 shows that the first world counts the same way.
    for (const Case& c : {Case{330, 1}, Case{345, 2}, Case{370, 3}, Case{395, 4}, Case{12, 1}}) {
        SCOPED_TRACE(c.level);
        session()->setLevel(c.level);
        // Splits the level number into the world and the level within it, as the name of the level
        // file needs: 330 gives 5 and 10.
        writeLevel((c.level - 1) / 80 + 1, c.level - 80 * ((c.level - 1) / 80), {"M-K"});
        GamePlayLayer* g = startLevel(c.level);
        ASSERT_NE(g, nullptr);
        ASSERT_NE(g->board[0][0], nullptr);
        EXPECT_EQ(g->board[0][0]->getKind(), BubbleKindBoss1);
        EXPECT_EQ(g->board[0][0]->getLevel(), c.bossLevel);
        // The second letter gets its level from the same band; the letter itself does not choose
        // it.
        EXPECT_EQ(g->board[0][2]->getLevel(), c.bossLevel);
    }
}

TEST_F(ScreenBoard, NeighboursComeInTheSearchOrder) {
    std::vector<std::string> full;
    // Four full rows give each tested cell its neighbours on all sides, so only the edge of the
    // grid can shorten a list.
    for (int r = 0; r < 4; ++r) full.push_back(r % 2 ? "BBBBBBBBB" : "RRRRRRRRRR");
    writeLevel(1, 1, full);
    GamePlayLayer* g = startLevel(1);
    ASSERT_NE(g, nullptr);
    struct Case {
        int row, col;
        std::vector<std::pair<int, int>> cells;
    };
    // An odd row is shifted half a cell to the right, so (1, 3) touches columns 3 and 4 of the
    // rows above and below, while (2, 9) touches column 8 there. The order at an edge is not the
    // inner order with gaps: the lower left cell comes second for (1, 3) but last for (1, 0).
    const Case cases[] = {
        {0, 0, {{0, 1}, {1, 0}}},
        {1, 0, {{0, 1}, {2, 1}, {1, 1}, {0, 0}, {2, 0}}},
        {2, 9, {{2, 8}, {1, 8}, {3, 8}}},
        {1, 3, {{1, 2}, {2, 3}, {0, 4}, {2, 4}, {1, 4}, {0, 3}}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> got;
        for (BubbleSprite* b : g->GetNeighbors(c.row, c.col)) got.emplace_back(b->getGridRow(), b->getGridCol());
        // Comparing the vectors checks the order as well as the cells.
        EXPECT_EQ(got, c.cells) << c.row << "," << c.col;
    }
}

TEST_F(ScreenBoard, SnapshotEntriesOutsideTheGridOrOnAnOccupiedCellAreSkipped) {
    // Builds one bubble as the snapshot stores it: each value as text, and the whole entry
    // encrypted. Only the row, column and kind vary, so these alone decide whether the entry is
    // accepted.
    const auto entry = [](int row, int col, int kind) {
        engine::RefPtr<engine::Dictionary> d(engine::Dictionary::create());
        d->setObject(engine::String::create(std::to_string(col)), "gridCol");
        d->setObject(engine::String::create(std::to_string(row)), "gridRow");
        d->setObject(engine::String::create(std::to_string(kind)), "kind");
        d->setObject(engine::String::create("100.000000"), "positionX");
        d->setObject(engine::String::create("500.000000"), "positionY");
        d->setObject(engine::String::create("0"), "level");
        d->setObject(engine::String::create("0"), "hittedTimes");
        return CommonFunction::encryptDictionary(d.get());
    };
    engine::RefPtr<engine::Dictionary> file(engine::Dictionary::create());
    // Only this entry and bubble_6 are usable. The first bubble on a cell keeps it, so (0, 0)
    // stays kind 1 although bubble_1 claims it with kind 2.
    file->setObject(entry(0, 0, 1).get(), "bubble_0");
    file->setObject(entry(0, 0, 2).get(), "bubble_1");  // a second bubble for (0, 0)
    file->setObject(entry(28, 0, 2).get(), "bubble_2"); // below the last row
    file->setObject(entry(1, 9, 2).get(), "bubble_3");  // column 9 of an odd row
    file->setObject(entry(2, -1, 2).get(), "bubble_4");
    file->setObject(entry(2, 3, 42).get(), "bubble_5"); // no such kind
    file->setObject(entry(3, 3, 4).get(), "bubble_6");
    ASSERT_TRUE(engine::writePlistToFile(file.get(), headless().writableDir() + "cell_info_file.plist"));
    // The profile must say that an endless game is saved, to go with the snapshot that
    // startEndless(true) resumes.
    VariableBank::sharedBank()->setIsPlayingGame(true);
    VariableBank::sharedBank()->setUseBubbleNum(8);
    GamePlayLayer* g = startEndless(true);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(boardCells(), (std::vector<std::string>{"0,0,1", "3,3,4"}));
    // One line for each of the five skipped entries; the good ones add none.
    EXPECT_EQ(logLines.size(), 5u);
    EXPECT_EQ(session()->getGameState(), GameStatePlaying);
}

// A saved bubble's values a game never writes: a boss's hits outside 0..level-1 (it would
// never leave), a place beyond any board or infinite (the bubble stays on its cell).
TEST_F(ScreenBoard, SnapshotValuesNoGameWritesAreKeptInRange) {
    ASSERT_NE(startEndless(), nullptr);
    struct Case {
        const char* what;
        // Kept as text, as in a snapshot, so that a case can hold a number too large for the type
        // it is read into.
        const char *hits, *x, *y;
        int hitsKept;
        bool onCell, logged;
    };
    // With level 3 the hits are kept within 0 to 2: 7 and 3 become 2, -4 becomes 0, and 2 stays
    // without a log line. 1e400 overflows to infinity, while 1e30 is still finite and needs the
    // range check. A refused place is replaced by the cell's own, without a log line.
    const Case cases[] = {
        {"hits beyond the level", "7", "100", "500", 2, false, true},
        {"hits at the level", "3", "100", "500", 2, false, true},
        {"hits below zero", "-4", "100", "500", 0, false, true},
        {"hits in range", "2", "100", "500", 2, false, false},
        {"place infinite", "0", "1e400", "500", 0, true, false},
        {"place below any board", "0", "100", "-1e400", 0, true, false},
        {"place beyond any board", "0", "1e30", "500", 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::RefPtr<engine::Dictionary> d(engine::Dictionary::create());
        const std::pair<const char*, const char*> entries[] = {{"gridRow", "4"}, {"gridCol", "3"},
                                                               {"kind", "15"},   {"level", "3"},
                                                               {"hittedTimes", c.hits}, {"positionX", c.x},
                                                               {"positionY", c.y}};
        for (const auto& [key, value] : entries) d->setObject(engine::String::create(value), key);
        clearLog();
        engine::RefPtr<BubbleSprite> b(BubbleSprite::resetInfoFromDictionary(d.get()));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getHittedTimes(), c.hitsKept);
        // A new bubble on the same row and column supplies the cell's place. The saved place (100,
        // 500) differs from it, so an equal position means that the saved one was refused.
        const engine::RefPtr<BubbleSprite> fresh(BubbleSprite::create(BubbleKindBoss1, 4, 3, 3));
        EXPECT_EQ(b->getPosition() == fresh->getPosition(), c.onCell);
        EXPECT_EQ(!logLines.empty(), c.logged);
    }
}

TEST_F(ScreenBoard, RippleMovesTheRingsAndPutsEveryBubbleBackOnItsCell) {
    // A bubble lands at (2, 4); (0, 3), two rows up, has only the empty (1, 3) as its bridge.
    writeLevel(1, 1, {"RRRRRRRRRR", "BBB-BBBBB", "GGGGGGGGGG"});
    GamePlayLayer* g = startLevel(1);
    ASSERT_NE(g, nullptr);
    playUntilPlaying();
    // Set by hand in place of a landing shot: the ripple spreads from this bubble.
    g->landedBubble = g->board[2][4];
    g->BreathEffects(6, 0.05f);
    EXPECT_EQ(g->board[2][4]->getState(), BubbleStateBreath);
    EXPECT_EQ(g->board[1][4]->getState(), BubbleStateBreath);  // upper right
    EXPECT_EQ(g->board[2][3]->getState(), BubbleStateBreath);  // left
    EXPECT_EQ(g->board[2][6]->getState(), BubbleStateBreath);  // two right, through (2, 5)
    EXPECT_EQ(g->board[0][4]->getState(), BubbleStateBreath);  // bridged by (1, 4)
    // A bubble two cells away moves only if the cell between holds a bubble, so (0, 3) stays idle
    // while (0, 4) beside it moves.
    EXPECT_EQ(g->board[0][3]->getState(), BubbleStateIdle);    // its bridge is empty
    step(30);
    for (auto& row : g->board)
        for (BubbleSprite* b : row)
            if (b) {
                EXPECT_EQ(b->getState(), BubbleStateIdle);
                // The places must be equal, not merely close: a small offset left by each ripple
                // would add up over many landings.
                EXPECT_EQ(b->getPosition(), b->getHandlePos());
            }
}

} // namespace
} // namespace gametest
