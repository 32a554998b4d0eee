#pragma once
// Where the game screen's pop-ups (floating score numbers, the combo banner, praise words) may
// stand: inside the board's visible part, above the launcher's console and below the top bar,
// with room for the way each one rises before it fades.
#include <algorithm>
#include <cmath>

#include "engine/Geometry.h"

namespace popups {

constexpr float kTopBarHeight = 72;  // the score bar over the board
constexpr float kConsoleTop = 230;   // the launcher's console under the board
constexpr float kMargin = 8;

// `at` moved just far enough that a pop-up of `size` centred there, rising by `rise`, stays
// inside the area of a `width` x `height` screen.
inline engine::Point placeInside(engine::Point at, engine::Size size, float rise, float width, float height) {
    const float left = size.width / 2 + kMargin, right = std::max(left, width - size.width / 2 - kMargin);
    const float bottom = kConsoleTop + size.height / 2;
    const float top = std::max(bottom, height - kTopBarHeight - kMargin - size.height / 2 - rise);
    return engine::Point(std::clamp(at.x, left, right), std::clamp(at.y, bottom, top));
}

// True when boxes of `a` and `b` centred at `p` and `q` overlap.
inline bool overlap(engine::Point p, engine::Size a, engine::Point q, engine::Size b) {
    return std::fabs(p.x - q.x) < (a.width + b.width) / 2 && std::fabs(p.y - q.y) < (a.height + b.height) / 2;
}

} // namespace popups
