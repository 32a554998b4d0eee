#pragma once
// One finger on the screen, in design coordinates (origin bottom-left of the design area).
#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Touch : public Ref {
public:
    static Touch* create(int id, const Point& designLocation);

    int getID() const { return id_; }
    Point getLocation() const { return location_; }
    Point getPreviousLocation() const { return previous_; }
    Point getStartLocation() const { return start_; }
    Point getDelta() const { return location_ - previous_; }
    // Moves the touch: the current location becomes the previous one.
    void moveTo(const Point& designLocation);

protected:
    Touch() = default;

private:
    int id_ = 0;
    Point location_, previous_, start_;
};

} // namespace engine
