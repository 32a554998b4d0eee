#pragma once
// A reference-counted list of points (spline control points, sampled curves).
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class PointArray : public Ref {
public:
    static PointArray* create();
    static PointArray* create(std::vector<Point> points);

    void addControlPoint(const Point& point) { points_.push_back(point); }
    // Clamped to the first / last point; a zero point when empty.
    Point getControlPointAtIndex(long index) const;
    std::size_t count() const { return points_.size(); }
    const std::vector<Point>& points() const { return points_; }
    PointArray* clone() const;
    PointArray* reverse() const;

protected:
    PointArray() = default;

private:
    std::vector<Point> points_;
};

} // namespace engine
