/*
 * Wraps an interval action and bends its progress: the wrapper keeps the time, and update passes
 * ease(t) to the inner action instead of t. Starting and stopping are forwarded, so the inner
 * action follows the wrapper's life and is never stepped by itself. Clones and reverses are built
 * from a clone or reverse of the inner action, and a null reverse is passed on.
 */
#include "engine/ActionEase.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;

} // namespace

// Takes over the inner duration, so inner must not be null; the create functions check this.
ActionEase::ActionEase(ActionInterval* inner) : ActionInterval(inner->getDuration()), inner_(inner) {}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

// The end bypasses the curve, so the inner action finishes on exactly 1 whatever the formula
// rounds to.
void ActionEase::update(float t) { inner_->update(t >= 1 ? 1.f : ease(t)); }

EaseIn* EaseIn::create(ActionInterval* inner, float rate) { return inner ? finishCreate(new EaseIn(inner, rate), true) : nullptr; }
// With rate 2, halfway in time is a quarter of the way: 0.5 becomes 0.25.
float EaseIn::ease(float t) const { return std::pow(t, rate_); }
EaseIn* EaseIn::clone() const { return create(inner_->clone(), rate_); }
ActionInterval* EaseIn::reverse() const {
    ActionInterval* reversed = inner_->reverse();
    return reversed ? EaseOut::create(reversed, rate_) : nullptr;
}

EaseOut* EaseOut::create(ActionInterval* inner, float rate) { return inner ? finishCreate(new EaseOut(inner, rate), true) : nullptr; }
// Uses the inverse exponent, so rate 2 turns 0.25 into 0.5. Rate 0 would divide by zero and jumps
// to the end instead.
float EaseOut::ease(float t) const { return rate_ != 0 ? std::pow(t, 1 / rate_) : 1.f; }
EaseOut* EaseOut::clone() const { return create(inner_->clone(), rate_); }
ActionInterval* EaseOut::reverse() const {
    ActionInterval* reversed = inner_->reverse();
    return reversed ? EaseIn::create(reversed, rate_) : nullptr;
}

EaseInOut* EaseInOut::create(ActionInterval* inner, float rate) {
    return inner ? finishCreate(new EaseInOut(inner, rate), true) : nullptr;
}
// Two mirrored halves that meet at 0.5. With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives
// 0.875.
float EaseInOut::ease(float t) const {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate_);
    return 1.f - 0.5f * std::pow(2 - t, rate_);
}
EaseInOut* EaseInOut::clone() const { return create(inner_->clone(), rate_); }
ActionInterval* EaseInOut::reverse() const {
    ActionInterval* reversed = inner_->reverse();
    return reversed ? create(reversed, rate_) : nullptr;
}

EaseBackInOut* EaseBackInOut::create(ActionInterval* inner) { return inner ? finishCreate(new EaseBackInOut(inner), true) : nullptr; }
// The result leaves the range 0 to 1: about -0.1 at t = 0.25 and 1.1 at t = 0.75. Inner actions
// have to cope with such values.
float EaseBackInOut::ease(float t) const {
    const float overshoot = 1.70158f * 1.525f;
    t *= 2;
    if (t < 1) return (t * t * ((overshoot + 1) * t - overshoot)) / 2;
    t -= 2;
    return (t * t * ((overshoot + 1) * t + overshoot)) / 2 + 1;
}
EaseBackInOut* EaseBackInOut::clone() const { return create(inner_->clone()); }
ActionInterval* EaseBackInOut::reverse() const {
    ActionInterval* reversed = inner_->reverse();
    return reversed ? create(reversed) : nullptr;
}

EaseSineInOut* EaseSineInOut::create(ActionInterval* inner) { return inner ? finishCreate(new EaseSineInOut(inner), true) : nullptr; }
float EaseSineInOut::ease(float t) const { return -0.5f * (std::cos(kPi * t) - 1); }
EaseSineInOut* EaseSineInOut::clone() const { return create(inner_->clone()); }
ActionInterval* EaseSineInOut::reverse() const {
    ActionInterval* reversed = inner_->reverse();
    return reversed ? create(reversed) : nullptr;
}

} // namespace engine
