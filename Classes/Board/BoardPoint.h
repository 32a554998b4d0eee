#pragma once
// A point in design units (origin bottom left), the board's own so that the board library needs
// nothing of the engine. Its arithmetic is float arithmetic written as the screen's point does
// it, so a position worked out here is the position the screen shows.
#include <cmath>

namespace board {

struct Point {
    float x = 0, y = 0;
    constexpr Point() = default;
    constexpr Point(float x_, float y_) : x(x_), y(y_) {}
    constexpr Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    constexpr bool operator==(Point o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(Point o) const { return !(*this == o); }
    float distance(Point o) const {
        const Point d = *this - o;
        return std::sqrt(d.x * d.x + d.y * d.y);
    }
};

} // namespace board
