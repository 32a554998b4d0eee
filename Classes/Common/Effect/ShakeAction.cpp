/*
 * Jitters a node's position for the length of an interval action. startWithTarget records the
 * resting position, update places the target relative to that record and never to its last offset,
 * so errors do not add up, and stop puts it back. While it runs, each step overwrites whatever
 * else has moved the target.
 */
#include "Common/Effect/ShakeAction.h"

#include <cstdlib>

namespace {

// A draw of the game's generator mapped onto [-strength, strength).
double offset(float strength) {
    constexpr double kDrawScale = 1.0 / 2147483648.0; // 2^-31
    // A draw of 2^30 scales to 0.5 and gives offset 0; a draw of 0 gives -strength.
    return static_cast<double>(lrand48()) * kDrawScale * 2 * strength - strength;
}

} // namespace

ShakeAction* ShakeAction::create(float duration, float strength) {
    return createWithStrength(duration, strength, strength);
}

ShakeAction* ShakeAction::createWithStrength(float duration, float strengthX, float strengthY) {
    auto* action = new ShakeAction(duration, strengthX, strengthY);
    action->autorelease();
    return action;
}

ShakeAction::ShakeAction(float duration, float strengthX_, float strengthY_)
    : ActionInterval(duration), strengthX(strengthX_), strengthY(strengthY_) {}

void ShakeAction::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition = target->getPosition();
}

void ShakeAction::update(float t) {
    if (!target_) return;
    const double dx = offset(strengthX) * t;
    const double dy = offset(strengthY) * t;
    target_->setPosition(startPosition + engine::Point(static_cast<float>(dx), static_cast<float>(dy)));
}

void ShakeAction::stop() {
    if (target_) target_->setPosition(startPosition);
    ActionInterval::stop();
}

// The start position is not carried over; the copy records its own when it starts.
ShakeAction* ShakeAction::clone() const { return createWithStrength(getDuration(), strengthX, strengthY); }

ShakeAction* ShakeAction::reverse() const { return clone(); }
