#pragma once
// Named notifications posted to observers on the main thread. An observer is any Ref object
// (not retained: it removes itself before it dies); one observer may watch many names. Adding
// or removing observers while a notification is being delivered is safe: an observer removed
// during delivery is not called afterwards, one added then is first called by the next post.
#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class NotificationCenter {
public:
    using Handler = std::function<void(Ref* object)>;

    static NotificationCenter& getInstance();

    // `handler` runs for every later post of `name`. A second registration of the same
    // observer and name replaces the first.
    void addObserver(Ref* observer, const std::string& name, Handler handler);
    void removeObserver(Ref* observer, const std::string& name);
    // Every registration of the observer; returns how many were removed.
    int removeAllObservers(Ref* observer);
    // Calls the observers of `name` in the order they registered, with `object`.
    void postNotification(const std::string& name, Ref* object = nullptr);
    std::size_t observerCount(const std::string& name) const;

private:
    NotificationCenter() = default;
    struct Entry {
        Ref* observer;
        std::string name;
        Handler handler;
        bool removed = false;
    };
    std::vector<Entry> entries_;
    int delivering_ = 0;
    void compact();
};

// Posted after the GL context was lost and every engine resource was rebuilt.
constexpr const char* kEventComeToForeground = "event_come_to_foreground";

} // namespace engine
