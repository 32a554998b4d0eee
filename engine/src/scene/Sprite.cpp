/*
 * Draws one frame of a texture as a tinted quad. The create functions all lead to a SpriteFrame,
 * and setDisplayFrame stores it and sizes the node from it. Drawing asks quadVertices for four
 * vertices, which takes corners and texture coordinates from quadGeometry and adds the colour. The
 * geometry is kept between draws and rebuilt only when the frame, a flip or the content scale
 * changes.
 */
#include "engine/Sprite.h"

#include <algorithm>
#include <utility>

#include "engine/Director.h"
#include "engine/RenderContext.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {

Sprite* Sprite::create() {
    Sprite* sprite = new Sprite();
    return finishCreate(sprite, sprite->init());
}

Sprite* Sprite::create(const std::string& fileName) {
    return createWithTexture(TextureCache::getInstance().addImage(fileName));
}

Sprite* Sprite::create(const std::string& fileName, const Rect& rect) {
    return createWithTexture(TextureCache::getInstance().addImage(fileName), rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) { return createWithSpriteFrame(SpriteFrame::create(texture)); }

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithSpriteFrame(SpriteFrame::create(texture, rect));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    // A texture that failed to load gives a null frame, so the create functions that start from a
    // file or texture end here with null.
    if (!frame) return nullptr;
    Sprite* sprite = new Sprite();
    return finishCreate(sprite, sprite->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance().spriteFrameByName(frameName));
}

bool Sprite::init() {
    setAnchorPoint(Point(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !init()) return false;
    setDisplayFrame(frame);
    return true;
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame_ = frame;
    quad_.frame = nullptr; // the kept quad is by frame address, which a later frame may reuse
    const float scale = Director::getInstance()->getContentScaleFactor();
    // The node takes the untrimmed size, so trimming a picture does not change layout. An original
    // 200 pixels wide at content scale 2 gives a width of 100.
    const Size original = frame->getOriginalSize();
    setContentSize(Size(original.width / scale, original.height / scale));
}

Texture2D* Sprite::getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }

void Sprite::setTextureRect(const Rect& rect) {
    // The new frame is upright and untrimmed, whatever the old one was. Without a current texture
    // the call does nothing.
    if (Texture2D* texture = getTexture()) setDisplayFrame(SpriteFrame::create(texture, rect));
}

// Needs a frame; draw and SpriteBatchNode check for one before they get here. The returned
// reference is to the kept quad, which the next rebuild overwrites.
const Sprite::QuadGeometry& Sprite::quadGeometry() const {
    const float scale = Director::getInstance()->getContentScaleFactor();
    if (quad_.frame == frame_.get() && quad_.flipX == flipX_ && quad_.flipY == flipY_ && quad_.scale == scale)
        return quad_;
    quad_.frame = frame_.get();
    quad_.flipX = flipX_;
    quad_.flipY = flipY_;
    quad_.scale = scale;
    const Rect rect = frame_->getRect();
    const Size original = frame_->getOriginalSize();
    const Point offset = frame_->getOffset();
    // The trimmed picture sits centred in the original size, moved by the frame's offset.
    const float x0 = ((original.width - rect.size.width) / 2 + offset.x) / scale;
    // With an original of 100 by 80, a picture of 60 by 40, offset (5, 0) and scale 1, x runs from
    // 25 to 85 and y from 20 to 60.
    const float y0 = ((original.height - rect.size.height) / 2 + offset.y) / scale;
    const float x1 = x0 + rect.size.width / scale;
    const float y1 = y0 + rect.size.height / scale;

    const Texture2D* texture = frame_->getTexture();
    const float w = static_cast<float>(texture->getPixelsWide());
    const float h = static_cast<float>(texture->getPixelsHigh());
    // Corners in the texture: left/right, top/bottom of the stored rectangle.
    const float storedW = frame_->isRotated() ? rect.size.height : rect.size.width;
    // The rectangle's size is that of the upright picture, so a turned one covers height by width
    // in the texture.
    const float storedH = frame_->isRotated() ? rect.size.width : rect.size.height;
    const float uL = rect.origin.x / w, uR = (rect.origin.x + storedW) / w;
    // Texture rows count from the top while node y grows upwards, so the bottom corners take the
    // larger v.
    const float vT = rect.origin.y / h, vB = (rect.origin.y + storedH) / h;
    // Texture coordinates of the picture's bottom-left, bottom-right, top-right, top-left.
    Point* uv = quad_.uv;
    uv[0] = {uL, vB};
    uv[1] = {uR, vB};
    uv[2] = {uR, vT};
    uv[3] = {uL, vT};
    if (frame_->isRotated()) {
        // Stored turned a quarter clockwise: the picture's top-left is the stored top-right.
        uv[0] = {uL, vT};
        uv[1] = {uL, vB};
        uv[2] = {uR, vB};
        uv[3] = {uR, vT};
    }
    // Flips swap coordinates between corners after the turned case is settled, so they mirror the
    // picture as seen, however it is stored.
    if (flipX_) {
        std::swap(uv[0], uv[1]);
        std::swap(uv[2], uv[3]);
    }
    if (flipY_) {
        std::swap(uv[0], uv[3]);
        std::swap(uv[1], uv[2]);
    }
    quad_.corners[0] = {x0, y0};
    quad_.corners[1] = {x1, y0};
    quad_.corners[2] = {x1, y1};
    quad_.corners[3] = {x0, y1};
    return quad_;
}

// The sprite's own opacity is not applied here, so drawnOpacity must already include it, as
// SpriteBatchNode's does.
void Sprite::quadVertices(Vertex out[4], float drawnOpacity) const {
    const QuadGeometry& quad = quadGeometry();
    const Color3B tint = getColor();
    const float alpha = std::clamp(drawnOpacity, 0.f, 1.f) * 255.f;
    // Adding a half rounds to nearest: opacity 0.5 gives 127.5 and is stored as 128.
    const Color4B color(tint.r, tint.g, tint.b, static_cast<uint8_t>(alpha + 0.5f));
    for (int i = 0; i < 4; ++i) out[i] = Vertex{quad.corners[i], quad.uv[i].x, quad.uv[i].y, color};
}

void Sprite::draw(RenderContext& context) {
    if (!frame_) return;
    Vertex quad[4];
    quadVertices(quad, context.opacity());
    context.drawQuad(frame_->getTexture()->handle(), quad, blend_);
}

} // namespace engine
