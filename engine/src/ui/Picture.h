#pragma once
// Pictures of widgets: frames from the sprite-frame cache or image files, shown by an internal
// sprite stretched to a size.
#include <string>

#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// The picture as a frame; null (with one log line) when it cannot be found. An empty name
// is no picture and logs nothing.
SpriteFrame* loadPicture(const std::string& name, TextureSource source);

// Size of a frame in design units (its untrimmed original size).
Size pictureSize(const SpriteFrame* frame);

// Shows `frame` on `sprite`, scaled so that it covers `size` (its own size when `size` is
// zero), centred at `centre`. A null frame hides the sprite.
void showPicture(Sprite* sprite, SpriteFrame* frame, const Size& size, const Point& centre);

} // namespace engine::ui
