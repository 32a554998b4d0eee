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

// The shots-until-the-ceiling counter over the board's lower left: its badge (74 x 74) at
// (screen middle + kCounterOffsetX, kCounterY), the ceiling icon (64 x 40) kCeilingIconRise above
// it. Pop-ups keep clear of the two.
constexpr float kCounterOffsetX = -227;
constexpr float kCounterY = 270;
constexpr float kCeilingIconRise = 54;
inline engine::Point counterCentre(float width) { return engine::Point(width / 2 + kCounterOffsetX, (233 + 344) / 2.0f); }
inline engine::Size counterSize() { return engine::Size(74, 344 - 233); }

// True when boxes of `a` and `b` centred at `p` and `q` overlap.
inline bool overlap(engine::Point p, engine::Size a, engine::Point q, engine::Size b) {
    return std::fabs(p.x - q.x) < (a.width + b.width) / 2 && std::fabs(p.y - q.y) < (a.height + b.height) / 2;
}

// `at` moved just far enough that a pop-up of `size` centred there, rising by `rise`, stays
// inside the area of a `width` x `height` screen, beside the counter rather than under it.
inline engine::Point placeInside(engine::Point at, engine::Size size, float rise, float width, float height) {
    const float left = size.width / 2 + kMargin, right = std::max(left, width - size.width / 2 - kMargin);
    const float bottom = kConsoleTop + size.height / 2;
    const float top = std::max(bottom, height - kTopBarHeight - kMargin - size.height / 2 - rise);
    engine::Point placed(std::clamp(at.x, left, right), std::clamp(at.y, bottom, top));
    const engine::Point counter = counterCentre(width);
    const engine::Size risen(size.width, size.height + 2 * rise); // the box it sweeps as it rises
    if (overlap(placed + engine::Point(0, rise), risen, counter, counterSize()))
        placed.x = std::min(right, std::max(placed.x, counter.x + counterSize().width / 2 + size.width / 2 + kMargin));
    return placed;
}

} // namespace popups
