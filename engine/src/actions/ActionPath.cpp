/*
 * Moves a node along curves: Bézier curves with two control points, and cardinal splines through a
 * list of points. Each start records what the path is relative to, and update computes the
 * position afresh from t, so errors do not build up over frames. The By forms add the curve to the
 * starting position. BezierTo converts its absolute points to offsets and reuses BezierBy, while
 * CardinalSplineTo sets curve points directly and leaves updatePosition as the place where
 * CardinalSplineBy adds its start.
 */
#include "engine/ActionPath.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float cubicBezier(float a, float b, float c, float d, float t) {
    const float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}

} // namespace

PointArray* PointArray::create() { return finishCreate(new PointArray(), true); }

PointArray* PointArray::create(std::vector<Point> points) {
    PointArray* array = new PointArray();
    array->points_ = std::move(points);
    return finishCreate(array, true);
}

// Indices outside the list give the nearest end point, which the splines use for the neighbours
// missing at both ends. An empty list gives a default Point.
Point PointArray::getControlPointAtIndex(long index) const {
    if (points_.empty()) return Point();
    const long last = static_cast<long>(points_.size()) - 1;
    return points_[static_cast<std::size_t>(std::clamp(index, 0L, last))];
}

PointArray* PointArray::clone() const { return create(points_); }

PointArray* PointArray::reverse() const { return create(std::vector<Point>(points_.rbegin(), points_.rend())); }

// --- Bézier

BezierBy* BezierBy::create(float duration, const BezierConfig& config) { return finishCreate(new BezierBy(duration, config), true); }

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target ? target->getPosition() : Point();
}

void BezierBy::update(float t) {
    if (!target_) return;
    // The end is set directly, without the rounding of the polynomial.
    if (t == 1) {
        target_->setPosition(start_ + config_.endPosition);
        return;
    }
    const Point c1 = config_.controlPoint1, c2 = config_.controlPoint2, end = config_.endPosition;
    target_->setPosition(start_ + Point(cubicBezier(0, c1.x, c2.x, end.x, t), cubicBezier(0, c1.y, c2.y, end.y, t)));
}

BezierBy* BezierBy::clone() const { return create(getDuration(), config_); }

BezierBy* BezierBy::reverse() const {
    // The same curve walked backwards, relative to its end.
    BezierConfig back;
    // The controls swap places and are measured from the old end. With controls (20, 50) and (80,
    // 50) and end (100, 0), the way back has (-20, 50), (-80, 50) and (-100, 0).
    back.controlPoint1 = config_.controlPoint2 - config_.endPosition;
    back.controlPoint2 = config_.controlPoint1 - config_.endPosition;
    back.endPosition = -config_.endPosition;
    return create(getDuration(), back);
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) { return finishCreate(new BezierTo(duration, config), true); }

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    // Needs start_ from the call above. absolute_ is left untouched, so a restart from another
    // position works out new offsets and still arrives at the same point.
    config_.controlPoint1 = absolute_.controlPoint1 - start_;
    config_.controlPoint2 = absolute_.controlPoint2 - start_;
    config_.endPosition = absolute_.endPosition - start_;
}

BezierTo* BezierTo::clone() const { return create(getDuration(), absolute_); }

// --- Cardinal splines

Point cardinalSplineAt(Point p0, Point p1, Point p2, Point p3, float tension, float t) {
    // The curve runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape its direction there.
    // Tension 0 gives a Catmull-Rom curve. Tension 1 makes s zero, so the outer points drop out
    // and the path is a straight line.
    const float t2 = t * t, t3 = t2 * t;
    const float s = (1 - tension) / 2;
    const float b1 = s * (-t3 + 2 * t2 - t);
    const float b2 = s * (-t3 + t2) + (2 * t3 - 3 * t2 + 1);
    const float b3 = s * (t3 - 2 * t2 + t) + (-2 * t3 + 3 * t2);
    const float b4 = s * (t3 - t2);
    return {p0.x * b1 + p1.x * b2 + p2.x * b3 + p3.x * b4, p0.y * b1 + p1.y * b2 + p2.y * b3 + p3.y * b4};
}

CardinalSplineTo::CardinalSplineTo(float duration, PointArray* points, float tension)
    : ActionInterval(duration), points_(points), tension_(tension) {}

CardinalSplineTo* CardinalSplineTo::create(float duration, PointArray* points, float tension) {
    // An empty list has no position to give, so creation fails with null.
    if (!points || points->count() == 0) return nullptr;
    // The action works on its own copy, so later changes to the caller's array do not reach it.
    return finishCreate(new CardinalSplineTo(duration, points->clone(), tension), true);
}

void CardinalSplineTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // A single point counts as one segment, which avoids dividing by zero and holds the node at
    // that point.
    const std::size_t segments = points_->count() > 1 ? points_->count() - 1 : 1;
    deltaT_ = 1.f / static_cast<float>(segments);
}

void CardinalSplineTo::update(float t) {
    if (!target_) return;
    long segment;
    float local;
    if (t >= 1) {
        segment = static_cast<long>(points_->count()) - 1;
        local = 1;
    } else {
        // Five points make four segments of 0.25 each: t = 0.6 lies in segment 2 with local = 0.4.
        // A negative t, which an easing can produce, is held at the first point.
        segment = static_cast<long>(std::floor(std::max(t, 0.f) / deltaT_));
        local = (std::max(t, 0.f) - deltaT_ * static_cast<float>(segment)) / deltaT_;
    }
    if (t >= 1) {
        updatePosition(points_->getControlPointAtIndex(segment));
        return;
    }
    // In the first segment index -1 becomes the first point, and in the last one the index past
    // the end becomes the last point.
    const Point p = cardinalSplineAt(points_->getControlPointAtIndex(segment - 1), points_->getControlPointAtIndex(segment),
                                     points_->getControlPointAtIndex(segment + 1),
                                     points_->getControlPointAtIndex(segment + 2), tension_, local);
    updatePosition(p);
}

void CardinalSplineTo::updatePosition(const Point& splinePoint) { target_->setPosition(splinePoint); }

CardinalSplineTo* CardinalSplineTo::clone() const { return create(getDuration(), points_.get(), tension_); }

CardinalSplineTo* CardinalSplineTo::reverse() const {
    return create(getDuration(), points_->reverse(), tension_);
}

CardinalSplineBy* CardinalSplineBy::create(float duration, PointArray* points, float tension) {
    if (!points || points->count() == 0) return nullptr;
    return finishCreate(new CardinalSplineBy(duration, points->clone(), tension), true);
}

void CardinalSplineBy::startWithTarget(Node* target) {
    CardinalSplineTo::startWithTarget(target);
    start_ = target ? target->getPosition() : Point();
}

// The points are offsets here, so a first point other than (0, 0) makes the node jump when the
// action begins.
void CardinalSplineBy::updatePosition(const Point& splinePoint) { target_->setPosition(start_ + splinePoint); }

CardinalSplineBy* CardinalSplineBy::clone() const { return create(getDuration(), points_.get(), tension_); }

CardinalSplineBy* CardinalSplineBy::reverse() const {
    // Walk the same offsets backwards, ending where the forward walk started.
    std::vector<Point> back(points_->points().rbegin(), points_->points().rend());
    // Copied by value, because the loop changes the first element, from which this comes. The list
    // cannot be empty, as create refuses that.
    const Point last = back.front();
    // Offsets (0, 0), (10, 0), (10, 20) become (0, 0), (0, -20), (-10, -20).
    for (Point& p : back) p = p - last;
    return create(getDuration(), PointArray::create(std::move(back)), tension_);
}

} // namespace engine
