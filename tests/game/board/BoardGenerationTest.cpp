// Generation rules: the wood and electric windows, the anchoring of new bubbles, random rows,
// the endless start board and new rows over many seeds, difficulty steps, launcher kinds,
// bosses and where their bubbles go.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

#include "Board/BoardGeneration.h"
#include "Board/GetScore.h"
#include "BoardTestSupport.h"
#include "Common/CommonFunction.h"

namespace {

using board::Board;
using board::Cell;
using boardtest::cellsText;

// The source of draws for the generator and the rules. Tests call srand48 with a fixed seed before
// drawing, so a failing seed can be run again.
int drawGame(int a, int b) { return CommonFunction::random(a, b); }

// checkWoodHand counts the wood in a window around the cell, itself included, and passes up to
// three. The window reaches two rows up and down, and its columns shift with parity because odd
// rows sit half a cell to the right.
TEST(BoardGeneration, WoodWindowAllowsThreeWood) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        Cell cell;
        bool ok;
    };
    // The two parity cases have wood at columns 2 and 3 of the row above a cell in column 1. On
    // even row 4 the window ends at column 2, so 2 + 1 = 3 passes; on odd row 5 it ends at column
    // 3, so 2 + 2 = 4 fails. In the last case counting row 0 would give 4, so passing shows that
    // it is left out.
    const Case table[] = {
        {"three in the row", {"", "", "", "", "WWW-------"}, {4, 1}, true},
        {"four in the row", {"", "", "", "", "WWWW------"}, {4, 1}, false},
        {"two rows down, c-1 .. c+1", {"", "", "", "", "-WW-------", "", "W-W-------"}, {4, 1}, false},
        {"three rows down is outside", {"", "", "", "", "-WW-------", "", "", "WW--------"}, {4, 1}, true},
        // Even row: the rows beside take c-2 .. c+1; odd row c-1 .. c+2.
        {"even row: c+2 above is outside", {"", "", "", "--WW-----", "-WW-------"}, {4, 1}, true},
        {"odd row: c+2 above is inside", {"", "", "", "", "--WW------", "-WW------"}, {5, 1}, false},
        {"row 2 does not look at row 0", {"WWW-------", "", "-W--------"}, {2, 1}, true},
    };
    for (const Case& c : table) EXPECT_EQ(board::checkWoodHand(Board::fromLetters(c.rows), c.cell), c.ok) << c.name;
}

// No second electric bubble may be in the window, which spans the full width of its rows: column 9
// two rows below blocks a cell in column 0.
TEST(BoardGeneration, ElectricWindowIsTwoRowsEachWay) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        Cell cell;
        bool ok;
    };
    const Case table[] = {
        {"alone", {"", "", "", "", "E---------"}, {4, 0}, true},
        {"two rows below, far column", {"", "", "", "", "E---------", "", "---------E"}, {4, 0}, false},
        {"three rows below", {"", "", "", "", "E---------", "", "", "E--------"}, {4, 0}, true},
        {"two rows above", {"", "", "--------E-", "", "E---------"}, {4, 0}, false},
        {"row 2 does not look at row 0", {"E---------", "", "E---------"}, {2, 0}, true},
        {"row 1 looks at row 0", {"E---------", "E--------"}, {1, 0}, false},
    };
    for (const Case& c : table) EXPECT_EQ(board::checkEleHand(Board::fromLetters(c.rows), c.cell), c.ok) << c.name;
}

// isTopEmpty asks whether both cells diagonally above are free: columns c and c+1 for an odd row,
// c-1 and c for an even one. Cell 2,1 looks at 1,0 and 1,1, so a bubble at 1,2 does not count. A
// cell in row 0 has nothing above it and still answers false.
TEST(BoardGeneration, TopIsEmptyByRowParity) {
    struct Case {
        std::vector<std::string> rows;
        Cell cell;
        bool empty;
    };
    const Case table[] = {
        {{"R---------"}, {0, 0}, false},      {{"", "R--------"}, {1, 0}, true},
        {{"-R--------", "R--------"}, {1, 0}, false}, {{"R---------", "-R-------", "R---------"}, {2, 0}, true},
        {{"", "R--------", "-R--------"}, {2, 1}, false}, {{"", "-R-------", "-R--------"}, {2, 1}, false},
        {{"", "--R------", "-R--------"}, {2, 1}, true},
    };
    for (const Case& c : table)
        EXPECT_EQ(board::isTopEmpty(Board::fromLetters(c.rows), c.cell), c.empty) << cellsText({c.cell});
}

TEST(BoardGeneration, ChooseKindsFollowTheColourCount) {
    struct Case {
        int colours;
        std::size_t size;
    };
    // Counts from 5 to 9 give that many kinds; 0 and 12 fall outside and get the basic five.
    const Case table[] = {{5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {12, 5}, {0, 5}};
    for (const Case& c : table) {
        const auto kinds = board::chooseKindsFor(c.colours);
        ASSERT_EQ(kinds.size(), c.size) << c.colours;
        for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(kinds[i], static_cast<BubbleKind>(i));
    }
}

TEST(BoardGeneration, RandomRowsFollowTheirProbabilities) {
    srand48(7);
    board::Generator gen(drawGame);
    board::GenerationParams p;
    Board b;
    p.probabilityNoBubble = 100;
    gen.createRandom(b, 10, p);
    EXPECT_EQ(b.count(), 0);

    // No holes, no specials, always repeat: every row run is one colour.
    p.probabilityNoBubble = -1;
    p.probabilityBubble = 101;
    p.probabilitySame = 100;
    // The generator keeps repeatKind between calls, so it is cleared to let this fill start its
    // colour run afresh.
    gen.repeatKind = BubbleKindNone;
    gen.createRandom(b, 10, p);
    // Ten rows are five even rows of ten and five odd rows of nine: 50 + 45 = 95.
    EXPECT_EQ(b.count(), 95);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < board::columnsInRow(r); ++c) EXPECT_EQ(b.kind(r, c), b.kind(0, 0)) << r << "," << c;

    // The endless start values over many cells: about half empty, colours within the first five.
    srand48(11);
    board::Generator gen2(drawGame);
    const board::GenerationParams start;
    int filled = 0, cells = 0, special = 0;
    for (int round = 0; round < 40; ++round) {
        Board big;
        gen2.createRandom(big, 22, start);
        for (int r = 0; r < 22; ++r)
            for (int c = 0; c < board::columnsInRow(r); ++c, ++cells) {
                const BubbleKind k = big.kind(r, c);
                // A hole is still counted, because cells is raised in the loop header; filled /
                // cells is a share of all positions.
                if (k == BubbleKindNone) continue;
                ++filled;
                EXPECT_TRUE(k <= BubbleKindPurple || k == BubbleKindElectric || k == BubbleKindAir || k == BubbleKindCoin);
                special += !isColorBubbleKind(k);
            }
    }
    EXPECT_NEAR(static_cast<double>(filled) / cells, 0.49, 0.03);
    EXPECT_NEAR(static_cast<double>(special) / filled, 11.0 / 101, 0.02);
}

TEST(BoardGeneration, ChainUpReachesTheBoardFromAnyRun) {
    for (long seed = 1; seed <= 200; ++seed) {
        srand48(seed);
        board::Generator gen(drawGame);
        gen.resetChooseKind(5);
        Board b = Board::fromLetters({"R---------", "", "", "", "", "---RR-----"});
        gen.chainUp(b, 5, 3, 4);
        EXPECT_TRUE(board::looseCells(b).empty() || !board::isTopEmpty(b, {1, 0})) << seed;
        // Every new bubble sits in rows 0-4, directly above the previous one.
        for (int r = 0; r < 5; ++r) {
            int inRow = 0;
            for (int c = 0; c < board::columnsInRow(r); ++c) inRow += b.occupied(r, c);
            // Row 0 already holds the red at 0,0, so a chain that gets there makes two; in a lower
            // row a second bubble would mean that the chain branched.
            EXPECT_LE(inRow, r == 0 ? 2 : 1) << seed << " row " << r;
        }
        EXPECT_NE(gen.repeatKind, BubbleKindNone);
    }
}

TEST(BoardGeneration, EndlessStartBoardKeepsItsRulesOverManySeeds) {
    board::GenerationParams p;
    p.probabilityWood = 4; // let the thinning rules work
    p.probabilityEle = 4;
    p.probabilityBubble = 82;
    for (long seed = 0; seed < 150; ++seed) {
        srand48(seed);
        board::Generator gen(drawGame);
        Board b;
        gen.endlessStartBoard(b, p);
        int low = 0;
        // Rows 19 to 21 have 9 + 10 + 9 = 28 cells, so at least half of them must be filled.
        for (int r = 19; r <= 21; ++r)
            for (int c = 0; c < board::columnsInRow(r); ++c) low += b.occupied(r, c);
        EXPECT_GE(low, 14) << seed;
        EXPECT_EQ(cellsText(board::looseCells(b)), "") << seed;
        for (int r = 0; r < b.rows(); ++r)
            for (int c = 0; c < board::columnsInRow(r); ++c) {
                if (r > 21) {
                    EXPECT_FALSE(b.occupied(r, c));
                }
                // The windows are tested on the finished board, since a bubble placed later can
                // break the window of an earlier one.
                if (b.kind(r, c) == BubbleKindWood) {
                    EXPECT_TRUE(board::checkWoodHand(b, {r, c})) << seed;
                }
                if (b.kind(r, c) == BubbleKindElectric) {
                    EXPECT_TRUE(board::checkEleHand(b, {r, c})) << seed;
                }
            }
    }
}

TEST(BoardGeneration, NewRowsHangTheOldBoardFromTheCeiling) {
    for (long seed = 0; seed < 100; ++seed) {
        srand48(seed);
        board::Generator gen(drawGame);
        // The old board moved down by two rows: its top row is now row 2.
        Board b = Board::fromLetters({"", "", "RRB-GGYY--", "R--------", "B---------"});
        const std::string before = b.rowLetters(2) + b.rowLetters(3) + b.rowLetters(4);
        // The old top row is two runs, columns 0 to 2 and 4 to 7, with nothing joining them from
        // below, so the new rows must give both a hold.
        const auto dropped = gen.fillNewRows(b, 2, board::GenerationParams());
        EXPECT_TRUE(dropped.empty()) << seed;
        EXPECT_EQ(cellsText(board::looseCells(b)), "") << seed;
        // The first ten letters are row 2, so substr(10) leaves rows 3 and 4, which must come
        // through unchanged.
        EXPECT_EQ(b.rowLetters(3) + b.rowLetters(4), before.substr(10)) << seed;
    }
}

// upDifficult takes the shot counter and the shots per advance by reference. The caller only
// raises the counter; on the twentieth shot the function takes a step and sets it to 0, so it
// counts shots since the last step.
TEST(BoardGeneration, DifficultyStepsEveryTwentyShots) {
    board::GenerationParams p;
    int shotCount = 0, perAdvance = 8;
    for (int shot = 1; shot <= 19; ++shot) {
        ++shotCount;
        board::upDifficult(p, shotCount, perAdvance);
    }
    EXPECT_EQ(p.difficult, 0);
    ++shotCount;
    board::upDifficult(p, shotCount, perAdvance);
    EXPECT_EQ(p.difficult, 1);
    EXPECT_EQ(shotCount, 0);
    EXPECT_FLOAT_EQ(p.probabilitySame, 68);
    EXPECT_FLOAT_EQ(p.probabilityNoBubble, 49);
    struct Mark {
        int shots;
        float wood;
        int colours, perAdvance;
    };
    // Each mark is the state after that many shots in total, 20 to a step. Wood gains 0.25 a step
    // on average: 10 steps give 2.5 and 24 give 6, where it stays.
    const Mark marks[] = {{40, 0.5f, 5, 8}, {200, 2.5f, 6, 7}, {480, 6, 7, 6}, {600, 6, 8, 5}, {800, 6, 9, 5},
                          {1200, 6, 9, 5}};
    int fired = 20;
    for (const Mark& m : marks) {
        // fired carries over from mark to mark, starting at the 20 shots already made, so the
        // marks must be in rising order.
        for (; fired < m.shots; ++fired) {
            ++shotCount;
            board::upDifficult(p, shotCount, perAdvance);
        }
        EXPECT_FLOAT_EQ(p.probabilityWood, m.wood) << m.shots;
        EXPECT_EQ(p.bubbleTypeColor, m.colours) << m.shots;
        EXPECT_EQ(perAdvance, m.perAdvance) << m.shots;
    }
    EXPECT_FLOAT_EQ(p.probabilitySame, 10);
    EXPECT_FLOAT_EQ(p.probabilityNoBubble, 20);
}

// A step count that has reached its largest value stays there.
TEST(BoardGeneration, DifficultyStepsStopAtTheLargestCount) {
    board::GenerationParams p;
    p.difficult = INT_MAX;
    // The counter starts at a full step, so the single call below has a step to take. Adding to
    // INT_MAX would be signed overflow, which is undefined; the count must hold while the shot
    // counter still returns to 0.
    int shotCount = board::kShotsPerDifficultyStep, perAdvance = 8;
    board::upDifficult(p, shotCount, perAdvance);
    EXPECT_EQ(p.difficult, INT_MAX);
    EXPECT_EQ(shotCount, 0);
}

TEST(BoardGeneration, LauncherKindsComeFromTheBoard) {
    srand48(3);
    // Green is the answer when the list offers no colour to draw. With purple beside the wildcard,
    // all 50 draws must give purple: the wildcard is filtered out, not just unlikely.
    EXPECT_EQ(board::drawBubbleKind({}, drawGame), BubbleKindGreen);
    EXPECT_EQ(board::drawBubbleKind({BubbleKindBaida, BubbleKindNone}, drawGame), BubbleKindGreen);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(board::drawBubbleKind({BubbleKindBaida, BubbleKindPurple}, drawGame), BubbleKindPurple);

    const Board b = Board::fromLetters({"RRBEA-WI--", "GR-------", "B---------"});
    // Wood and specials are left out and each colour is listed once. Comparing vectors also fixes
    // the order, here that of first appearance.
    EXPECT_EQ(board::countBoardKinds(b), (std::vector<BubbleKind>{BubbleKindRed, BubbleKindBlue, BubbleKindGreen}));

    struct Case {
        BubbleKind kind;
        std::vector<BubbleKind> boardKinds;
        bool change;
    };
    // A colour is changed when the board no longer has it. The special kinds stay, and so does
    // green on an empty board, where drawBubbleKind gives green as well.
    const Case table[] = {
        {BubbleKindBaida, {}, false},          {BubbleKindBomb, {BubbleKindRed}, false},
        {BubbleKindInvincible, {}, false},     {BubbleKindGreen, {}, false},
        {BubbleKindRed, {}, true},             {BubbleKindRed, {BubbleKindBlue}, true},
        {BubbleKindRed, {BubbleKindBlue, BubbleKindRed}, false},
    };
    for (const Case& c : table) EXPECT_EQ(board::needsChange(c.kind, c.boardKinds), c.change) << c.kind;
}

TEST(BoardGeneration, BossesComeWithTheScore) {
    struct Case {
        int level, bossLevel;
    };
    const Case levels[] = {{1, 1}, {330, 1}, {340, 1}, {341, 2}, {361, 3}, {395, 4}, {400, 4}};
    for (const Case& c : levels) EXPECT_EQ(board::stageBossLevel(c.level), c.bossLevel) << c.level;

    Board rows = Board::fromLetters({"RRRRRRRRRR", "RRRRRRRRR"});
    int used = 2;
    board::applyBossRule(rows, 2, 149999, used, drawGame, nullptr);
    EXPECT_EQ(used, 2);
    std::vector<std::pair<BubbleKind, int>> bosses;
    srand48(5);
    // Whether a boss is placed depends on the draws, so the rule gets up to 20 tries. The loop
    // ends with the first call that places one.
    for (int round = 0; round < 20 && bosses.empty(); ++round)
        board::applyBossRule(rows, 2, 150000, used, drawGame,
                             [&](Cell, BubbleKind k, int level) { bosses.push_back({k, level}); });
    ASSERT_EQ(bosses.size(), 1u); // only one more is allowed at this score
    EXPECT_EQ(bosses[0].first, BubbleKindBoss1);
    EXPECT_EQ(bosses[0].second, 2);
    EXPECT_EQ(used, 3);
}

TEST(BoardGeneration, BossBubblesGoToFreeCellsBesideTheBoard) {
    // From the boss's row down; the scan stops after the row that brings the count above 5, and
    // cells other bubbles travel to are dropped afterwards.
    EXPECT_EQ(cellsText(board::bossSpawnCandidates(Board::fromLetters({"RRRRR-----", "RM-------"}), 1, {})),
              "1,2 1,3 1,4 2,0 2,1 2,2");
    // The scan counts before incoming cells are taken out: 3 cells in row 1 and 3 in row 2 make 6
    // and end it, so dropping 2,1 leaves 5 and row 3 is not used to make up for it.
    EXPECT_EQ(cellsText(board::bossSpawnCandidates(Board::fromLetters({"RRRRR-----", "RM-------"}), 1, {{2, 1}})),
              "1,2 1,3 1,4 2,0 2,2");
    EXPECT_EQ(cellsText(board::bossSpawnCandidates(Board::fromLetters({"RRRRRRRRRR", "RM-------"}), 1, {})),
              "1,2 1,3 1,4 1,5 1,6 1,7 1,8");
    // The count goes 1, 3, 4 and does not pass 5, so row 3 is scanned too. 1,3 is missing because
    // it touches no bubble.
    EXPECT_EQ(cellsText(board::bossSpawnCandidates(Board::fromLetters({"RRR-------", "RM-------", "R---------"}), 1, {})),
              "1,2 2,1 2,2 3,0");

    struct Case {
        const char* name;
        std::vector<std::string> rows;
        Cell target;
        std::vector<Cell> incoming;
        Cell expected;
    };
    // Cells are tried in the order target, left, right, lower left, lower right. An occupied cell
    // or one in the incoming list counts as taken, and -1,-1 means none was left. Lower left is
    // column c on an odd row and c-1 on an even one: 2,3 from 1,3, but 3,1 from 2,2.
    const Case table[] = {
        {"free target", {"RRRRRRRRRR"}, {1, 3}, {}, {1, 3}},
        {"taken: left", {"RRRRRRRRRR", "---R-----"}, {1, 3}, {}, {1, 2}},
        {"left heading: right", {"RRRRRRRRRR", "---R-----"}, {1, 3}, {{1, 2}}, {1, 4}},
        {"odd row: lower left", {"RRRRRRRRRR", "--RRR----"}, {1, 3}, {}, {2, 3}},
        {"odd row: lower right", {"RRRRRRRRRR", "--RRR----", "---R------"}, {1, 3}, {}, {2, 4}},
        {"even row: lower left", {"RRRRRRRRRR", "RRRRRRRRR", "RRRR------"}, {2, 2}, {}, {3, 1}},
        {"nothing free", {"RRRRRRRRRR", "RRRRRRRRR", "RRRR------", "RRR------"}, {2, 2}, {}, {-1, -1}},
        {"no row below the board", {}, {27, 4}, {{27, 4}, {27, 3}, {27, 5}}, {-1, -1}},
    };
    for (const Case& c : table) {
        Board t = Board::fromLetters(c.rows);
        if (std::string(c.name) == "no row below the board")
            for (int col = 0; col < 10; ++col) t.place({27, col}, BubbleKindRed);
        EXPECT_EQ(board::bossArrivalCell(t, c.target, c.incoming), c.expected) << c.name;
    }
}

TEST(BoardScore, FormulasGiveTheirTables) {
    struct Case {
        int n, shoot, shootIncrement, fall, fallIncrement, combo;
    };
    // Fall totals are 100 x n(n+1)/2, so 6 bubbles give 2100. Shot bubbles add 100 each up to the
    // third, then 200, 300 and 400.
    const Case table[] = {{0, 0, 100, 0, 0, 0},           {1, 100, 100, 100, 100, 100},  {2, 200, 100, 300, 200, 300},
                          {3, 300, 100, 600, 300, 500},   {4, 500, 200, 1000, 400, 800}, {5, 800, 300, 1500, 500, 1100},
                          {6, 1200, 400, 2100, 600, 1400}};
    int sum = 0;
    for (const Case& c : table) {
        EXPECT_EQ(GetScore::GetShootScore(c.n), c.shoot) << c.n;
        EXPECT_EQ(GetScore::GetShootScoreIncrement(c.n), c.shootIncrement) << c.n;
        EXPECT_EQ(GetScore::GetFallScore(c.n), c.fall) << c.n;
        EXPECT_EQ(GetScore::GetFallScoreIncrement(c.n), c.fallIncrement) << c.n;
        EXPECT_EQ(GetScore::GetComboScore(c.n), c.combo) << c.n;
        // The running sum ties increments to totals, so the cases must stay in order without gaps.
        // Zero is left out because its increment is 100 while its total is 0.
        if (c.n > 0) sum += GetScore::GetShootScoreIncrement(c.n);
        EXPECT_EQ(sum, GetScore::GetShootScore(c.n)) << c.n;
    }
}

} // namespace
