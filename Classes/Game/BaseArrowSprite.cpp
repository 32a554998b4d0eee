/*
 * Looks the frame up before constructing anything, so an unknown name returns null with no sprite
 * made; tinting goes through the sprite's own colour.
 */
#include "Game/BaseArrowSprite.h"

#include "engine/SpriteFrameCache.h"

BaseArrowSprite* BaseArrowSprite::create(const std::string& frameName) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().spriteFrameByName(frameName);
    if (!frame) return nullptr;
    auto* arrow = new BaseArrowSprite();
    return engine::finishCreate(arrow, arrow->initWithSpriteFrame(frame));
}

void BaseArrowSprite::ChangeColor(engine::Color3B colour) { setColor(colour); }
