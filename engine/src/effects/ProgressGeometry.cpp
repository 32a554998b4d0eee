/*
 * Computes which part of a unit square, with y pointing up, a progress value covers. The radial
 * form returns a triangle fan around a centre, swept from 12 o'clock; the bar form returns a
 * rectangle. Neither keeps state, and the caller maps the result onto real corners.
 */
#include "engine/ProgressGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kTurn = 6.28318530717958647692f;

// Angle of p around c, measured from straight up in the sweep direction, in [0, 2pi).
float sweepAngle(Point p, Point c, float direction) {
    // The arguments are swapped so that zero points up. Around (0.5, 0.5), the point (0, 0.5)
    // gives -pi/2 clockwise, which becomes 3pi/2.
    float a = std::atan2(direction * (p.x - c.x), p.y - c.y);
    return a < 0 ? a + kTurn : a;
}

// Where the ray from c at sweep angle `a` leaves the unit square.
Point edgePoint(Point c, float a, float direction) {
    Point d(direction * std::sin(a), std::cos(a));
    float t = 1e9f;
    // The nearest side hit wins; components close to zero are skipped because the ray runs
    // parallel to those sides.
    if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
    return Point(c.x + d.x * t, c.y + d.y * t);
}

} // namespace

std::vector<Point> radialProgressFan(float percent, bool reverse, Point centre) {
    std::vector<Point> fan;
    if (!(percent > 0)) return fan;
    centre = Point(std::clamp(centre.x, 0.f, 1.f), std::clamp(centre.y, 0.f, 1.f));
    float direction = reverse ? -1.f : 1.f;
    // corners in sweep order starting after 12 o'clock
    std::vector<Point> corners = reverse ? std::vector<Point>{{0, 1}, {0, 0}, {1, 0}, {1, 1}}
                                         : std::vector<Point>{{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    Point top(centre.x, 1);
    fan.push_back(centre);
    fan.push_back(top);
    if (percent >= 100) {
        for (Point c : corners)
            if (c != top) fan.push_back(c);
        fan.push_back(top);
        return fan;
    }
    // At 25 percent around (0.5, 0.5) the limit is pi/2: corner (1, 1) at pi/4 is included, and
    // the fan ends at (1, 0.5).
    float limit = percent / 100.f * kTurn;
    for (Point c : corners) {
        if (c == top) continue;
        float a = sweepAngle(c, centre, direction);
        if (a > 0 && a < limit) fan.push_back(c);
    }
    fan.push_back(edgePoint(centre, limit, direction));
    return fan;
}

Rect barProgressRect(float percent, Point midpoint, Point changeRate) {
    float alpha = std::clamp(percent, 0.f, 100.f) / 100.f;
    auto axis = [&](float mid, float rate, float& start, float& length) {
        // With alpha 0.25, rate 1 and mid 0.5, the length is 0.25 and the start 0.375. A rate of 0
        // keeps the full length.
        length = 1 - std::clamp(rate, 0.f, 1.f) * (1 - alpha);
        start = std::clamp(mid, 0.f, 1.f) * (1 - length);
    };
    float x, w, y, h;
    axis(midpoint.x, changeRate.x, x, w);
    axis(midpoint.y, changeRate.y, y, h);
    return Rect(x, y, w, h);
}

} // namespace engine
