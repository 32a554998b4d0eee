// Coins earned in a game never wrap a large balance round to a negative one: the first-clear
// reward and a collected coin bubble stop at the largest balance.
#include <climits>

#include "Common/SceneTags.h"
#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "GameHarness.h"

namespace gametest {
namespace {

VariableBank* profile() { return VariableBank::sharedBank(); }

const engine::Point kStraightUp(320, 500);

class CoinBalance : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        profile()->setMaxLevel(1);
        profile()->setCoins(INT_MAX - 47);
    }
    int savedCoins() {
        auto stored = engine::adopt(new VariableBank());
        stored->resetInfoFromFile();
        return stored->getCoins();
    }
};

TEST_F(CoinBalance, FirstClearRewardStopsAtTheLargestBalance) {
    writeLevel(1, 1, {"----RR----", "---GRG---"});
    ASSERT_NE(startLevel(1), nullptr);
    playUntilPlaying();
    playUntilIdle();
    loadLauncher(BubbleKindRed);
    shootAt(kStraightUp);
    ASSERT_TRUE(stepUntil([] { return VariableCell::sharedBank()->getLevelUp(); }, 3));
    VariableCell::sharedBank()->setScoreLevel(100000); // three stars: 2 x 50 coins
    ASSERT_TRUE(stepUntil([&] { return sceneChild(SceneTags::kTagWinLayer) != nullptr; }, 10));
    EXPECT_EQ(profile()->getCoins(), INT_MAX);
    EXPECT_EQ(savedCoins(), INT_MAX);
}

TEST_F(CoinBalance, CollectedCoinBubbleStopsAtTheLargestBalance) {
    profile()->setCoins(INT_MAX);
    writeLevel(1, 1, {"BBBB--BBBB", "---BI----"});
    ASSERT_NE(startLevel(1), nullptr);
    playUntilPlaying();
    playUntilIdle();
    loadLauncher(BubbleKindRed);
    takeSounds();
    shootAt(kStraightUp);
    ASSERT_TRUE(stepUntil([&] { return !game()->isShotFlying; }, 3));
    advance(2); // the coin flies to the counter
    EXPECT_EQ(profile()->getCoins(), INT_MAX);
    EXPECT_EQ(savedCoins(), INT_MAX);
}

} // namespace
} // namespace gametest
