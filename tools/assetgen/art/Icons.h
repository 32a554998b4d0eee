#pragma once
// Small pictograms drawn inside buttons and prize pictures, centred on (cx, cy) within `size`.
#include <cairo.h>

namespace assetgen {

enum class Icon {
    Pause, Play, ArrowUp, ArrowDown, Wildcard, AimLine, Bomb, Invincible, Close, Gear, StarRate,
    Mail, Help, Retry, Menu, Next, Lock, Trophy, Share, Cart, Music, Sound, Wheel, Tick, Back
};

void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double size);
// A gold coin with a rim and a star, diameter `size`.
void drawCoin(cairo_t* cr, double cx, double cy, double size);

} // namespace assetgen
