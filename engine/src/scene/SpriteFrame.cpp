/*
 * Builds frames that pair a texture with a rectangle and the data for placing a trimmed or turned
 * picture; the shorter forms fill in defaults and pass on to the full one.
 */
#include "engine/SpriteFrame.h"

#include "engine/Node.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture) {
    if (!texture) return nullptr;
    const Size size(static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh()));
    return create(texture, Rect(Point(), size));
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    // With the original size equal to the rectangle and no offset, the picture fills the sprite's
    // whole content area.
    return create(texture, rect, false, Point(), rect.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                                 const Size& originalSize) {
    if (!texture) return nullptr;
    SpriteFrame* frame = new SpriteFrame();
    frame->texture_ = texture;
    frame->rect_ = rect;
    frame->rotated_ = rotated;
    frame->offset_ = offset;
    frame->originalSize_ = originalSize;
    return finishCreate(frame, true);
}

} // namespace engine
