#pragma once
// Moves along curves: cubic Bézier curves and cardinal splines.
#include "engine/ActionInterval.h"
#include "engine/PointArray.h"

namespace engine {

struct BezierConfig {
    Point endPosition;
    Point controlPoint1;
    Point controlPoint2;
};

// A cubic Bézier from the start position; points relative to it.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierBy* clone() const override;
    BezierBy* reverse() const override;

protected:
    BezierBy(float duration, const BezierConfig& config) : ActionInterval(duration), config_(config) {}
    BezierConfig config_; // relative to start_
    Point start_;
};

// A cubic Bézier to absolute points.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    BezierTo* clone() const override;
    BezierTo* reverse() const override { return nullptr; }

private:
    BezierTo(float duration, const BezierConfig& config) : BezierBy(duration, config), absolute_(config) {}
    BezierConfig absolute_;
};

// Through absolute control points along a cardinal spline; tension 0 is Catmull-Rom, 1 gives
// straight segments between the points.
class CardinalSplineTo : public ActionInterval {
public:
    // Null when there are no points.
    static CardinalSplineTo* create(float duration, PointArray* points, float tension);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    CardinalSplineTo* clone() const override;
    CardinalSplineTo* reverse() const override;

protected:
    CardinalSplineTo(float duration, PointArray* points, float tension);
    // Where the target goes for a point on the spline.
    virtual void updatePosition(const Point& splinePoint);
    RefPtr<PointArray> points_;
    float tension_;
    float deltaT_ = 0;
};

// The same, with the points relative to the target's position when it starts.
class CardinalSplineBy : public CardinalSplineTo {
public:
    static CardinalSplineBy* create(float duration, PointArray* points, float tension);
    void startWithTarget(Node* target) override;
    CardinalSplineBy* clone() const override;
    CardinalSplineBy* reverse() const override;

protected:
    void updatePosition(const Point& splinePoint) override;

private:
    using CardinalSplineTo::CardinalSplineTo;
    Point start_;
};

// The point at t (0..1) of the cardinal spline through p0..p3 between p1 and p2.
Point cardinalSplineAt(Point p0, Point p1, Point p2, Point p3, float tension, float t);

} // namespace engine
