#pragma once
// A rectangle of a texture that a sprite shows: the rect in texture pixels (origin top-left of
// the picture), whether it is stored rotated 90 degrees clockwise in the sheet, the offset of
// its trimmed centre from the original's centre and the untrimmed original size (pixels).
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "engine/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // The whole texture.
    static SpriteFrame* create(Texture2D* texture);
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                               const Size& originalSize);

    Texture2D* getTexture() const { return texture_.get(); }
    // Rect in texture pixels as stored in the sheet (width/height are of the unrotated picture).
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Point& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

protected:
    SpriteFrame() = default;

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Point offset_;
    Size originalSize_;
};

} // namespace engine
