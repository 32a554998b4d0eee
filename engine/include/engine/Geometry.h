/*
 * Small value types for points, sizes, rectangles, colours and 2D affine transforms, with the
 * arithmetic on them. Operations return new values, apart from the compound assignments on points,
 * and nothing here allocates or shares state. Rectangles are built from a point and a size, and
 * transforms map points directly and rectangles through their four corners. Transforms compose
 * right to left, so the order of operands matters. Equality is exact on the float fields, so
 * computed points are better compared with a tolerance.
 */
#pragma once
// Plain geometry and colour types in design units. Angles in degrees are clockwise where the
// scene graph uses them (rotation); the math helpers here use radians, counter-clockwise.
#include <cmath>
#include <cstdint>

namespace engine {

struct Point {
    float x = 0, y = 0;
    constexpr Point() = default;
    constexpr Point(float x_, float y_) : x(x_), y(y_) {}
    constexpr Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    constexpr Point operator-() const { return {-x, -y}; }
    constexpr Point operator*(float s) const { return {x * s, y * s}; }
    constexpr Point operator/(float s) const { return {x / s, y / s}; }
    Point& operator+=(Point o) { x += o.x; y += o.y; return *this; }
    Point& operator-=(Point o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(Point o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(Point o) const { return !(*this == o); }
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Point o) const { return (*this - o).length(); }
    float dot(Point o) const { return x * o.x + y * o.y; }
    // Positive when `o` lies counter-clockwise from this vector with y up: (1, 0) cross (0, 1) is
    // 1, and swapping the two gives -1.
    float cross(Point o) const { return x * o.y - y * o.x; }
    // A zero vector has no direction and comes back as (0, 0), which avoids dividing by zero;
    // callers cannot count on length 1.
    Point normalized() const { float l = length(); return l > 0 ? Point(x / l, y / l) : Point(); }
    // Angle of the vector from the +x axis, radians, counter-clockwise.
    float angle() const { return std::atan2(y, x); }
    static Point forAngle(float radians) { return {std::cos(radians), std::sin(radians)}; }
    // The tolerance applies to each axis separately, not to the distance: with variance 1, (0, 0)
    // and (1, 1) match although they are about 1.41 apart.
    bool fuzzyEquals(Point o, float variance) const {
        return std::fabs(x - o.x) <= variance && std::fabs(y - o.y) <= variance;
    }
};
using Vec2 = Point;

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(Size o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(Size o) const { return !(*this == o); }
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
};

// Width and height are stored as given. A negative one puts the maximum edge below the minimum,
// and then no point is contained.
struct Rect {
    Point origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Point o, Size s) : origin(o), size(s) {}
    float getMinX() const { return origin.x; }
    float getMaxX() const { return origin.x + size.width; }
    float getMidX() const { return origin.x + size.width / 2; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidY() const { return origin.y + size.height / 2; }
    // Inclusive of the edges, as touch hit-tests expect.
    bool containsPoint(Point p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Tests for a gap on either axis and negates it. Touching edges leave no gap, so x ranges 0 to
    // 10 and 10 to 20 intersect.
    bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() ||
                 getMaxY() < r.getMinY() || r.getMaxY() < getMinY());
    }
    constexpr bool operator==(const Rect& r) const { return origin == r.origin && size == r.size; }
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr bool operator==(Color3B o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(Color3B o) const { return !(*this == o); }
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(Color4B o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Maps bytes 0 to 255 onto 0 to 1, so 51 becomes 0.2. Being explicit, it keeps a byte colour
    // from turning into a float one unnoticed.
    constexpr explicit Color4F(Color4B c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
    constexpr bool operator==(Color4F o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static constexpr AffineTransform identity() { return {}; }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this applied after `first`: result(p) = this(first(p)).
    AffineTransform concat(const AffineTransform& first) const {
        AffineTransform r;
        r.a = a * first.a + c * first.b;
        r.b = b * first.a + d * first.b;
        r.c = a * first.c + c * first.d;
        r.d = b * first.c + d * first.d;
        // The first translation passes through this transform's linear part before its own is
        // added: scale by 2 after a move of 3 gives tx 6, the reverse order gives 3.
        r.tx = a * first.tx + c * first.ty + tx;
        r.ty = b * first.tx + d * first.ty + ty;
        return r;
    }
    AffineTransform inverted() const {
        float det = a * d - b * c;
        // A transform that flattens the plane, such as scale 0 on one axis, has no inverse; the
        // caller gets identity with no other signal.
        if (det == 0) return identity();
        AffineTransform r;
        r.a = d / det;
        r.b = -b / det;
        r.c = -c / det;
        r.d = a / det;
        // The inverse translation is the negated original taken through the inverted linear part.
        // For scale 2 and tx 6, det is 4 and this gives -12 / 4 = -3, so 5 maps to 16 and back to
        // 5.
        r.tx = (c * ty - d * tx) / det;
        r.ty = (b * tx - a * ty) / det;
        return r;
    }
    Rect applyToRect(const Rect& r) const;
};

// Gives the axis-aligned box around the transformed corners. A quarter turn takes a 4 by 2
// rectangle at the origin to origin (-2, 0), size 2 by 4; at other angles the box is larger than
// the turned shape, so applying the inverse does not restore the rectangle.
inline Rect AffineTransform::applyToRect(const Rect& r) const {
    Point p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                  apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    // Starting from a real corner rather than 0 keeps the box from stretching to the origin.
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Point& q : p) {
        minX = std::fmin(minX, q.x); maxX = std::fmax(maxX, q.x);
        minY = std::fmin(minY, q.y); maxY = std::fmax(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Only the unit changes, not the direction: a clockwise angle must also be negated before use with
// the counter-clockwise helpers.
constexpr float degreesToRadians(float deg) { return deg * 3.14159265358979323846f / 180.f; }
constexpr float radiansToDegrees(float rad) { return rad * 180.f / 3.14159265358979323846f; }

} // namespace engine
