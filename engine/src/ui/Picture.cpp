/*
 * Finds a widget's picture by name and shows it on a sprite. Both sources end up as a SpriteFrame,
 * so showPicture and its callers need not know whether the picture came from the frame cache or an
 * image file.
 */
#include "ui/Picture.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine::ui {

SpriteFrame* loadPicture(const std::string& name, TextureSource source) {
    if (name.empty()) return nullptr;
    if (source == TextureSource::Frame) {
        SpriteFrame* frame = SpriteFrameCache::getInstance().spriteFrameByName(name);
        if (!frame) log("ui: no sprite frame named %s", name.c_str());
        return frame;
    }
    Texture2D* texture = TextureCache::getInstance().addImage(name);
    if (!texture) {
        log("ui: cannot load picture %s", name.c_str());
        return nullptr;
    }
    return SpriteFrame::create(texture);
}

Size pictureSize(const SpriteFrame* frame) {
    if (!frame) return {};
    // Frame sizes are divided by the content scale factor: 200 pixels at a factor of 2 measure 100
    // units.
    const float scale = Director::getInstance()->getContentScaleFactor();
    const Size original = frame->getOriginalSize();
    return {original.width / scale, original.height / scale};
}

void showPicture(Sprite* sprite, SpriteFrame* frame, const Size& size, const Point& centre) {
    if (!frame) {
        sprite->setVisible(false);
        return;
    }
    if (!sprite->isFrameDisplayed(frame)) sprite->setDisplayFrame(frame);
    sprite->setVisible(true);
    sprite->setAnchorPoint(Point(0.5f, 0.5f));
    sprite->setPosition(centre);
    const Size own = sprite->getContentSize();
    // All four extents must be positive, which also rules out division by zero. A 100 x 30 sprite
    // over 300 x 60 gets scales 3 and 2; otherwise both scales return to 1.
    const bool stretch = size.width > 0 && size.height > 0 && own.width > 0 && own.height > 0;
    sprite->setScaleX(stretch ? size.width / own.width : 1);
    sprite->setScaleY(stretch ? size.height / own.height : 1);
}

} // namespace engine::ui
