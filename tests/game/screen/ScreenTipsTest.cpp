// The game screen's tips and explanations against what the round is doing: the swap tip leaves
// when the round ends or a dialog opens, and the first-advance explanation lets the shot that
// triggered it play out first.
#include <algorithm>
#include <string>

#include "Common/SceneTags.h"
#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "GameHarness.h"
#include "Layers/LayerSkeleton.h"
#include "engine/FileUtils.h"
#include "engine/TextureCache.h"

namespace gametest {
namespace {

VariableCell* session() { return VariableCell::sharedBank(); }
VariableBank* profile() { return VariableBank::sharedBank(); }

const engine::Point kStraightUp(320, 500);

class ScreenTips : public GameTest {
protected:
    bool tipShown() {
        return game()->getChildByTag(GameLayerTags::kTagHint) || game()->getChildByTag(GameLayerTags::kTagHintMask);
    }
    // Plays shots that match nothing until the swap tip is up (a player who never swapped).
    void playUntilTheSwapTip() {
        profile()->setIsChangedBubble(false);
        profile()->setIsFstMovedown(false);
        GamePlayLayer* g = game();
        for (int shot = 0; shot < 6 && !tipShown(); ++shot) {
            loadLauncher(BubbleKindGreen);
            shootAt(kStraightUp);
            ASSERT_TRUE(stepUntil([&] { return !g->isShotFlying; }, 3));
            playUntilIdle();
        }
        ASSERT_TRUE(tipShown()) << "the swap tip never came";
    }
};

TEST_F(ScreenTips, TheSwapTipLeavesWhenTheRoundIsLostAndIsNotOverTheLostDialog) {
    writeLevel(1, 1, {"RRRRRRRRRR", "BBBBBBBBB", "RRRRRRRRRR", "BBBBBBBBB"});
    ASSERT_NE(startLevel(1), nullptr);
    playUntilPlaying();
    playUntilIdle();
    game()->shotsPerAdvance = 100; // no advance in between
    playUntilTheSwapTip();
    GamePlayLayer* g = game();
    ASSERT_NE(placeBubble(10, 4, BubbleKindBlue), nullptr); // low enough to lose
    step();
    ASSERT_EQ(session()->getGameState(), GameStateLost);
    EXPECT_FALSE(tipShown()) << "the tip stayed over the falling board";
    ASSERT_TRUE(stepUntil([&] { return sceneChild(SceneTags::kTagGameOverLayer) != nullptr; }, 10));
    EXPECT_FALSE(tipShown());
    EXPECT_EQ(g, game());
}

TEST_F(ScreenTips, TheSwapTipLeavesWhenTheGamePauses) {
    writeLevel(1, 1, {"RRRRRRRRRR", "BBBBBBBBB", "RRRRRRRRRR", "BBBBBBBBB"});
    ASSERT_NE(startLevel(1), nullptr);
    playUntilPlaying();
    playUntilIdle();
    game()->shotsPerAdvance = 100;
    playUntilTheSwapTip();
    pressBack(); // no dialog open: the game pauses
    step();
    ASSERT_NE(sceneChild(SceneTags::kTagPauseLayer), nullptr);
    EXPECT_FALSE(tipShown());
}

// The explanation opens inside a frame of play: its pictures are decoded on the texture
// loader's thread while the game screen is built, not then.
TEST_F(ScreenTips, TheFirstAdvancePicturesAreDecodedAhead) {
    writeLevel(1, 1, {"RRRRYYRRRR", "BBBBYBBBB"});
    profile()->setIsFstMovedown(true);
    ASSERT_NE(startLevel(1), nullptr);
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    cache.waitForAsyncLoads();
    step(); // the loader's results join the cache on the main thread
    for (const std::string& picture : {std::string("mask2bg.png"), layers::languagePicture("mask2", ".png")})
        EXPECT_NE(cache.textureForKey(engine::FileUtils::getInstance().fullPathForFilename(picture)), nullptr) << picture;
}

// The swap tip opens inside a frame of play too: for a player who has never swapped, its
// pictures are decoded ahead as well; once swapped, they are not decoded at all.
TEST_F(ScreenTips, TheSwapTipPicturesAreDecodedAheadForWhoHasNotSwapped) {
    writeLevel(1, 1, {"RRRRYYRRRR", "BBBBYBBBB"});
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    auto decoded = [&] {
        cache.waitForAsyncLoads();
        step(); // the loader's results join the cache on the main thread
        int found = 0;
        for (const std::string& picture : GamePlayLayer::swapTipPictures())
            found += cache.textureForKey(engine::FileUtils::getInstance().fullPathForFilename(picture)) != nullptr;
        return found;
    };
    profile()->setIsChangedBubble(true);
    ASSERT_NE(startLevel(1), nullptr);
    EXPECT_EQ(decoded(), 0);
    profile()->setIsChangedBubble(false);
    ASSERT_NE(startLevel(1), nullptr);
    EXPECT_EQ(decoded(), 2);
}

TEST_F(ScreenTips, TheFirstAdvanceExplanationComesAfterTheShotHasPopped) {
    // Three yellows hang in the middle; the shot straight up that fills the advance count joins
    // them: four yellows pop, the reds and blues stay.
    writeLevel(1, 1, {"RRRRYYRRRR", "BBBBYBBBB"});
    profile()->setIsFstMovedown(true);
    ASSERT_NE(startLevel(1), nullptr);
    playUntilPlaying();
    playUntilIdle();
    GamePlayLayer* g = game();
    g->shotsSinceAdvance = g->shotsPerAdvance - 1;
    loadLauncher(BubbleKindYellow);
    const std::size_t before = boardCells().size();
    takeSounds();
    shootAt(kStraightUp);
    ASSERT_TRUE(stepUntil([&] { return !g->isShotFlying; }, 3));
    ASSERT_FALSE(g->removingBubbles.empty()) << "the shot did not join the yellows";
    // While the yellows vanish the game goes on and nothing covers it.
    step();
    EXPECT_EQ(sceneChild(SceneTags::kTagMaskLayer), nullptr) << "the explanation held back the pop";
    ASSERT_TRUE(stepUntil([&] { return sceneChild(SceneTags::kTagMaskLayer) != nullptr; }, 5))
        << "the explanation never came";
    EXPECT_TRUE(g->removingBubbles.empty()) << "the explanation came before the pop had played";
    EXPECT_EQ(boardCells().size(), before - 3);
    const std::vector<std::string> sounds = takeSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "bubble_dis"), sounds.end());
}

} // namespace
} // namespace gametest
