/*
 * Sends a key to the registered handlers, newest first, with one handler per owner. Adding a
 * handler for a known owner replaces the old one and moves it to the front of the calling order.
 */
#include "engine/KeyDispatcher.h"

#include <algorithm>

namespace engine {

void KeyDispatcher::addHandler(const void* owner, std::function<void(Key)> handler) {
    if (!owner || !handler) return;
    removeHandler(owner);
    entries_.push_back(Entry{owner, nextId_++, std::move(handler)});
}

void KeyDispatcher::removeHandler(const void* owner) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [owner](const Entry& e) { return e.owner == owner; }),
                   entries_.end());
}

void KeyDispatcher::removeAllHandlers() { entries_.clear(); }

bool KeyDispatcher::hasHandler(const void* owner) const {
    return std::any_of(entries_.begin(), entries_.end(), [owner](const Entry& e) { return e.owner == owner; });
}

void KeyDispatcher::dispatch(Key key) {
    // Handlers may add or remove entries while running, so the ids are fixed beforehand; one added
    // during the call does not get this key.
    std::vector<uint64_t> order;
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) order.push_back(it->id);
    for (uint64_t id : order) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
        if (it == entries_.end()) continue; // removed by an earlier handler
        // The copy keeps the function alive if the handler removes itself.
        auto handler = it->handler;
        handler(key);
    }
}

} // namespace engine
