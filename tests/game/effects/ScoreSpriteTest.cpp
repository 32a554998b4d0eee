// The floating score number: its digits' picture and size by score, its rise, sway and fade,
// and its removal.
#include <cmath>
#include <string>

#include "Common/Effect/ScoreSprite.h"
#include "EffectScene.h"
#include "engine/AutoreleasePool.h"
#include "engine/TextureCache.h"

using engine::Point;

namespace {

class ScoreSpriteTest : public EffectScene {
protected:
    ScoreSprite* addScore(int score, Point at) {
        ScoreSprite* sprite = ScoreSprite::create();
        sprite->setThisScore(score, at);
        scene->addChild(sprite, 3);
        return sprite;
    }
};

} // namespace

TEST_F(ScoreSpriteTest, PictureAndSizeFollowTheScore) {
    struct Case {
        int score;
        const char* picture;
        float first, afterTenth, settled;
    };
    const Case cases[] = {
        {100, "combo_score.png", 0.5f, 0.5f, 0.5f},     {101, "combo_score2.png", 0.5f, 0.5f, 0.5f},
        {199, "combo_score2.png", 0.5f, 0.5f, 0.5f},    {200, "combo_score2.png", 0.55f, 0.55f, 0.55f},
        {499, "combo_score2.png", 0.55f, 0.55f, 0.55f}, {500, "combo_score2.png", 0.1f, 0.8f, 0.6f},
        {999, "combo_score2.png", 0.1f, 0.8f, 0.6f},    {1000, "combo_score2.png", 0.1f, 0.9f, 0.7f},
        {20, "combo_score.png", 0.5f, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        ScoreSprite* sprite = addScore(c.score, Point(200, 300));
        engine::LabelAtlas* label = sprite->getScoreLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), std::to_string(c.score));
        EXPECT_EQ(label->getTexture(), engine::TextureCache::getInstance().addImage(c.picture));
        EXPECT_EQ(label->getItemWidth(), 40);
        EXPECT_EQ(label->getItemHeight(), 44);
        EXPECT_EQ(label->getAnchorPoint(), Point(0.5f, 0.5f));
        EXPECT_EQ(label->getParent(), sprite);
        EXPECT_EQ(sprite->getPosition(), Point(200, 300));
        EXPECT_FLOAT_EQ(label->getScale(), c.first);
        step(2, 0.05f);
        EXPECT_NEAR(label->getScale(), c.afterTenth, 1e-3);
        step(2, 0.05f);
        EXPECT_NEAR(label->getScale(), c.settled, 1e-3);
        sprite->removeFromParent();
    }
}

// At 0.03 s a frame the fade timer passes 0.1 on frame 3 and then every second frame, so the
// fourteenth fade step (255 -> 45) comes on frame 29.
TEST_F(ScoreSpriteTest, RisesSwaysAndFadesItsDigitsOnceThenRemovesItselfOnTheFourteenthStep) {
    engine::RefPtr<ScoreSprite> sprite(addScore(350, Point(200, 300)));
    engine::LabelAtlas* label = sprite->getScoreLabel();
    float y = 300;
    int fades = 0;
    int frame = 0;
    while (!sprite->IsCanbeRemove() && frame < 100) {
        ++frame;
        const uint8_t before = sprite->getOpacity();
        sprite->update(0.03f);
        const bool faded = sprite->getOpacity() != before;
        if (faded) {
            ++fades;
            EXPECT_EQ(sprite->getOpacity(), before - 15) << "frame " << frame;
        }
        y += faded ? 1 : 2;
        EXPECT_FLOAT_EQ(sprite->getPositionY(), y) << "frame " << frame;
        EXPECT_NEAR(sprite->getPositionX(), 200 + 5 * std::sin(0.1 * frame * M_PI), 1e-3) << "frame " << frame;
        EXPECT_EQ(label->getOpacity(), sprite->getOpacity());
        EXPECT_EQ(sprite->IsCanbeRemove(), sprite->getOpacity() <= 49);
        EXPECT_EQ(sprite->getParent() == nullptr, sprite->IsCanbeRemove());

        // The digits are drawn at their own opacity, not faded a second time by the holder.
        if (!sprite->IsCanbeRemove()) {
            step();
            ASSERT_FALSE(device->triangles.empty());
            EXPECT_EQ(device->triangles.back().vertices.front().color.a, label->getOpacity());
        }
    }
    EXPECT_EQ(frame, 29);
    EXPECT_EQ(fades, 14);
    EXPECT_EQ(sprite->getOpacity(), 45);
}

// The game screen's list may hold the sprite or not: removing itself from its only owner in the
// middle of its step must not end the step on freed memory.
TEST_F(ScoreSpriteTest, StepThatRemovesTheSpriteFromItsOnlyOwnerFinishes) {
    ScoreSprite* sprite = addScore(10, Point(50, 60));
    engine::AutoreleasePool::current().drain(); // the scene is now its only owner
    for (int i = 0; i < 60 && scene->getChildrenCount() > 0; ++i) sprite->update(0.2f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}
