// The session state: creation defaults, the masked score and the delta operations.
#include <gtest/gtest.h>

#include "Common/CounterMask.h"
#include "Common/VariableCell.h"
#include "engine/RefPtr.h"

namespace {

TEST(VariableCell, StartsWithTheSessionDefaults) {
    // A cell of its own keeps these checks independent of what other tests do to the shared one.
    auto cell = engine::adopt(new VariableCell());
    EXPECT_EQ(cell->getGameState(), GameStateIntro);
    EXPECT_EQ(cell->getCurrentGameMode(), GameModeStage);
    EXPECT_EQ(cell->getCurrentLanguage(), 0);
    EXPECT_EQ(cell->getCombo(), -1);
    EXPECT_EQ(cell->getLevel(), 1);
    EXPECT_EQ(cell->getCurrentScene(), 1);
    EXPECT_TRUE(cell->getIsPlayParticle());
    EXPECT_EQ(cell->getScoreLevel(), 0);
    EXPECT_FALSE(cell->getLevelUp());
    EXPECT_FALSE(cell->getIsEnableAimLine());
    EXPECT_FALSE(cell->getIsUseShootButton());
    EXPECT_FALSE(cell->getIsContinue());
    EXPECT_EQ(cell->getLevelStageHandleRow(), 0);
    EXPECT_EQ(cell->getPopStarPosY(), 0.0f);
    EXPECT_EQ(cell->getLevelStartY(), 0.0f);
    EXPECT_EQ(cell->getTotalBubbleScore(), 0);
    EXPECT_EQ(cell->getAimLineShootedNum(), 0);

    EXPECT_EQ(VariableCell::sharedBank(), VariableCell::sharedBank());
    // The shared cell is a separate object, so changes to a directly created cell do not reach it.
    EXPECT_NE(VariableCell::sharedBank(), cell.get());
}

TEST(VariableCell, ScoreIsHeldMaskedAndAddsWithoutOverflowFaults) {
    auto cell = engine::adopt(new VariableCell());
    cell->setScoreLevel(120);
    EXPECT_EQ(cell->getScoreLevel(), 120);
    int held = cell->getMaskedScoreLevel();
    EXPECT_NE(held, 120);
    // XOR with the plain score gives back the mask, so the held value is score ^ kMask. The next
    // check confines the mask to the low eight bits, so masking alters only the lowest byte.
    EXPECT_EQ(held ^ 120, counter_mask::kMask);
    EXPECT_EQ(counter_mask::kMask & ~0xFF, 0);

    cell->addScoreLevel(-100);
    EXPECT_EQ(cell->getScoreLevel(), 20);
    cell->setScoreLevel(2147483647);
    cell->addScoreLevel(1); // wraps instead of trapping
    // The smallest int is written as a subtraction because 2147483648 does not fit in an int.
    EXPECT_EQ(cell->getScoreLevel(), -2147483647 - 1);
}

TEST(VariableCell, DeltaOperationsStoreAndReturnTheNewValue) {
    auto cell = engine::adopt(new VariableCell());
    cell->setPopStarPosY(870);
    // 870 - 54 is 816, and this and the fractions below are exact in binary floating point, so
    // plain equality works.
    EXPECT_EQ(cell->addPopStarPosY(-54), 816.0f);
    EXPECT_EQ(cell->getPopStarPosY(), 816.0f);
    cell->setLevelMinY(100.5f);
    EXPECT_EQ(cell->addLevelMinY(2.25f), 102.75f);
    EXPECT_EQ(cell->getLevelMinY(), 102.75f);
    cell->setGameState(GameStateLost);
    // Comparing with plain numbers pins the enumerator values, so reordering either enum would
    // show up here.
    EXPECT_EQ(cell->getGameState(), 3);
    cell->setCurrentGameMode(GameModeEndless);
    EXPECT_EQ(cell->getCurrentGameMode(), 1);
}

} // namespace
