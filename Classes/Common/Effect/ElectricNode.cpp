/*
 * Moves a point out from its rest position in a straight line, one equal step per update. Reset
 * picks the direction and plans the number of steps; update uses them up, then calls Reset, which
 * snaps the point back and plans the next run.
 */
#include "Common/Effect/ElectricNode.h"

#include <cmath>
#include <cstdlib>

#include "Board/BoardGeometry.h"

namespace {
constexpr float kStepLength = 10; // points per step at speed 1
} // namespace

ElectricNode* ElectricNode::create(engine::Point fiducialPoint, float radius, float speed) {
    auto* node = new ElectricNode(fiducialPoint, radius, speed);
    node->autorelease();
    return node;
}

ElectricNode::ElectricNode(engine::Point fiducialPoint_, float radius_, float speed_)
    : speed(speed_), fiducialPoint(fiducialPoint_), radius(radius_) {
    Reset();
}

void ElectricNode::Reset() {
    position = fiducialPoint;
    (void)lrand48();
    const float radians = static_cast<float>(lrand48() % 360) * board::kPiF / 180;
    velocity = engine::Point(kStepLength * std::cos(radians), kStepLength * std::sin(radians)) * speed;
    stepIndex = 0;
    const float stepLength = velocity.length();
    // A still node (speed 0) takes no steps rather than dividing by a zero step.
    const float steps = stepLength > 0 ? radius / stepLength : 0;
    // The cast drops the fraction: radius 55 at speed 1 gives 5 steps, ending about 50 points out.
    stepCount = std::isfinite(steps) && steps > 0 ? static_cast<int>(std::fmin(steps, 1e6f)) : 0;
}

void ElectricNode::update(float) {
    if (stepIndex < stepCount) {
        position += velocity;
        ++stepIndex;
    } else {
        Reset();
    }
}
