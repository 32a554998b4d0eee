/*
 * Checks affine transforms and rectangle tests against values worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/Geometry.h"

using engine::AffineTransform;
using engine::Point;

TEST(Geometry, TransformsComposeAndInvert) {
    // Scale by 2, then rotate a quarter turn counter-clockwise, then move by (10, 20).
    AffineTransform scale{2, 0, 0, 2, 0, 0};
    AffineTransform rotate{0, 1, -1, 0, 0, 0};
    AffineTransform move{1, 0, 0, 1, 10, 20};
    // concat() applies its argument first, so the innermost transform acts first: (1, 0) scales to
    // (2, 0), turns to (0, 2) and moves to (10, 22).
    AffineTransform all = move.concat(rotate.concat(scale));
    Point p = all.apply({1, 0});
    EXPECT_FLOAT_EQ(p.x, 10);
    EXPECT_FLOAT_EQ(p.y, 22);
    Point back = all.inverted().apply(p);
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 0, 1e-5);
    AffineTransform flat{0, 0, 0, 0, 5, 5};
    EXPECT_EQ(flat.inverted().apply({3, 4}), Point(3, 4)) << "a singular transform inverts to identity";

    // The turn maps (x, y) to (-y, x), so the corner (4, 2) lands on (-2, 4) and the box spans x
    // from -2 to 0.
    engine::Rect box = rotate.applyToRect({0, 0, 4, 2});
    EXPECT_EQ(box, engine::Rect(-2, 0, 2, 4));
}

TEST(Geometry, RectEdgesCountAsInside) {
    engine::Rect r(10, 20, 30, 40);
    EXPECT_TRUE(r.containsPoint({10, 20}));
    EXPECT_TRUE(r.containsPoint({40, 60}));
    EXPECT_FALSE(r.containsPoint({40.01f, 60}));
    // The rectangles share just the corner (40, 60), which is enough.
    EXPECT_TRUE(r.intersectsRect({40, 60, 5, 5}));
    EXPECT_FALSE(r.intersectsRect({41, 60, 5, 5}));
    EXPECT_FLOAT_EQ(r.getMidX(), 25);
    EXPECT_FLOAT_EQ(Point(3, 4).length(), 5);
    EXPECT_EQ(Point(0, 0).normalized(), Point());
}
