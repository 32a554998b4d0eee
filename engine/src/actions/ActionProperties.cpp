/*
 * Animates single properties of a node: position, scale, rotation, opacity, colour and visibility.
 * On start an action reads the target's current value, and update sets start plus a share t of the
 * change, so the result depends on t and not on the number of frames. The To forms work out the
 * change from a fixed goal at each start, while the By forms carry it with them and can therefore
 * be reversed by negating or inverting it. Starting has to come before update, which otherwise has
 * no valid start value.
 */
#include <algorithm>
#include <cmath>

#include "engine/ActionInterval.h"

namespace engine {
namespace {

// Going from 200 to 100 at t = 0.25 gives 175. The clamp matters when an easing pushes t below 0
// or above 1, where the conversion to a byte would otherwise go out of range.
uint8_t lerpByte(uint8_t from, uint8_t to, float t) {
    const float v = from + (static_cast<float>(to) - from) * t;
    return static_cast<uint8_t>(std::clamp(std::round(v), 0.f, 255.f));
}

// Here the sum itself can leave the byte range: 250 plus 20 stays at 255.
uint8_t addClamped(uint8_t from, int16_t delta, float t) {
    const float v = from + delta * t;
    return static_cast<uint8_t>(std::clamp(std::round(v), 0.f, 255.f));
}

} // namespace

DelayTime* DelayTime::create(float duration) { return finishCreate(new DelayTime(duration), true); }
// Nothing to change; the delay comes from the duration alone.
void DelayTime::update(float) {}
DelayTime* DelayTime::clone() const { return create(getDuration()); }
DelayTime* DelayTime::reverse() const { return create(getDuration()); }

MoveBy* MoveBy::create(float duration, const Point& delta) { return finishCreate(new MoveBy(duration, delta), true); }
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read once per start, so a position set by others during the move is overwritten at the next
    // update.
    start_ = target ? target->getPosition() : Point();
}
void MoveBy::update(float t) {
    if (!target_) return;
    // At t = 1 the end is set exactly, without rounding from the multiplication.
    target_->setPosition(t == 1 ? start_ + delta_ : start_ + delta_ * t);
}
MoveBy* MoveBy::clone() const { return create(getDuration(), delta_); }
MoveBy* MoveBy::reverse() const { return create(getDuration(), -delta_); }

MoveTo* MoveTo::create(float duration, const Point& position) { return finishCreate(new MoveTo(duration, position), true); }
void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Has to follow the base call, which sets start_. In a Repeat, the second run starts at end_
    // and has nothing left to move.
    delta_ = end_ - start_;
}
MoveTo* MoveTo::clone() const { return create(getDuration(), end_); }

ScaleTo* ScaleTo::create(float duration, float scale) { return finishCreate(new ScaleTo(duration, scale, scale), true); }
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return finishCreate(new ScaleTo(duration, scaleX, scaleY), true);
}
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Without a target the values stay as they were, which does no harm because update then
    // returns early.
    if (!target) return;
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    // Each axis has its own change, so an unevenly scaled node still reaches both goals at the
    // same time.
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}
void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(t == 1 ? startX_ + deltaX_ : startX_ + deltaX_ * t);
    target_->setScaleY(t == 1 ? startY_ + deltaY_ : startY_ + deltaY_ * t);
}
ScaleTo* ScaleTo::clone() const { return create(getDuration(), endX_, endY_); }

ScaleBy* ScaleBy::create(float duration, float scale) { return finishCreate(new ScaleBy(duration, scale, scale), true); }
ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return finishCreate(new ScaleBy(duration, scaleX, scaleY), true);
}
void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    // For this action endX_ and endY_ are factors, not goals. A node at scale 2 with factor 1.5
    // changes by 1 and ends at 3; ScaleTo::update then does the rest.
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}
ScaleBy* ScaleBy::clone() const { return create(getDuration(), endX_, endY_); }
ScaleBy* ScaleBy::reverse() const {
    // Scaling by zero loses the old size, so there is no factor that leads back.
    if (endX_ == 0 || endY_ == 0) return nullptr;
    return create(getDuration(), 1 / endX_, 1 / endY_);
}

RotateTo* RotateTo::create(float duration, float degrees) { return finishCreate(new RotateTo(duration, degrees), true); }
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    // Start from the current angle folded into (-360, 360) and turn the short way round.
    start_ = std::fmod(target->getRotation(), 360.f);
    // From 350 to 10 degrees the difference is -340; adding 360 makes it 20, and the node turns to
    // 370, which looks the same as 10. The result lies between -180 and 180.
    delta_ = end_ - start_;
    delta_ = std::fmod(delta_, 360.f);
    if (delta_ > 180) delta_ -= 360;
    if (delta_ < -180) delta_ += 360;
}
void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}
RotateTo* RotateTo::clone() const { return create(getDuration(), end_); }

RotateBy* RotateBy::create(float duration, float degrees) { return finishCreate(new RotateBy(duration, degrees), true); }
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The angle is taken unfolded and the change is not shortened, so several full turns are
    // possible.
    start_ = target ? target->getRotation() : 0;
}
void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}
RotateBy* RotateBy::clone() const { return create(getDuration(), delta_); }
RotateBy* RotateBy::reverse() const { return create(getDuration(), -delta_); }

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return finishCreate(new FadeTo(duration, opacity), true); }
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Starts from the current opacity, so a fade that follows an interrupted one does not jump.
    start_ = target ? target->getOpacity() : 255;
}
void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerpByte(start_, end_, t));
}
FadeTo* FadeTo::clone() const { return create(getDuration(), end_); }

FadeIn* FadeIn::create(float duration) { return finishCreate(new FadeIn(duration), true); }
void FadeIn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Overrides the start with full transparency, whatever opacity the node had, so it vanishes at
    // the first update and then appears.
    start_ = 0;
}
FadeIn* FadeIn::clone() const { return create(getDuration()); }
FadeTo* FadeIn::reverse() const { return FadeOut::create(getDuration()); }

FadeOut* FadeOut::create(float duration) { return finishCreate(new FadeOut(duration), true); }
void FadeOut::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The counterpart of FadeIn: a half-transparent node first jumps to full opacity.
    start_ = 255;
}
FadeOut* FadeOut::clone() const { return create(getDuration()); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(getDuration()); }

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return finishCreate(new TintTo(duration, Color3B(r, g, b)), true);
}
void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Starts from the node's own colour; update then blends the three channels separately.
    if (target) start_ = target->getColor();
}
void TintTo::update(float t) {
    if (!target_) return;
    target_->setColor(Color3B(lerpByte(start_.r, end_.r, t), lerpByte(start_.g, end_.g, t), lerpByte(start_.b, end_.b, t)));
}
TintTo* TintTo::clone() const { return create(getDuration(), end_.r, end_.g, end_.b); }

TintBy* TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) {
    return finishCreate(new TintBy(duration, dr, dg, db), true);
}
void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getColor();
}
void TintBy::update(float t) {
    if (!target_) return;
    // The clamp works per channel and is not remembered: a channel at 250 raised by 20 stops at
    // 255, and the reverse then takes it to 235.
    target_->setColor(Color3B(addClamped(start_.r, dr_, t), addClamped(start_.g, dg_, t), addClamped(start_.b, db_, t)));
}
TintBy* TintBy::clone() const { return create(getDuration(), dr_, dg_, db_); }
TintBy* TintBy::reverse() const {
    // Negating an int16_t yields an int, hence the casts back.
    return create(getDuration(), static_cast<int16_t>(-dr_), static_cast<int16_t>(-dg_), static_cast<int16_t>(-db_));
}

Blink* Blink::create(float duration, unsigned times) { return finishCreate(new Blink(duration, times), true); }
void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Kept so that the node ends as it began; a hidden node is hidden again after blinking.
    originalVisible_ = target ? target->isVisible() : true;
}
void Blink::update(float t) {
    // Zero blinks would divide by zero below, so visibility is left alone.
    if (!target_ || times_ == 0) return;
    if (t >= 1) {
        target_->setVisible(originalVisible_);
        return;
    }
    // Each blink is hidden in its first half and visible in its second. With 4 blinks a slice is
    // 0.25: t = 0.3 is 0.05 into the second slice and hidden, t = 0.4 is 0.15 into it and visible.
    const float slice = 1.f / static_cast<float>(times_);
    const float within = std::fmod(t, slice);
    target_->setVisible(within > slice / 2);
}
void Blink::stop() {
    // Stopping midway could leave the node hidden. This has to come before the base call, which
    // clears target_.
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}
Blink* Blink::clone() const { return create(getDuration(), times_); }
Blink* Blink::reverse() const { return clone(); }

} // namespace engine
