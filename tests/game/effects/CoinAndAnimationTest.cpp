// Frame animations from numbered frames and from strips, and the spinning coin built on them.
#include <cstdlib>
#include <string>
#include <vector>

#include "Common/CommonFunction.h"
#include "Common/Effect/CoinSprite.h"
#include "Common/Effect/SpriteHelper.h"
#include "EffectScene.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

using engine::Rect;

namespace {

using AnimationTest = EffectScene;

// Looks each frame up in the cache by its pointer to get its name back, so a test can compare the
// play order as plain text.
std::vector<std::string> frameNames(const engine::Animation* animation) {
    std::vector<std::string> names;
    for (const auto& frame : animation->getFrames())
        names.push_back(engine::SpriteFrameCache::getInstance().nameOfFrame(frame.get()));
    return names;
}

// Frames cut from a strip are told apart by where they lie in the texture, so these are compared
// by rectangle, in play order.
std::vector<Rect> frameRects(const engine::Animation* animation) {
    std::vector<Rect> rects;
    for (const auto& frame : animation->getFrames()) rects.push_back(frame->getRect());
    return rects;
}

} // namespace

TEST_F(AnimationTest, SingleFramesRepeatTheNumberedFramesAndMayEndOnTheFirst) {
    // The three frames share one texture, so their names are what distinguishes them. They must be
    // in the cache before the animation is built, because the helper finds them by name.
    engine::Texture2D* texture = testing_nodes::solidTexture(4, 4);
    for (const char* name : {"bomb0.png", "bomb1.png", "bomb2.png"})
        engine::SpriteFrameCache::getInstance().addSpriteFrame(engine::SpriteFrame::create(texture), name);
    // Numbers run from 0 to count - 1, the whole run is repeated loops times, and endOnFirst adds
    // the first frame once more: 3 frames, 1 loop and the ending make 4 names. A number without a
    // frame is skipped.
    struct Case {
        const char* format;
        int count, loops;
        bool endOnFirst;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"bomb%d.png", 3, 2, false, {"bomb0.png", "bomb1.png", "bomb2.png", "bomb0.png", "bomb1.png", "bomb2.png"}},
        {"bomb%d.png", 3, 1, true, {"bomb0.png", "bomb1.png", "bomb2.png", "bomb0.png"}},
        {"bomb%d.png", 4, 1, false, {"bomb0.png", "bomb1.png", "bomb2.png"}}, // no bomb3.png
        {"bomb%d.png", 0, 2, true, {}},
        {"bomb%s.png", 3, 1, false, {}}, // not an integer conversion
        {"bomb%d%d.png", 3, 1, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.format << " " << c.count << " x " << c.loops);
        engine::Animation* animation = SpriteHelper::animationWithSingleFrames(c.format, c.count, 0.033f, c.loops, c.endOnFirst);
        // Even a count of 0 or a refused format gives an animation, just one without frames, so
        // callers get no null in these cases.
        ASSERT_NE(animation, nullptr);
        EXPECT_EQ(frameNames(animation), c.names);
        EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), 0.033f);
    }
}

TEST_F(AnimationTest, StripCellsAreCutRowByRowAndPlayedFromTheStartFrameRoundToIt) {
    // The reference keeps the texture alive through all the cases and the calls after them.
    engine::RefPtr<engine::Texture2D> texture(testing_nodes::solidTexture(120, 40));
    struct Case {
        int columns, rows, startFrame;
        std::vector<Rect> rects;
    };
    // A cell is the texture size divided by columns and rows. With 4 by 2, cells are 30 x 20 and
    // frame 6 lies in column 2 of row 1, at (60, 20). Play goes on to frame 7, wraps to 0 and ends
    // with 5, so each cell appears once.
    const Case cases[] = {
        {12, 1, 5, {{50, 0, 10, 40}, {60, 0, 10, 40}, {70, 0, 10, 40}, {80, 0, 10, 40}, {90, 0, 10, 40},
                    {100, 0, 10, 40}, {110, 0, 10, 40}, {0, 0, 10, 40}, {10, 0, 10, 40}, {20, 0, 10, 40},
                    {30, 0, 10, 40}, {40, 0, 10, 40}}},
        {4, 2, 6, {{60, 20, 30, 20}, {90, 20, 30, 20}, {0, 0, 30, 20}, {30, 0, 30, 20}, {60, 0, 30, 20},
                   {90, 0, 30, 20}, {0, 20, 30, 20}, {30, 20, 30, 20}}},
        {2, 1, 0, {{0, 0, 60, 40}, {60, 0, 60, 40}}},
        {2, 1, 7, {{0, 0, 60, 40}, {60, 0, 60, 40}}}, // no frame 7: from the first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.columns << " x " << c.rows << " from " << c.startFrame);
        engine::Animation* animation =
            SpriteHelper::animationWithStripTexture(texture.get(), c.columns * c.rows, 0.033f, c.columns, c.rows, 0, c.startFrame);
        ASSERT_NE(animation, nullptr);
        EXPECT_EQ(frameRects(animation), c.rects);
        EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), 0.033f);
    }
    // No texture, or no columns to divide the width by, gives null rather than an empty animation.
    // So does a sixth argument of 1 in place of 0 when the frame count already fills the strip.
    EXPECT_EQ(SpriteHelper::animationWithStripTexture(nullptr, 12, 0.033f, 12, 1, 0, 3), nullptr);
    EXPECT_EQ(SpriteHelper::animationWithStripTexture(texture.get(), 12, 0.033f, 0, 1, 0, 3), nullptr);
    EXPECT_EQ(SpriteHelper::animationWithStripTexture(texture.get(), 12, 0.033f, 12, 1, 1, 3), nullptr);
}

// Coins made in one frame take consecutive draws for their start frames (1 ... 10), so they
// spin out of step; each spins for ever, a frame per 0.033 s.
TEST_F(AnimationTest, CoinsStartAtTheirDrawnFrameAndSpinForEver) {
    engine::Texture2D* strip = engine::TextureCache::getInstance().addImage(CoinSprite::kStripPicture);
    ASSERT_NE(strip, nullptr);
    // The strip is one row of 12 cells, so a frame's number times this width is its left edge.
    const float cell = static_cast<float>(strip->getPixelsWide()) / 12;
    // Predicts the coins' draws by making them here first. Seeding again with the same number lets
    // the coins repeat them, which holds as long as nothing else draws in between.
    srand48(41);
    std::vector<int> starts;
    // The upper bound is exclusive: the results run from 1 to 10, as the checks below confirm.
    for (int i = 0; i < 8; ++i) starts.push_back(CommonFunction::random(1, 11));
    srand48(41);
    std::vector<CoinSprite*> coins;
    for (int i = 0; i < 8; ++i) {
        coins.push_back(CoinSprite::create());
        scene->addChild(coins.back());
    }
    for (std::size_t i = 0; i < coins.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(starts[i], 1);
        EXPECT_LE(starts[i], 10);
        ASSERT_NE(coins[i]->displayFrame(), nullptr);
        EXPECT_EQ(coins[i]->getTexture(), strip);
        // Checked before any time passes, so a coin must show its drawn frame as soon as it is
        // created.
        EXPECT_FLOAT_EQ(coins[i]->displayFrame()->getRect().origin.x, starts[i] * cell);
    }
    // 0.05 s is more than one frame time of 0.033 s and less than two, so every coin moves on by
    // exactly one cell.
    step(1, 0.05f);
    for (std::size_t i = 0; i < coins.size(); ++i)
        EXPECT_FLOAT_EQ(coins[i]->displayFrame()->getRect().origin.x, ((starts[i] + 1) % 12) * cell) << i;
    // 120 steps of 0.05 s make 6 s, and a turn takes 12 * 0.033 = 0.396 s. An animation with an
    // end would be over by then, so the one action still running shows that it repeats.
    step(120, 0.05f); // fifteen turns
    for (CoinSprite* coin : coins) EXPECT_EQ(coin->numberOfRunningActions(), 1u);
}

TEST_F(AnimationTest, CoinWithoutItsPictureIsAnEmptySpriteThatStillCarriesItsAmount) {
    // With no search paths the strip picture cannot be found, which brings about the
    // missing-picture case.
    engine::FileUtils::getInstance().setSearchPaths({});
    CoinSprite* coin = CoinSprite::create();
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->displayFrame(), nullptr);
    // Without frames there is nothing to animate, so no action is started. The amount does not
    // depend on the picture and can still be set and read.
    EXPECT_EQ(coin->numberOfRunningActions(), 0u);
    coin->setCoins(5);
    EXPECT_EQ(coin->getCoins(), 5);
}
