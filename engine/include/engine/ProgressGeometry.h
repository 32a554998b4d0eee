#pragma once
// The visible part of a progress display as polygons in the unit square of its picture
// (0,0 bottom left, 1,1 top right), free of any node so the shapes can be checked directly.
#include <vector>

#include "engine/Geometry.h"

namespace engine {

// Radial: a pie wedge around `centre` starting at 12 o'clock and sweeping clockwise over
// percent/100 of a turn (counter-clockwise when `reverse`), clipped to the unit square.
// Returns a triangle fan: the centre first, then the boundary points in sweep order.
// Empty for percent <= 0; the whole square for percent >= 100.
std::vector<Point> radialProgressFan(float percent, bool reverse, Point centre = Point(0.5f, 0.5f));

// Bar: the rectangle that grows from `midpoint` as percent goes 0 -> 100 along the axes whose
// change rate is 1 (an axis with rate 0 always shows in full).
Rect barProgressRect(float percent, Point midpoint, Point changeRate);

} // namespace engine
