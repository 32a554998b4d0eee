// The rules in the real game screen: a match with its loose bubbles and their score, combos,
// electric, wood, coin, air and wildcard bubbles, a shot that reaches a full ceiling row, bosses
// taking hits and sending bubbles, and new rows on an emptied board.
#include <gtest/gtest.h>

#include <cmath>

#include "Board/BoardGrid.h"
#include "Board/GetScore.h"
#include "Game/GamePlayLayerModel.h"
#include "RulesScenario.h"

namespace {

using rulestest::RulesScenario;

// A red group of three (row 0, row 1 and the shot) with two green bubbles hanging from it alone.
const std::vector<std::string> kGroupAndLoose = {"BB--R---BB", "---GRG---"};

TEST_F(RulesScenario, MatchRemovesTheGroupAndDropsWhatHungFromIt) {
    GamePlayLayer* g = play(1, kGroupAndLoose);
    ASSERT_NE(g, nullptr);
    loadLauncher(BubbleKindRed);
    fireUp();
    // The shot costs 100 of nothing; three removed score 300, two dropped 100 + 200.
    EXPECT_EQ(score(), GetScore::GetShootScore(3) + GetScore::GetFallScore(2));
    EXPECT_EQ(combo(), 0); // a first match shows no combo
    EXPECT_EQ(boardCells(), (std::vector<std::string>{"0,0,2", "0,1,2", "0,8,2", "0,9,2"}));
    const auto sounds = takeSounds();
    EXPECT_TRUE(has(sounds, "bubble_shoot"));
    EXPECT_TRUE(has(sounds, "bubble_dis"));
    expectNothingLogged();
}

TEST_F(RulesScenario, ConsecutiveMatchesBuildTheCombo) {
    struct Case {
        int before, after, bonus;
        const char* sound; // "" for no banner
    };
    const Case table[] = {{-1, 0, 0, ""}, {0, 1, 100, "hot1"}, {2, 3, 500, "hot1"}, {5, 6, 1400, "hot2"}, {11, 12, 3200, "hot4"}};
    for (const Case& c : table) {
        GamePlayLayer* g = play(1, kGroupAndLoose);
        ASSERT_NE(g, nullptr);
        VariableCell::sharedBank()->setCombo(c.before);
        loadLauncher(BubbleKindRed);
        fireUp();
        EXPECT_EQ(combo(), c.after) << c.before;
        EXPECT_EQ(score(), GetScore::GetShootScore(3) + GetScore::GetFallScore(2) + c.bonus) << c.before;
        const auto sounds = takeSounds();
        if (*c.sound) {
            EXPECT_TRUE(has(sounds, c.sound)) << c.before;
        } else {
            EXPECT_FALSE(has(sounds, "hot1")) << c.before;
        }
    }
}

TEST_F(RulesScenario, ElectricBubbleClearsItsRowWithAnArc) {
    GamePlayLayer* g = play(1, {"BBBBBBBBBB", "RR--E--RR", "RR------GG"});
    ASSERT_NE(g, nullptr);
    loadLauncher(BubbleKindBlue);
    fireUp();
    // The four others of row 1 score as a match of four; the four of row 2 drop.
    EXPECT_EQ(score(), GetScore::GetShootScore(4) + GetScore::GetFallScore(4));
    EXPECT_EQ(combo(), -1); // an electric row does not count as a match
    EXPECT_EQ(boardCells().size(), 10u);
    EXPECT_TRUE(has(takeSounds(), "ele"));
    EXPECT_EQ(g->electricEffects.size(), 1u);
}

TEST_F(RulesScenario, WoodMatchesNothingAndLeavesOnlyByFalling) {
    // The wood hangs from the two reds only.
    GamePlayLayer* g = play(1, {"----R-----", "---WR----"});
    ASSERT_NE(g, nullptr);
    loadLauncher(BubbleKindRed);
    fireUp();
    // The shot settles below the reds (beside the wood), removes them, and the wood drops.
    EXPECT_EQ(score(), GetScore::GetShootScore(3) + GetScore::GetFallScore(1));
    EXPECT_TRUE(boardCells().empty());
}

TEST_F(RulesScenario, CoinAndAirLetTheShotThroughToTheCeiling) {
    struct Case {
        char letter;
        const char* sound;
        int coins;
    };
    const Case table[] = {{'I', "get_money", 1}, {'C', "bubble_air_collide", 0}};
    for (const Case& c : table) {
        const std::string row1 = std::string("---B") + c.letter + "----";
        GamePlayLayer* g = play(1, {"BBBB--BBBB", row1});
        ASSERT_NE(g, nullptr);
        const int coinsBefore = VariableBank::sharedBank()->getCoins();
        loadLauncher(BubbleKindRed);
        fireUp();
        advance(2); // the coin's flight to the counter
        EXPECT_EQ(VariableBank::sharedBank()->getCoins(), coinsBefore + c.coins) << c.letter;
        EXPECT_EQ(g->board[1][4], nullptr) << c.letter;
        ASSERT_NE(g->board[0][4], nullptr) << c.letter; // the shot settled in the ceiling row
        EXPECT_EQ(g->board[0][4]->getKind(), BubbleKindRed) << c.letter;
        const auto sounds = takeSounds();
        EXPECT_TRUE(has(sounds, c.sound)) << c.letter;
        EXPECT_TRUE(has(sounds, "bubble_no_dis")) << c.letter;
        expectSoundBoard();
    }
}

// A shot fired straight up meets the ceiling row itself and settles below it, never in a taken cell.
TEST_F(RulesScenario, ShotStraightUpAtAFullCeilingRowSettlesBelowIt) {
    GamePlayLayer* g = play(1, {"BBBBBBBBBB"});
    ASSERT_NE(g, nullptr);
    loadLauncher(BubbleKindRed);
    fireUp();
    EXPECT_EQ(boardCells(), (std::vector<std::string>{"0,0,2", "0,1,2", "0,2,2", "0,3,2", "0,4,2", "0,5,2", "0,6,2",
                                                      "0,7,2", "0,8,2", "0,9,2", "1,4,1"}));
    ASSERT_NE(g->landedBubble, nullptr);
    EXPECT_EQ(g->landedBubble->getGridRow(), 1);
}

// Between two ceiling bubbles of its colour the shot settles and pops them (it once flew through).
TEST_F(RulesScenario, ShotStraightUpBetweenTwoCeilingBubblesPopsThem) {
    GamePlayLayer* g = play(1, {"----RR----"});
    ASSERT_NE(g, nullptr);
    loadLauncher(BubbleKindRed);
    fireUp();
    EXPECT_EQ(score(), GetScore::GetShootScore(3));
    EXPECT_TRUE(boardCells().empty());
    EXPECT_FALSE(has(takeSounds(), "bubble_no_dis"));
}

TEST_F(RulesScenario, BoardWildcardJoinsTheShotsGroupAndSwirls) {
    GamePlayLayer* g = play(1, {"BBBBRBBBBB", "----A----"});
    ASSERT_NE(g, nullptr);
    loadLauncher(BubbleKindRed);
    shootAt(engine::Point(g->w / 2, 600));
    ASSERT_TRUE(stepUntil([g] { return !g->isShotFlying; }, 5));
    ASSERT_EQ(g->removingBubbles.size(), 3u);
    for (const auto& b : g->removingBubbles) EXPECT_EQ(b->getState(), BubbleStateWaitTornado);
    EXPECT_TRUE(has(takeSounds(), "tonado"));
    EXPECT_TRUE(stepUntil([g] { return g->removingBubbles.empty(); }, 5));
    EXPECT_EQ(score(), GetScore::GetShootScore(3));
    EXPECT_EQ(g->board[0][4], nullptr);
    EXPECT_EQ(g->board[1][4], nullptr);
    expectSoundBoard();
}

TEST_F(RulesScenario, BossTakesHitsUntilItsLevelThenDies) {
    // Level 345 makes bosses of level 2: the first hit hurts, the second kills.
    GamePlayLayer* g = play(345, {"BBBBBBBBBB", "----M----"});
    ASSERT_NE(g, nullptr);
    BubbleSprite* boss = g->board[1][4];
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->getLevel(), 2);
    loadLauncher(BubbleKindBlue);
    fireUp();
    EXPECT_EQ(boss->getHittedTimes(), 1);
    EXPECT_TRUE(has(takeSounds(), "hurt"));
    playUntilIdle();
    loadLauncher(BubbleKindBlue);
    fireUp();
    EXPECT_EQ(g->board[1][4], nullptr);
    EXPECT_TRUE(has(takeSounds(), "dead"));
}

TEST_F(RulesScenario, BossSendsBubblesToFreeCellsBesideTheBoard) {
    GamePlayLayer* g = play(345, {"BBBBBBBBBB", "RRRRMRRRR", "GGGGGGGGGG"});
    ASSERT_NE(g, nullptr);
    const std::size_t before = boardCells().size();
    // Its skill comes within the level's interval (26 s for level 2).
    ASSERT_TRUE(stepUntil([g] { return !g->incomingBubbles.empty(); }, 30));
    const auto sounds = takeSounds();
    EXPECT_TRUE(has(sounds, "boss_smallskill") || has(sounds, "boss_largeskill"));
    // One arrival finds its cell taken: it settles in a free cell beside, never on top.
    const BubbleSprite* first = g->incomingBubbles.front().get();
    const int row = first->getGridRow(), col = first->getGridCol();
    ASSERT_NE(placeBubble(row, col, BubbleKindYellow), nullptr);
    // The skill is over once the boss waits for its next one.
    ASSERT_TRUE(stepUntil([g] { return g->incomingBubbles.empty() && g->board[1][4]->getGtInterval() > 0; }, 5));
    step(30);
    expectSoundBoard();
    EXPECT_GT(boardCells().size(), before + 2);
    EXPECT_EQ(g->board[row][col]->getKind(), BubbleKindYellow);
}

TEST_F(RulesScenario, RowsComingToAnEmptiedBoardKeepTheCeilingsCoordinates) {
    // 30 rows: rows 8-29 start on the board, rows 0-7 wait above the ceiling.
    std::vector<std::string> rows;
    for (int r = 0; r < 30; ++r) rows.push_back(r % 2 == 0 ? "RRGGBBRRGG" : "GGBBRRGGB");
    GamePlayLayer* g = play(2, rows);
    ASSERT_NE(g, nullptr);
    VariableCell* session = VariableCell::sharedBank();
    ASSERT_EQ(session->getLevelStageHandleRow(), 7);
    for (auto& row : g->board)
        for (BubbleSprite*& b : row) {
            if (b) b->removeFromParentAndCleanup(true);
            b = nullptr;
        }
    const float ceilingBefore = session->getPopStarPosY();
    g->AddNewBubble();
    EXPECT_EQ(session->getLevelStageHandleRow(), 0);
    EXPECT_GE(session->getPopStarPosY(), ceilingBefore);
    int placed = 0;
    for (int r = 0; r < GamePlayLayer::kBoardRows; ++r)
        for (int c = 0; c < GamePlayLayer::kColumns; ++c)
            if (const BubbleSprite* b = g->board[r][c]) {
                ++placed;
                EXPECT_NEAR(b->getPositionY(), session->getPopStarPosY() - 54 * r, 0.5f) << r << "," << c;
            }
    EXPECT_EQ(placed, 4 * 10 + 4 * 9);
}

TEST_F(RulesScenario, ElectricArcsEndWithTheirRound) {
    // The arcs of an electric row are gone once the round ends: a retry from the pause dialog
    // right after the strike, or a loss before the arcs have faded.
    for (const bool retry : {true, false}) {
        SCOPED_TRACE(retry ? "retry" : "loss");
        GamePlayLayer* g = play(1, {"BBBBBBBBBB", "RR--E--RR", "RR------GG"});
        ASSERT_NE(g, nullptr);
        loadLauncher(BubbleKindBlue);
        shootAt(engine::Point(g->w / 2, 600));
        ASSERT_TRUE(stepUntil([g] { return g->isElectricActive; }, 3));
        ASSERT_GT(g->electricBatch->getChildrenCount(), 0u);
        if (retry) {
            pressBack();
            step();
            tapWidget("btnRetry");
            step();
            ASSERT_EQ(VariableCell::sharedBank()->getGameState(), GameStateIntro);
        } else {
            ASSERT_NE(placeBubble(10, 4, BubbleKindGreen), nullptr);
            ASSERT_TRUE(stepUntil([] { return VariableCell::sharedBank()->getGameState() == GameStateLost; }, 1));
        }
        step(60);
        EXPECT_EQ(g->electricBatch->getChildrenCount(), 0u) << "glow sprites outlived the round";
        EXPECT_EQ(g->electricNode->getChildrenCount(), 1u) << "an arc outlived the round";
        EXPECT_FALSE(g->isElectricActive);
    }
}

TEST_F(RulesScenario, BossShakesWhileItPlaysItsSkill) {
    GamePlayLayer* g = play(345, {"BBBBBBBBBB", "RRRRMRRRR", "GGGGGGGGGG"});
    ASSERT_NE(g, nullptr);
    BubbleSprite* boss = g->board[1][4];
    ASSERT_NE(boss, nullptr);
    engine::Sprite* body = boss->getBodySprite();
    ASSERT_NE(body, nullptr);
    const engine::Point rest = body->getPosition();
    ASSERT_TRUE(stepUntil([boss] { return boss->getGtInterval() == 0; }, 30)) << "no skill came";
    float farthest = 0;
    for (int frame = 0; frame < 30; ++frame) {
        step();
        const engine::Point at = body->getPosition();
        EXPECT_LE(std::fabs(at.x - rest.x), 5.f);
        EXPECT_LE(std::fabs(at.y - rest.y), 5.f);
        farthest = std::max(farthest, at.distance(rest));
    }
    EXPECT_GT(farthest, 0.5f) << "the boss did not shake";
    EXPECT_EQ(body->getPosition(), rest) << "the shake did not end where it began";
}

TEST_F(RulesScenario, RowsComingInAfterAPopDropWhatTheyDoNotHold) {
    // 26 rows: rows 4-25 start on the board, rows 0-3 wait above the ceiling. The lowest waiting
    // row holds only a yellow in column 4, under which the red stem hangs; the two greens of
    // row 4 hang from the ceiling only while the waiting rows are away.
    std::vector<std::string> rows = {"RRGGBBRRGG", "GGBBRRGGB", "RRGGBBRRGG", "----Y----", "G---R----G", "----R----"};
    rows.resize(26, "----------");
    GamePlayLayer* g = play(2, rows);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(VariableCell::sharedBank()->getLevelStageHandleRow(), 3);
    // The shot completes the stem's red group; the emptied board brings the waiting rows in.
    loadLauncher(BubbleKindRed);
    fireUp();
    EXPECT_EQ(VariableCell::sharedBank()->getLevelStageHandleRow(), 0);
    EXPECT_EQ(board::looseCells(gameview::modelOf(g->board)).size(), 0u) << "bubbles hang from nothing";
    // The greens fell with the shot's drop and score as two dropped bubbles.
    EXPECT_EQ(score(), GetScore::GetShootScore(3) + GetScore::GetFallScore(2));
    const std::vector<std::string> cells = boardCells();
    EXPECT_EQ(cells.size(), 10u + 9u + 10u + 1u);
    EXPECT_EQ(cells.back(), "3,4,0");
}

} // namespace
