/*
 * Actions that do their work in a single update and have no duration to play. Run alone, step
 * marks the action done and calls update(1); inside a composite, update is called directly.
 * Starting clears the mark, so one object can be played again.
 */
#include "engine/ActionInstant.h"

#include "engine/RefPtr.h"

namespace engine {
void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    // Set before update, so that if the call restarts this action, the cleared flag is not
    // overwritten afterwards.
    done_ = true;
    update(1);
}

Show* Show::create() { return finishCreate(new Show(), true); }
void Show::update(float) {
    if (target_) target_->setVisible(true);
}
Show* Show::clone() const { return create(); }
ActionInstant* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return finishCreate(new Hide(), true); }
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}
Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }

ToggleVisibility* ToggleVisibility::create() { return finishCreate(new ToggleVisibility(), true); }
void ToggleVisibility::update(float) {
    // Flips on each call, so it relies on one update per run.
    if (target_) target_->setVisible(!target_->isVisible());
}
ToggleVisibility* ToggleVisibility::clone() const { return create(); }
// Flipping twice restores the state, so the reverse is simply another toggle.
ToggleVisibility* ToggleVisibility::reverse() const { return create(); }

Place* Place::create(const Point& position) {
    Place* place = new Place();
    place->position_ = position;
    return finishCreate(place, true);
}
void Place::update(float) {
    if (target_) target_->setPosition(position_);
}
Place* Place::clone() const { return create(position_); }

RemoveSelf* RemoveSelf::create(bool cleanup) {
    RemoveSelf* action = new RemoveSelf();
    action->cleanup_ = cleanup;
    return finishCreate(action, true);
}
void RemoveSelf::update(float) {
    if (!target_) return;
    // Removal may drop the parent's reference, so the node is held until the call has returned.
    RefPtr<Node> keep(target_);
    target_->removeFromParentAndCleanup(cleanup_);
}
RemoveSelf* RemoveSelf::clone() const { return create(cleanup_); }

CallFunc* CallFunc::create(std::function<void()> function) {
    CallFunc* action = new CallFunc();
    action->function_ = std::move(function);
    return finishCreate(action, true);
}
void CallFunc::update(float) {
    if (!function_) return;
    RefPtr<Node> keep(target_);
    RefPtr<CallFunc> self(this); // the call may stop this action
    // The copy, like the two references above, outlives whatever the call does, including the
    // release of this action or its target.
    auto function = function_;
    function();
}
CallFunc* CallFunc::clone() const { return create(function_); }
// A call cannot be undone, so reversing keeps it and lets a sequence that contains one still be
// reversed.
CallFunc* CallFunc::reverse() const { return clone(); }

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    CallFuncN* action = new CallFuncN();
    action->function_ = std::move(function);
    return finishCreate(action, true);
}
void CallFuncN::update(float) {
    if (!function_) return;
    RefPtr<Node> keep(target_);
    RefPtr<CallFuncN> self(this);
    auto function = function_;
    // Passes the held pointer, not target_, so the node stays valid for the whole call even if it
    // is removed there.
    function(keep.get());
}
CallFuncN* CallFuncN::clone() const { return create(function_); }
CallFuncN* CallFuncN::reverse() const { return clone(); }

} // namespace engine
