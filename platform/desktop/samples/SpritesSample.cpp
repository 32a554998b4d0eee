// Sprites and a sprite batch of bubble-sized sprites: tints, rotation, additive blending and
// running actions. The batch uses the generated bubble sheet when it exists, a ball drawn in
// code otherwise.
#include <string>

#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrameCache.h"
#include "samples/Sample.h"
#include "samples/SampleArt.h"

namespace {

using engine::Color3B;
using engine::Point;

constexpr int kBubble = 90;
const Color3B kTints[] = {{235, 70, 70}, {70, 200, 90}, {70, 120, 240}, {240, 200, 60}, {200, 90, 220}};

// Balls of this size share one cached white texture, and the tint is set on the sprite, so colours
// do not affect each other. May return null, which callers skip.
engine::Sprite* ball(float x, float y, Color3B tint) {
    engine::Sprite* sprite = engine::Sprite::createWithTexture(samples::ballTexture(kBubble));
    if (sprite) {
        sprite->setPosition(x, y);
        sprite->setColor(tint);
    }
    return sprite;
}

// Three still tinted balls, and two additive ones whose overlap adds up.
void addTintsAndBlends(engine::Node* parent) {
    for (int i = 0; i < 3; ++i)
        if (engine::Sprite* s = ball(110 + 150.f * i, 820, kTints[i])) parent->addChild(s);
    // The centres are 60 apart and the balls about 90 wide, so they overlap by roughly 30. There
    // red and green add up to (295, 295, 80) before shading, which saturates to yellow.
    engine::Sprite* red = ball(390, 660, Color3B(255, 40, 40));
    engine::Sprite* green = ball(450, 660, Color3B(40, 255, 40));
    for (engine::Sprite* s : {red, green}) {
        if (!s) continue;
        s->setBlendMode(engine::BlendMode::Additive);
        parent->addChild(s);
    }
}

// A bar turning a quarter every two seconds, and a ball breathing in and out.
void addMovers(engine::Node* parent) {
    if (engine::Sprite* bar = engine::Sprite::createWithTexture(samples::barTexture(120, 24))) {
        bar->setPosition(140, 660);
        bar->setColor(Color3B(250, 250, 250));
        // Each pass turns the bar a further 90 degrees from where it stands, so a full circle
        // takes four passes, or 8 s.
        bar->runAction(engine::RepeatForever::create(engine::RotateBy::create(2, 90)));
        parent->addChild(bar);
    }
    if (engine::Sprite* pulse = ball(260, 660, kTints[3])) {
        // The sequence ends at scale 1.0, where the sprite began, so the loop repeats without a
        // jump.
        pulse->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::ScaleTo::create(0.5f, 1.2f), engine::ScaleTo::create(0.5f, 1.0f)})));
        parent->addChild(pulse);
    }
}

// The batch: one draw call for 5 x 4 bubbles, each bobbing, every fourth one spinning.
engine::SpriteBatchNode* bubbleBatch() {
    // The existence check comes first, so the sheet is loaded only when the file is there.
    const bool sheet = engine::FileUtils::getInstance().isFileExist("packer/bubbles.plist") &&
                       engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("packer/bubbles.plist");
    // Null here, whether the sheet or just this frame is missing, selects the drawn ball for the
    // whole batch.
    engine::SpriteFrame* firstFrame = sheet ? engine::SpriteFrameCache::getInstance().spriteFrameByName("bubbles_0.png") : nullptr;
    // A batch draws from one texture, so it is taken from the first frame and the other frames are
    // expected on the same sheet.
    engine::SpriteBatchNode* batch = firstFrame ? engine::SpriteBatchNode::createWithTexture(firstFrame->getTexture())
                                                : engine::SpriteBatchNode::createWithTexture(samples::ballTexture(kBubble));
    if (!batch) return nullptr;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 5; ++column) {
            // Counts 0 to 19 row by row and drives the frame, tint, lift and spin below.
            const int index = row * 5 + column;
            engine::Sprite* bubble = nullptr;
            if (firstFrame) {
                // Nine frame names are used in turn, so index 9 starts over with bubbles_0.png.
                const std::string name = "bubbles_" + std::to_string(index % 9) + ".png";
                bubble = engine::Sprite::createWithSpriteFrameName(name);
            } else {
                // Taking the batch's own texture keeps the sprite and the batch on the same one.
                bubble = engine::Sprite::createWithTexture(batch->getTexture());
                if (bubble) bubble->setColor(kTints[index % 5]);
            }
            // A bubble that cannot be made leaves its place empty; the others keep their
            // positions.
            if (!bubble) continue;
            // Columns run from x = 100 to 540 and rows from y = 140 to 440, below the tinted balls
            // at 660 and 820.
            bubble->setPosition(100 + 110.f * column, 140 + 100.f * row);
            const float lift = 8 + 2.f * (index % 3);
            // The lift is 8, 10 or 12 units depending on the index. Both moves are relative and
            // cancel out, so a bubble does not drift however long it runs.
            bubble->runAction(engine::RepeatForever::create(engine::Sequence::create(
                {engine::MoveBy::create(0.5f, Point(0, lift)), engine::MoveBy::create(0.5f, Point(0, -lift))})));
            // Picks indices 0, 4, 8, 12 and 16. The spin runs alongside the bobbing, as one
            // changes rotation and the other position.
            if (index % 4 == 0) bubble->runAction(engine::RepeatForever::create(engine::RotateBy::create(2, 360)));
            batch->addChild(bubble);
        }
    }
    return batch;
}

engine::Scene* createSpritesScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::LayerColor* background = engine::LayerColor::create(engine::Color4B(20, 24, 48, 255));
    engine::Node* content = engine::Node::create();
    engine::SpriteBatchNode* batch = bubbleBatch();
    if (!scene || !background || !content || !batch) return nullptr;
    scene->addChild(background);
    // Laid out for 640 x 960, centred in taller visible areas.
    const float spare = engine::Director::getInstance()->getVisibleSize().height - 960;
    // A visible height of 1136 leaves 176 spare and lifts the content by 88. At 960 or less it
    // stays at 0 instead of moving down off the screen.
    content->setPosition(0, spare > 0 ? spare / 2 : 0);
    scene->addChild(content);
    addTintsAndBlends(content);
    addMovers(content);
    content->addChild(batch);
    return scene;
}

} // namespace

BUBBLE_SAMPLE("sprites", "sprites and a sprite batch with tints, rotation, additive blending and actions",
              createSpritesScene)
