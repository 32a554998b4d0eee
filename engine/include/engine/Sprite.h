#pragma once
// A textured quad showing a sprite frame, tinted by its colour and faded by its opacity.
#include <string>

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/RenderDevice.h"
#include "engine/SpriteFrame.h"

namespace engine {

class Sprite : public Node {
public:
    static Sprite* create();                                   // no texture: draws nothing
    static Sprite* create(const std::string& fileName);        // whole picture; null when missing
    static Sprite* create(const std::string& fileName, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);  // null for a null frame
    // A frame from the sprite-frame cache; null when the name is unknown.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    bool init() override;
    bool initWithSpriteFrame(SpriteFrame* frame);

    // Shows another frame; the content size becomes the frame's original size. Null is ignored.
    void setDisplayFrame(SpriteFrame* frame);
    void setSpriteFrame(SpriteFrame* frame) { setDisplayFrame(frame); }
    // True when `frame` is the frame shown now.
    bool isFrameDisplayed(const SpriteFrame* frame) const { return frame_.get() == frame; }
    SpriteFrame* displayFrame() const { return frame_.get(); }
    Texture2D* getTexture() const;
    // Shows part of the texture (pixels, origin at the picture's top-left).
    void setTextureRect(const Rect& rect);

    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    void setBlendMode(BlendMode blend) { blend_ = blend; }
    BlendMode getBlendMode() const { return blend_; }

    // The four corners (bottom-left, bottom-right, top-right, top-left) in the sprite's own
    // space with texture coordinates; colour = tint, alpha = drawnOpacity (0..1, the sprite's own
    // opacity times its ancestors').
    void quadVertices(Vertex out[4], float drawnOpacity) const;
    void draw(RenderContext& context) override;

protected:
    Sprite() = default;

private:
    // Corners and texture coordinates of the quad, kept until the frame, a flip or the content
    // scale changes (frames never change once made).
    struct QuadGeometry {
        const SpriteFrame* frame = nullptr;
        bool flipX = false, flipY = false;
        float scale = 0;
        Point corners[4];
        Point uv[4];
    };
    const QuadGeometry& quadGeometry() const;

    RefPtr<SpriteFrame> frame_;
    bool flipX_ = false, flipY_ = false;
    BlendMode blend_ = BlendMode::Normal;
    mutable QuadGeometry quad_;
};

} // namespace engine
