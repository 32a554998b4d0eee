#pragma once
// Builders of frame animations: from numbered frames of the sprite-frame cache, or cut from
// one strip texture.
#include "engine/Animation.h"
#include "engine/Texture2D.h"

class SpriteHelper {
public:
    // The frames named `format` printed with 0 … count - 1 (one integer conversion, e.g.
    // "bomb%d.png"), `loops` times over, plus frame 0 once more at the end when `endOnFirst`;
    // each shown `delay` seconds. Names missing from the cache are left out; a format with any
    // other conversion gives no frames. Autoreleased.
    static engine::Animation* animationWithSingleFrames(const char* format, int count, float delay, int loops,
                                                        bool endOnFirst);
    // Frames of columns x rows equal cells cut row by row, left to right, from the top row
    // (`startRow`) down, played from `startFrame` to the last and then from the first; each
    // shown `delay` seconds. `capacity` is a size hint. Null for a null texture or no cells;
    // a start frame outside the frames counts from frame 0. Autoreleased.
    static engine::Animation* animationWithStripTexture(engine::Texture2D* texture, int capacity, float delay,
                                                        int columns, int rows, int startRow, int startFrame);
};
