/*
 * Keeps the running actions with their targets and steps them once per update. Entries are only
 * marked as removed while an update is under way and erased once the outermost one ends, so
 * indices stay valid when an action adds or removes others. live_ counts the unremoved entries of
 * each target, which lets look-ups for a target without actions return early.
 */
#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Node.h"

namespace engine {

ActionManager::~ActionManager() = default;

void ActionManager::markRemoved(Entry& entry) {
    // The early return keeps live_ from being decremented twice for one entry.
    if (entry.removed) return;
    entry.removed = true;
    auto it = live_.find(entry.target);
    if (it != live_.end() && --it->second == 0) live_.erase(it);
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    for (const Entry& entry : entries_) {
        if (entry.action.get() == action && !entry.removed) return; // already running
    }
    // Entry and count are in place before the action starts, so startWithTarget may already look
    // it up or remove it.
    ++live_[target];
    Entry entry;
    entry.action = action;
    entry.target = target;
    entry.paused = paused;
    entry.tick = tick_;
    entries_.push_back(entry);
    // If the start removes the entry again, this reference keeps the action alive until the call
    // returns.
    RefPtr<Action> keep(action);
    action->startWithTarget(target);
}

void ActionManager::removeWhere(const std::function<bool(const Entry&)>& match, bool firstOnly) {
    // Actions are collected first and stopped after the loop, because a stop may call back into
    // the manager and change entries_ during the iteration.
    std::vector<RefPtr<Action>> stopped;
    for (Entry& entry : entries_) {
        if (entry.removed || !match(entry)) continue;
        markRemoved(entry);
        stopped.push_back(entry.action);
        if (firstOnly) break;
    }
    for (const RefPtr<Action>& action : stopped) action->stop();
    if (updating_ == 0) compact();
}

void ActionManager::removeAction(Action* action) {
    removeWhere([action](const Entry& e) { return e.action.get() == action; }, true);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    removeWhere([tag, target](const Entry& e) { return e.target == target && e.action->getTag() == tag; }, true);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!hasEntries(target)) return;
    removeWhere([target](const Entry& e) { return e.target == target; }, false);
}

void ActionManager::removeAllActions() {
    removeWhere([](const Entry&) { return true; }, false);
}

// Unlike removeAllActionsFromTarget, this does not call stop, so the actions get no chance to
// touch the target.
void ActionManager::forgetTarget(Node* target) {
    if (!hasEntries(target)) return;
    for (Entry& entry : entries_)
        if (entry.target == target) markRemoved(entry);
    if (updating_ == 0) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (!hasEntries(target)) return nullptr;
    for (const Entry& entry : entries_)
        if (entry.target == target && !entry.removed && entry.action->getTag() == tag) return entry.action.get();
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    auto it = live_.find(target);
    return it == live_.end() ? 0 : it->second;
}

void ActionManager::pauseTarget(Node* target) {
    if (!hasEntries(target)) return;
    // Affects present entries only; actions added later take their state from the paused argument
    // of addAction.
    for (Entry& entry : entries_)
        if (entry.target == target) entry.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (!hasEntries(target)) return;
    for (Entry& entry : entries_)
        if (entry.target == target) entry.paused = false;
}

void ActionManager::update(float dt) {
    ++tick_;
    ++updating_;
    // Entries appended during the loop lie beyond this count and wait for the next update.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].removed || entries_[i].paused || entries_[i].tick == tick_) continue;
        // Held by value, since the step may reallocate entries_ or drop other owners of the
        // action.
        RefPtr<Action> action = entries_[i].action;
        RefPtr<Node> target(entries_[i].target); // the action may remove its own target
        action->step(dt);
        // entries_ may have grown during the step; index i still names the same entry.
        if (!entries_[i].removed && action->isDone()) {
            // Marked before stop, so a removal requested from inside stop does not match this
            // entry again.
            markRemoved(entries_[i]);
            action->stop();
        }
    }
    --updating_;
    if (updating_ == 0) compact();
}

void ActionManager::compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; }),
                   entries_.end());
}

} // namespace engine
