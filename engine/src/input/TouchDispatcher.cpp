/*
 * Offers a new touch to handlers in rising priority order and remembers those that claim it; later
 * moves, the end or a cancel go to these claimants. One touch is followed at a time, and events
 * with another id are ignored. Callbacks may change the handler list or cancel the touch, so loops
 * run over copied ids and look each entry up again.
 */
#include "engine/TouchDispatcher.h"

#include <algorithm>

namespace engine {

void TouchDispatcher::addTargetedHandler(const void* owner, int priority, bool swallows, TouchHandler handler) {
    if (!owner || !handler.began) return;
    removeHandler(owner);
    Entry entry;
    entry.owner = owner;
    entry.priority = priority;
    entry.swallows = swallows;
    entry.order = nextOrder_++;
    entry.id = nextId_++;
    entry.handler = std::move(handler);
    // upper_bound places a new entry behind those of equal priority: adding 0 to -1, 0, 5 puts it
    // just before the 5.
    auto at = std::upper_bound(entries_.begin(), entries_.end(), priority,
                               [](int p, const Entry& e) { return p < e.priority; });
    entries_.insert(at, std::move(entry));
}

void TouchDispatcher::removeHandler(const void* owner) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [owner](const Entry& e) { return e.owner == owner; });
    if (it == entries_.end()) return;
    const uint64_t id = it->id;
    entries_.erase(it);
    // The claim goes with the entry, so a removed handler gets no ended or cancelled call. Adding
    // the owner again creates a new id, which does not inherit the claim.
    claimants_.erase(std::remove(claimants_.begin(), claimants_.end(), id), claimants_.end());
}

void TouchDispatcher::removeAllHandlers() {
    entries_.clear();
    claimants_.clear();
    // The current touch is dropped without calling any cancelled callback.
    current_ = nullptr;
}

bool TouchDispatcher::hasHandler(const void* owner) const {
    return std::any_of(entries_.begin(), entries_.end(), [owner](const Entry& e) { return e.owner == owner; });
}

void TouchDispatcher::setPriority(const void* owner, int priority) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [owner](const Entry& e) { return e.owner == owner; });
    if (it == entries_.end()) return;
    // The entry keeps its id, so a claim on the current touch survives the new priority.
    Entry entry = std::move(*it);
    entries_.erase(it);
    entry.priority = priority;
    entry.order = nextOrder_++;
    auto at = std::upper_bound(entries_.begin(), entries_.end(), priority,
                               [](int p, const Entry& e) { return p < e.priority; });
    entries_.insert(at, std::move(entry));
}

const TouchDispatcher::Entry* TouchDispatcher::findById(uint64_t id) const {
    for (const Entry& entry : entries_)
        if (entry.id == id) return &entry;
    return nullptr;
}

void TouchDispatcher::touchBegan(int id, const Point& location) {
    if (current_) return; // one finger at a time
    current_ = Touch::create(id, location);
    claimants_.clear();
    // This reference keeps the touch alive even if a callback cancels it and current_ is reset.
    RefPtr<Touch> touch = current_;
    std::vector<uint64_t> order;
    for (const Entry& entry : entries_) order.push_back(entry.id);
    for (uint64_t handlerId : order) {
        const Entry* entry = findById(handlerId);
        if (!entry) continue; // removed by an earlier handler
        const bool swallows = entry->swallows;
        auto began = entry->handler.began; // the entry may go away during the call
        if (!began(touch.get())) continue;
        if (current_ != touch) return; // the touch was cancelled meanwhile
        // A handler that removed itself inside began is not recorded, even if it returned true.
        if (findById(handlerId)) claimants_.push_back(handlerId);
        // Reached only after a claim, so a swallowing handler that refuses the touch still lets
        // later ones see it.
        if (swallows) break;
    }
}

void TouchDispatcher::deliver(Phase phase, const Point& location) {
    RefPtr<Touch> touch = current_;
    const std::vector<uint64_t> claimants = claimants_;
    if (phase != Phase::Moved) {
        // State is cleared before the callbacks run, so an ended or cancelled callback already
        // finds no current touch and a new one can begin.
        current_ = nullptr;
        claimants_.clear();
    }
    touch->moveTo(location);
    for (uint64_t handlerId : claimants) {
        const Entry* entry = findById(handlerId);
        if (!entry) continue;
        // An earlier moved callback may have cancelled the touch or removed this handler; the live
        // list shows that, the copy does not.
        if (phase == Phase::Moved && std::find(claimants_.begin(), claimants_.end(), handlerId) == claimants_.end())
            continue;
        const auto& callback = phase == Phase::Moved ? entry->handler.moved
                               : phase == Phase::Ended ? entry->handler.ended
                                                       : entry->handler.cancelled;
        if (!callback) continue;
        // Copied because the callback may remove its own entry, which would destroy the function
        // while it runs.
        auto call = callback;
        call(touch.get());
    }
}

void TouchDispatcher::touchMoved(int id, const Point& location) {
    if (current_ && current_->getID() == id) deliver(Phase::Moved, location);
}

void TouchDispatcher::touchEnded(int id, const Point& location) {
    if (current_ && current_->getID() == id) deliver(Phase::Ended, location);
}

void TouchDispatcher::touchCancelled(int id, const Point& location) {
    if (current_ && current_->getID() == id) deliver(Phase::Cancelled, location);
}

Touch* TouchDispatcher::touchClaimedBy(const void* owner) const {
    if (!current_) return nullptr;
    for (uint64_t handlerId : claimants_) {
        const Entry* entry = findById(handlerId);
        if (entry && entry->owner == owner) return current_.get();
    }
    return nullptr;
}

void TouchDispatcher::cancelCurrentTouch() {
    if (current_) deliver(Phase::Cancelled, current_->getLocation());
}

} // namespace engine
