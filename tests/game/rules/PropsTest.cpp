// The props in the real game screen: the column opening and closing, the wildcard, bomb and
// piercing shots loaded from their buttons and what each does on the board, the aim line, and a
// use with an empty stock.
#include <gtest/gtest.h>

#include "Board/GetScore.h"
#include "RulesScenario.h"
#include "engine/Menu.h"

namespace {

using rulestest::RulesScenario;

struct PropCase {
    const char* name;
    BubbleKind kind;
    void (VariableBank::*setStock)(int);
    int (VariableBank::*stock)() const;
    bool (VariableBank::*used)() const;
};

const PropCase kColumnProps[] = {
    {"wildcard", BubbleKindBaida, &VariableBank::setBaidaNum, &VariableBank::getBaidaNum, &VariableBank::getIsUsedBaida},
    {"bomb", BubbleKindBomb, &VariableBank::setBombNum, &VariableBank::getBombNum, &VariableBank::getIsUsedBomb},
    {"piercing", BubbleKindInvincible, &VariableBank::setInvincibleNum, &VariableBank::getInvincibleNum,
     &VariableBank::getIsUsedInvincible},
};

class PropsScenario : public RulesScenario {
protected:
    engine::MenuItemSprite* button(BubbleKind kind) {
        GamePlayLayer* g = game();
        return kind == BubbleKindBaida ? g->baidaButton : kind == BubbleKindBomb ? g->bombButton : g->invincibleButton;
    }
    // Opens the props column with its button and presses the prop's button in it.
    void useFromColumn(BubbleKind kind) {
        GamePlayLayer* g = game();
        tapNode(g->propsButton);
        step(30);
        ASSERT_EQ(g->propsButton->getTag(), GameLayerTags::kTagPropsOpen);
        tapNode(button(kind));
    }
};

TEST_F(PropsScenario, ColumnPropLoadsItsBubbleAndSpendsOneFromStock) {
    for (const PropCase& c : kColumnProps) {
        VariableBank* profile = VariableBank::sharedBank();
        GamePlayLayer* g = play(1, {"BBBBRBBBBB", "----R----"});
        ASSERT_NE(g, nullptr);
        (profile->*c.setStock)(2);
        useFromColumn(c.kind);
        EXPECT_TRUE(g->isReloading) << c.name;
        EXPECT_TRUE(has(takeSounds(), "bubble_swipe")) << c.name;
        ASSERT_TRUE(stepUntil([g, &c] { return g->currentBubble && g->currentBubble->getKind() == c.kind; }, 2)) << c.name;
        EXPECT_EQ((profile->*c.stock)(), 1) << c.name;
        EXPECT_TRUE((profile->*c.used)()) << c.name;
        EXPECT_TRUE(g->isLauncherSparkling) << c.name;
        EXPECT_FALSE(g->isReloading) << c.name;
        EXPECT_EQ(g->propsButton->getTag(), GameLayerTags::kTagPropsClosed) << c.name;
        // Pressing it again while that bubble is loaded changes nothing.
        if (c.kind == BubbleKindBaida) g->UseBaida(nullptr);
        else if (c.kind == BubbleKindBomb) g->UseBomb(nullptr);
        else g->UseInvincible(nullptr);
        EXPECT_EQ((profile->*c.stock)(), 1) << c.name;
        EXPECT_FALSE(g->isReloading) << c.name;
    }
}

TEST_F(PropsScenario, EmptyStockStopsTheGameForTheStore) {
    for (const PropCase& c : kColumnProps) {
        VariableBank* profile = VariableBank::sharedBank();
        GamePlayLayer* g = play(1, {"BBBBRBBBBB"});
        ASSERT_NE(g, nullptr);
        (profile->*c.setStock)(0);
        const BubbleKind loaded = g->currentBubble->getKind();
        if (c.kind == BubbleKindBaida) g->UseBaida(nullptr);
        else if (c.kind == BubbleKindBomb) g->UseBomb(nullptr);
        else g->UseInvincible(nullptr);
        EXPECT_FALSE(g->buttonsMenu->isEnabled()) << c.name;
        EXPECT_EQ(g->currentBubble->getKind(), loaded) << c.name;
        EXPECT_EQ((profile->*c.stock)(), 0) << c.name;
    }
}

TEST_F(PropsScenario, WildcardShotCompletesTheGroupItTouches) {
    GamePlayLayer* g = play(1, {"BBBBRBBBBB", "----R----"});
    ASSERT_NE(g, nullptr);
    loadLauncher(BubbleKindBaida);
    fireUp();
    EXPECT_EQ(score(), GetScore::GetShootScore(3));
    EXPECT_EQ(g->board[0][4], nullptr);
    EXPECT_EQ(g->board[1][4], nullptr);
    EXPECT_EQ(g->board[2][4], nullptr); // the wildcard went with them
}

TEST_F(PropsScenario, LoneWildcardStaysOnTheBoard) {
    GamePlayLayer* g = play(1, {"BBBBGBBBBB", "----R----"});
    ASSERT_NE(g, nullptr);
    VariableCell::sharedBank()->setCombo(2);
    loadLauncher(BubbleKindBaida);
    fireUp();
    ASSERT_NE(g->board[2][4], nullptr);
    EXPECT_EQ(g->board[2][4]->getKind(), BubbleKindBaida);
    EXPECT_EQ(combo(), -1);
    EXPECT_TRUE(has(takeSounds(), "bubble_no_dis"));
}

TEST_F(PropsScenario, BombBlastsTheCellsAroundTheBubbleItHits) {
    std::vector<std::string> rows;
    for (int r = 0; r < 8; ++r) rows.push_back(r % 2 == 0 ? "RGBYPRGBYP" : "GBYPRGBYP");
    GamePlayLayer* g = play(1, rows);
    ASSERT_NE(g, nullptr);
    VariableCell::sharedBank()->setCombo(3);
    const std::size_t before = boardCells().size();
    loadLauncher(BubbleKindBomb);
    fireUp();
    // Stopped at (7, 4): twelve cells of its blast area lie inside the board, all removed at once.
    EXPECT_EQ(boardCells().size(), before - 12);
    EXPECT_EQ(score(), GetScore::GetShootScore(12));
    EXPECT_EQ(combo(), -1);
    EXPECT_TRUE(has(takeSounds(), "bomb_explode"));
    for (const auto& cell : {std::pair<int, int>{7, 4}, {6, 4}, {6, 5}, {7, 3}, {7, 5}, {5, 3}, {5, 4}, {5, 5}, {6, 3},
                             {7, 2}, {6, 6}, {7, 6}})
        EXPECT_EQ(g->board[cell.first][cell.second], nullptr) << cell.first << "," << cell.second;
}

TEST_F(PropsScenario, BombOnAnElectricBubbleClearsTheRowAndTheBlast) {
    GamePlayLayer* g = play(1, {"BBBBBBBBBB", "RRRRERRRR", "BBBB--BBBB"});
    ASSERT_NE(g, nullptr);
    loadLauncher(BubbleKindBomb);
    fireUp();
    // Row 1 goes (its eight others scored as the match), the blast takes six more around (1, 4)
    // unscored, and the six left in row 2 hang from nothing and drop.
    EXPECT_EQ(score(), GetScore::GetShootScore(8) + GetScore::GetFallScore(6));
    for (int c = 0; c < 9; ++c) EXPECT_EQ(g->board[1][c], nullptr) << c;
    for (int c : {3, 4, 5, 6}) EXPECT_EQ(g->board[0][c], nullptr) << c;
    EXPECT_EQ(boardCells().size(), 6u);
    const auto sounds = takeSounds();
    EXPECT_TRUE(has(sounds, "ele"));
    EXPECT_TRUE(has(sounds, "bomb_explode"));
}

TEST_F(PropsScenario, PiercingShotRemovesWhatItPassesWithoutScore) {
    GamePlayLayer* g = play(1, {"BBBBBBBBBB", "----R----", "----RR----", "----R----"});
    ASSERT_NE(g, nullptr);
    loadLauncher(BubbleKindInvincible);
    fireUp();
    EXPECT_EQ(score(), 0);
    // Everything on its line goes, the two ceiling bubbles it meets included; no bubble is placed.
    EXPECT_EQ(boardCells(), (std::vector<std::string>{"0,0,2", "0,1,2", "0,2,2", "0,3,2", "0,6,2", "0,7,2", "0,8,2",
                                                      "0,9,2"}));
    int pops = 0;
    for (const std::string& s : takeSounds()) pops += s == "bubble_dis";
    EXPECT_GE(pops, 6);
}

TEST_F(PropsScenario, AimLineShowsTheGuideAndSpendsOne) {
    VariableBank* profile = VariableBank::sharedBank();
    GamePlayLayer* g = play(1, {"BBBBRBBBBB", "----R----"});
    ASSERT_NE(g, nullptr);
    profile->setLineNum(1);
    tapNode(g->lineButton);
    EXPECT_TRUE(VariableCell::sharedBank()->getIsEnableAimLine());
    EXPECT_EQ(profile->getLineNum(), 0);
    EXPECT_TRUE(profile->getIsUsedLine());
    EXPECT_FALSE(g->aimDots.empty());
    EXPECT_TRUE(g->shootButton->isVisible());
    // A second press while it is on does nothing; with none in stock and the line off, the game
    // stops for the store.
    g->UseLine(nullptr);
    EXPECT_EQ(profile->getLineNum(), 0);
    VariableCell::sharedBank()->setIsEnableAimLine(false);
    g->UseLine(nullptr);
    EXPECT_FALSE(g->buttonsMenu->isEnabled());
}

} // namespace
