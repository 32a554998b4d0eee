/*
 * Shows a score as digits that rise, sway and fade until the sprite takes itself out of the tree.
 * setThisScore must come first: it builds the label and records the x that update sways around.
 * After that each update call moves and fades the sprite, until canbeRemove turns later calls into
 * no-ops.
 */
#include "Common/Effect/ScoreSprite.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Board/BoardGeometry.h"
#include "engine/ActionInterval.h"

namespace {

constexpr int kCellWidth = 40;
constexpr int kCellHeight = 44;
constexpr int kFirstCharacter = '.';

// Pops from a tenth of the size to `peak`, then settles at `rest`, 0.1 s each.
engine::FiniteTimeAction* popTo(float peak, float rest) {
    return engine::Sequence::create({engine::ScaleTo::create(0.1f, peak), engine::ScaleTo::create(0.1f, rest)});
}

} // namespace

ScoreSprite* ScoreSprite::create() {
    auto* sprite = new ScoreSprite();
    return engine::finishCreate(sprite, sprite->init());
}

void ScoreSprite::setThisScore(int value, engine::Point position) {
    setPosition(position);
    setCascadeOpacityEnabled(false);
    score = value;
    canbeRemove = false;
    if (scoreLabel) {
        scoreLabel->removeFromParentAndCleanup(true);
        scoreLabel = nullptr;
    }
    const char* map = score > 100 ? "combo_score2.png" : "combo_score.png";
    engine::LabelAtlas* label = engine::LabelAtlas::create(std::to_string(score), map, kCellWidth, kCellHeight,
                                                           kFirstCharacter);
    if (label) {
        label->setAnchorPoint(engine::Point(0.5f, 0.5f));
        // Tested from the largest down, so the first match decides: 999 pops to 0.8 and settles at
        // 0.6, while 250 gets a fixed 0.55.
        if (score >= 1000) {
            label->setScale(0.1f);
            label->runAction(popTo(0.9f, 0.7f));
        } else if (score >= 500) {
            label->setScale(0.1f);
            label->runAction(popTo(0.8f, 0.6f));
        } else if (score >= 200) {
            label->setScale(0.55f);
        } else {
            label->setScale(0.5f);
        }
        addChild(label);
        scoreLabel = label;
    }
    startX = position.x;
}

void ScoreSprite::update(float dt) {
    if (canbeRemove) return;
    engine::RefPtr<ScoreSprite> keepAlive(this); // removing itself may drop the last owner
    // Added here and again below, so the timer runs at twice the rate of dt.
    fadeTimer += dt;
    if (fadeTimer > kFadeInterval) {
        setPositionY(getPositionY() + 1);
        // Clamped at 0 before the cast, as a negative would wrap to a high opacity. From 255, the
        // 14th step gives 45 and removes the sprite.
        const auto opacity = static_cast<uint8_t>(std::max(0, getOpacity() - kFadeStep));
        setOpacity(opacity);
        if (scoreLabel) scoreLabel->setOpacity(opacity);
        if (opacity <= kRemoveOpacity) {
            removeFromParentAndCleanup(true);
            canbeRemove = true;
        }
        fadeTimer = 0;
    } else {
        setPositionY(getPositionY() + 2);
    }
    fadeTimer += dt;
    wobblePhase += 0.1f;
    // The phase grows 0.1 per call, so one full sway of 5 points either way takes 20 calls.
    setPositionX(startX + 5 * std::sin(wobblePhase * board::kPiF));
}
