// Shapes of the radial and bar progress displays in the unit square.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ProgressGeometry.h"

using namespace engine;

namespace {

// A size mismatch returns from this helper before the loop can index past the end of the shorter
// list. The caller's loop still goes on, so one wrong case does not hide the rest; `what` names
// the case in the message.
void expectFan(const std::vector<Point>& got, const std::vector<Point>& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_TRUE(got[i].fuzzyEquals(want[i], 1e-4f)) << what << " point " << i << ": " << got[i].x << ","
                                                        << got[i].y;
}

TEST(RadialProgress, WedgeFromTwelveOClockClockwiseOrCounterClockwise) {
    const Point c(0.5f, 0.5f), top(0.5f, 1);
    // 10% of a turn is 36 degrees. From the centre the top edge is 0.5 away, so the ray meets it
    // 0.5 * tan 36 = 0.363 to the side: x = 0.863 clockwise and 0.137 in reverse.
    const float tan36 = std::tan(36.f * 3.14159265f / 180.f);
    struct Case { float percent; bool reverse; std::vector<Point> fan; const char* what; };
    // A fan lists the centre, the start point above it, each corner the sweep has passed, then the
    // point where it stops. At 75% that is three corners and (0, 0.5). A full turn repeats the
    // start point to close the ring.
    const std::vector<Case> cases = {
        {0, false, {}, "0%"},
        {-5, true, {}, "below 0%"},
        {10, false, {c, top, {0.5f + 0.5f * tan36, 1}}, "10%"},
        {25, false, {c, top, {1, 1}, {1, 0.5f}}, "25%"},
        {50, false, {c, top, {1, 1}, {1, 0}, {0.5f, 0}}, "50%"},
        {75, false, {c, top, {1, 1}, {1, 0}, {0, 0}, {0, 0.5f}}, "75%"},
        {100, false, {c, top, {1, 1}, {1, 0}, {0, 0}, {0, 1}, top}, "100%"},
        {250, false, {c, top, {1, 1}, {1, 0}, {0, 0}, {0, 1}, top}, "above 100%"},
        {10, true, {c, top, {0.5f - 0.5f * tan36, 1}}, "10% reverse"},
        {25, true, {c, top, {0, 1}, {0, 0.5f}}, "25% reverse"},
        {50, true, {c, top, {0, 1}, {0, 0}, {0.5f, 0}}, "50% reverse"},
        {100, true, {c, top, {0, 1}, {0, 0}, {1, 0}, {1, 1}, top}, "100% reverse"},
    };
    for (const Case& k : cases) expectFan(radialProgressFan(k.percent, k.reverse), k.fan, k.what);
}

// The sweep ends exactly on the corner (1, 0) here, and that point must appear once, not as both a
// corner and an end point.
TEST(RadialProgress, OffCentreWedgeStillStartsStraightAbove) {
    // centre at the bottom middle: a quarter turn reaches the right edge at the centre's height
    expectFan(radialProgressFan(25, false, Point(0.5f, 0)), {{0.5f, 0}, {0.5f, 1}, {1, 1}, {1, 0}}, "bottom centre");
}

TEST(BarProgress, GrowsFromTheMidpointAlongTheChangingAxis) {
    struct Case { float percent; Point mid, rate; Rect want; };
    // An axis with rate 0 keeps its full extent; one with rate 1 shrinks to the percentage. The
    // midpoint decides how the missing part is shared: 25% with midpoint x 1 starts at 1 * (1 -
    // 0.25) = 0.75.
    const Case cases[] = {
        {50, {0, 0.5f}, {1, 0}, Rect(0, 0, 0.5f, 1)},       // left to right
        {25, {1, 0.5f}, {1, 0}, Rect(0.75f, 0, 0.25f, 1)},  // right to left
        {40, {0.5f, 0}, {0, 1}, Rect(0, 0, 1, 0.4f)},       // bottom up
        {50, {0.5f, 0.5f}, {1, 1}, Rect(0.25f, 0.25f, 0.5f, 0.5f)},
        {0, {0, 0}, {1, 0}, Rect(0, 0, 0, 1)},
        {150, {0, 0}, {1, 0}, Rect(0, 0, 1, 1)},
    };
    for (const Case& k : cases) {
        Rect r = barProgressRect(k.percent, k.mid, k.rate);
        EXPECT_TRUE(r.origin.fuzzyEquals(k.want.origin, 1e-5f)) << k.percent;
        EXPECT_NEAR(r.size.width, k.want.size.width, 1e-5f) << k.percent;
        EXPECT_NEAR(r.size.height, k.want.size.height, 1e-5f) << k.percent;
    }
}

} // namespace
