/*
 * Builds a coin by loading the strip picture, making an animation from it and looping that on the
 * sprite.
 */
#include "Common/Effect/CoinSprite.h"

#include "Common/CommonFunction.h"
#include "Common/Effect/SpriteHelper.h"
#include "engine/Animation.h"
#include "engine/TextureCache.h"

CoinSprite* CoinSprite::create() {
    auto* coin = new CoinSprite();
    if (!coin->init()) return engine::finishCreate(coin, false);
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(kStripPicture);
    // The upper bound is excluded: a draw of 10.9 truncates to 10, and 11 never comes up.
    const int startFrame = CommonFunction::random(1, 11);
    engine::Animation* spin =
        SpriteHelper::animationWithStripTexture(texture, kFrames, kFrameDelay, kFrames, 1, 0, startFrame);
    if (spin) {
        // Shows the start frame at once, not only from the first animation step.
        coin->setDisplayFrame(spin->getFrames().front().get());
        // One turn of 12 frames at 0.033 s lasts about 0.4 s; RepeatForever then starts the next.
        coin->runAction(engine::RepeatForever::create(engine::Animate::create(spin)));
    }
    return engine::finishCreate(coin, true);
}
