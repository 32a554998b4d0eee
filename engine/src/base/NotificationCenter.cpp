/*
 * Delivers named notifications to handlers in the order they were registered, and allows handlers
 * to add, remove or post while a delivery runs. Removal only marks an entry; compact() erases the
 * marked ones once no delivery is in progress.
 */
#include "engine/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::getInstance() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(Ref* observer, const std::string& name, Handler handler) {
    if (!observer || !handler) return;
    // Keeps one live entry per observer and name. Adding again drops the old handler and puts the
    // new one at the end of the order.
    removeObserver(observer, name);
    entries_.push_back(Entry{observer, name, std::move(handler)});
}

void NotificationCenter::removeObserver(Ref* observer, const std::string& name) {
    for (Entry& entry : entries_)
        if (entry.observer == observer && entry.name == name) entry.removed = true;
    compact();
}

int NotificationCenter::removeAllObservers(Ref* observer) {
    int removed = 0;
    for (Entry& entry : entries_) {
        // Entries marked during a delivery may still be in the list, so they are skipped here to
        // keep the count right.
        if (entry.observer == observer && !entry.removed) {
            entry.removed = true;
            ++removed;
        }
    }
    compact();
    return removed;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    ++delivering_;
    // Entries added during delivery land behind `end` and wait for the next post; indices stay
    // valid because nothing is erased while delivering.
    const std::size_t end = entries_.size();
    for (std::size_t i = 0; i < end; ++i) {
        if (entries_[i].removed || entries_[i].name != name) continue;
        Handler handler = entries_[i].handler; // the entry may be replaced while it runs
        handler(object);
    }
    --delivering_;
    compact();
}

std::size_t NotificationCenter::observerCount(const std::string& name) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return !entry.removed && entry.name == name;
    }));
}

void NotificationCenter::compact() {
    // Posts can nest. Only the outermost one brings the counter back to zero, so an inner post
    // cannot shift the entries an outer loop is still indexing.
    if (delivering_ > 0) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& entry) { return entry.removed; }),
                   entries_.end());
}

} // namespace engine
