/*
 * Combines actions into larger ones that run one after another, side by side, a set number of
 * times or without end. ActionInterval::step turns frame times into a progress t up to 1 and hands
 * it to update, where Sequence, Spawn and Repeat convert it back to seconds and give the parts
 * that are due a progress of their own. Parts are started, updated and stopped in that order, and
 * flags record which still run. A part may stop its parent from inside update, so parents hold a
 * reference to themselves and test target_ before going on.
 */
#include <algorithm>
#include <cmath>

#include "engine/ActionInterval.h"

namespace engine {
namespace {

// Null entries are dropped here, so the loops over actions_ can use their parts without a check.
std::vector<RefPtr<FiniteTimeAction>> owned(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> list;
    for (FiniteTimeAction* action : actions)
        if (action) list.emplace_back(action);
    return list;
}

std::vector<FiniteTimeAction*> clones(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    std::vector<FiniteTimeAction*> list;
    for (const auto& action : actions) list.push_back(action->clone());
    return list;
}

// Reversed copies in the given order; empty when one of them has no reverse.
std::vector<FiniteTimeAction*> reverses(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    std::vector<FiniteTimeAction*> list;
    for (const auto& action : actions) {
        FiniteTimeAction* reversed = action->reverse();
        // One part without a reverse spoils the whole list. Callers notice by comparing sizes,
        // which also lets an empty composite reverse into an empty one.
        if (!reversed) return {};
        list.push_back(reversed);
    }
    return list;
}

float totalDuration(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    float sum = 0;
    for (const auto& action : actions) sum += action->getDuration();
    return sum;
}

float longestDuration(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    float longest = 0;
    for (const auto& action : actions) longest = std::max(longest, action->getDuration());
    return longest;
}

} // namespace

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Restarting from zero is what lets Repeat and RepeatForever play the same object again.
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    // A duration of zero counts as finished on the first step, which also avoids the division. A
    // long frame is capped at 1, while elapsed_ keeps the surplus that RepeatForever carries over.
    const double t = duration_ > 0 ? std::min(1.0, elapsed_ / duration_) : 1.0;
    update(static_cast<float>(t));
}

ActionInterval* ActionInterval::reverse() const { return nullptr; }

// --- Sequence

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions)
    : ActionInterval(totalDuration(actions)), actions_(std::move(actions)) {
    float start = 0;
    for (const auto& action : actions_) {
        // Parts of 1, 2 and 0.5 seconds get the starts 0, 1 and 3.
        starts_.push_back(start);
        start += action->getDuration();
    }
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return finishCreate(new Sequence(owned(actions)), true);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Only the part in progress needs stopping: earlier ones were stopped when they ended, later
    // ones have not started.
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

// Catches up with the time reached, finishing as many parts as the frame covers. With parts of 1
// and 2 seconds, t = 0.5 means 1.5 seconds: the first part gets update(1) and is stopped, then the
// second starts and gets (1.5 - 1) / 2 = 0.25.
void Sequence::update(float t) {
    const float now = t * getDuration();
    RefPtr<Sequence> keep(this); // a part's call-back may drop the last owner of this sequence
    while (current_ < actions_.size()) {
        FiniteTimeAction* part = actions_[current_].get();
        const float start = starts_[current_];
        const float end = start + part->getDuration();
        if (now < start && t < 1) break;
        if (!currentStarted_) {
            // Parts start when their turn comes, not with the sequence, so a part that reads the
            // target's position sees what earlier parts left.
            part->startWithTarget(target_);
            currentStarted_ = true;
        }
        // Testing t as well as the time keeps rounding in the summed starts from leaving the last
        // part unfinished.
        if (now >= end || t >= 1) {
            // The part is over: it ends on its exact final value, and the time beyond its end
            // belongs to the next part.
            part->update(1);
            if (!target_) return; // the part's call-back stopped this sequence
            part->stop();
            currentStarted_ = false;
            ++current_;
            continue;
        }
        part->update(part->getDuration() > 0 ? (now - start) / part->getDuration() : 1);
        break;
    }
}

Sequence* Sequence::clone() const { return create(clones(actions_)); }

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed = reverses(actions_);
    // A shorter list means that some part had no reverse.
    if (reversed.size() != actions_.size()) return nullptr;
    // The parts are reversed singly above, and now their order is turned round too, so the last
    // one plays first.
    std::reverse(reversed.begin(), reversed.end());
    return create(reversed);
}

// --- Spawn

Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> actions)
    : ActionInterval(longestDuration(actions)), actions_(std::move(actions)), finished_(actions_.size(), false) {}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return finishCreate(new Spawn(owned(actions)), true);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(finished_.begin(), finished_.end(), false);
    // All parts start at once and so read the same initial state of the target.
    for (const auto& action : actions_) action->startWithTarget(target);
}

void Spawn::stop() {
    // Finished parts were already stopped in update and are skipped.
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) actions_[i]->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const float now = t * getDuration();
    RefPtr<Spawn> keep(this);
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* part = actions_[i].get();
        // Each part runs at its own pace within the longest duration. With parts of 1 and 2
        // seconds, t = 0.75 means 1.5 seconds, so the first is held at 1 and the second gets 0.75.
        const float partT = part->getDuration() > 0 ? std::min(1.f, now / part->getDuration()) : 1.f;
        const bool over = partT >= 1 || t >= 1;
        part->update(over ? 1.f : partT);
        if (!target_) return; // stopped from inside a part
        if (over) {
            // Marked before the call, so that a Spawn::stop reached from part->stop() does not
            // stop this part again.
            finished_[i] = true;
            part->stop();
        }
    }
}

Spawn* Spawn::clone() const { return create(clones(actions_)); }

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed = reverses(actions_);
    return reversed.size() == actions_.size() ? create(reversed) : nullptr;
}

// --- Repeat

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(action->getDuration() * static_cast<float>(times)), action_(action), times_(times) {}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    // The constructor reads the duration through the pointer, so null has to be turned away first.
    if (!action) return nullptr;
    return finishCreate(new Repeat(action, times), true);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerRunning_ = false;
}

void Repeat::stop() {
    if (innerRunning_) action_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

// Completes the runs that are due, then places the current one. An action of 2 seconds repeated 3
// times lasts 6; at t = 0.5 there are 3 / 2 = 1.5 loops, so one run is completed and the next gets
// 0.5. When the repeated action has no duration, all runs happen in the first update.
void Repeat::update(float t) {
    if (times_ == 0) return;
    RefPtr<Repeat> keep(this);
    const float inner = action_->getDuration();
    unsigned due = times_;
    if (t < 1 && inner > 0) {
        const float loops = t * getDuration() / inner;
        // An easing can pass a negative t, and converting a negative float to unsigned is
        // undefined, hence the test for zero.
        due = loops <= 0 ? 0 : std::min(times_, static_cast<unsigned>(std::floor(loops)));
    }
    while (completed_ < due) {
        if (!innerRunning_) action_->startWithTarget(target_);
        innerRunning_ = true;
        action_->update(1);
        // Repeat::stop has already stopped the inner action by now, so nothing is left to tidy up.
        if (!target_) return; // stopped from inside the repeated action
        action_->stop();
        innerRunning_ = false;
        ++completed_;
    }
    if (completed_ >= times_ || inner <= 0) return;
    if (!innerRunning_) {
        action_->startWithTarget(target_);
        innerRunning_ = true;
    }
    // Rounding may put the fraction slightly outside 0 to 1, so it is clamped.
    const float fraction = t * getDuration() / inner - static_cast<float>(completed_);
    action_->update(std::clamp(fraction, 0.f, 1.f));
}

Repeat* Repeat::clone() const { return create(action_->clone(), times_); }

Repeat* Repeat::reverse() const {
    FiniteTimeAction* reversed = action_->reverse();
    return reversed ? create(reversed, times_) : nullptr;
}

// --- RepeatForever

RepeatForever::RepeatForever(ActionInterval* action) : action_(action) {}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    return finishCreate(new RepeatForever(action), true);
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    action_->startWithTarget(target);
}

void RepeatForever::stop() {
    action_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    RefPtr<RepeatForever> keep(this);
    action_->step(dt);
    // Restart as often as the frame covers, carrying the time beyond each end into the next run.
    for (int restarts = 0; target_ && action_->isDone() && restarts < 10000; ++restarts) {
        // Must be read before the restart, which resets the elapsed time. With a 0.5 second action
        // and a first step of 1.2, the surplus is 0.7, then 0.2, and the third run goes on from
        // there.
        const float beyond = action_->getElapsed() - action_->getDuration();
        action_->startWithTarget(target_);
        // Without a duration the surplus would never shrink, so such an action is restarted once
        // per step.
        if (action_->getDuration() <= 0 || beyond <= 0) break;
        action_->step(beyond);
    }
}

void RepeatForever::update(float t) { action_->update(t); }

RepeatForever* RepeatForever::clone() const { return create(action_->clone()); }

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* reversed = action_->reverse();
    return reversed ? create(reversed) : nullptr;
}

} // namespace engine
