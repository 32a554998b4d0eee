#pragma once
// A game screen on a small fixture level, with the launcher loaded as a test needs and the
// board's soundness checked after each shot.
#include <string>
#include <vector>

#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "GameHarness.h"
#include "engine/SpriteBatchNode.h"

namespace rulestest {

class RulesScenario : public gametest::GameTest {
protected:
    // Writes the rows as level `level` (1-400) and plays it until the launcher is ready.
    GamePlayLayer* play(int level, const std::vector<std::string>& rows) {
        writeLevel((level - 1) / 80 + 1, (level - 1) % 80 + 1, rows);
        GamePlayLayer* g = startLevel(level);
        EXPECT_NE(g, nullptr);
        if (!g) return nullptr;
        playUntilPlaying();
        playUntilIdle();
        takeSounds();
        return g;
    }

    // Fires straight up (the launcher points exactly at the ceiling) and waits for the shot's
    // effects to settle.
    void fireUp() {
        GamePlayLayer* g = game();
        shootAt(engine::Point(g->w / 2, 600));
        EXPECT_TRUE(stepUntil([g] { return !g->isShotFlying && !g->shotBubble; }, 5)) << "the shot never ended";
        EXPECT_TRUE(stepUntil([g] { return g->removingBubbles.empty() && g->fallingBubbles.empty() && g->incomingBubbles.empty(); }, 10));
        expectSoundBoard();
    }

    // Every board cell holds at most one bubble, that bubble knows its cell and is on the screen,
    // and the bubble batch shows no resting bubble outside the board.
    void expectSoundBoard() {
        GamePlayLayer* g = game();
        std::vector<const BubbleSprite*> seen;
        for (int r = 0; r < GamePlayLayer::kBoardRows; ++r)
            for (int c = 0; c < GamePlayLayer::kColumns; ++c) {
                const BubbleSprite* b = g->board[r][c];
                if (!b) continue;
                EXPECT_EQ(b->getGridRow(), r);
                EXPECT_EQ(b->getGridCol(), c);
                EXPECT_NE(b->getParent(), nullptr) << r << "," << c;
                for (const BubbleSprite* other : seen) EXPECT_NE(other, b) << "one bubble in two cells";
                seen.push_back(b);
            }
        int resting = 0;
        for (engine::Node* child : g->bubbleBatch->getChildren()) {
            const BubbleSprite* b = dynamic_cast<const BubbleSprite*>(child);
            if (b && b->isVisible() && (b->getState() == BubbleStateIdle || b->getState() == BubbleStateBreath)) ++resting;
        }
        int waiting = 0;
        for (auto& row : g->stockRows)
            for (BubbleSprite* b : row) waiting += b != nullptr;
        EXPECT_EQ(resting, static_cast<int>(seen.size()) + waiting) << "a resting bubble outside the board";
    }

    int score() const { return VariableCell::sharedBank()->getScoreLevel(); }
    int combo() const { return VariableCell::sharedBank()->getCombo(); }

    static bool has(const std::vector<std::string>& sounds, const std::string& name) {
        for (const std::string& s : sounds)
            if (s == name) return true;
        return false;
    }
};

} // namespace rulestest
