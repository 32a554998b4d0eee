#pragma once
// Targeted single-touch dispatch. Handlers are asked in ascending priority (equal priorities in
// order of registration). A handler whose began returns true claims the touch and then gets its
// moved/ended/cancelled; a swallowing claimant hides the touch from the handlers after it.
// Only one touch is followed at a time; other fingers are ignored until it ends. Handlers may
// add and remove handlers (and nodes) during dispatch: removed ones get nothing more, added
// ones take part from the next touch. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Geometry.h"
#include "engine/RefPtr.h"
#include "engine/Touch.h"

namespace engine {

struct TouchHandler {
    std::function<bool(Touch*)> began; // required; true claims the touch
    std::function<void(Touch*)> moved;
    std::function<void(Touch*)> ended;
    std::function<void(Touch*)> cancelled;
};

class TouchDispatcher {
public:
    // Registers a handler for `owner` (not retained; remove it before the owner dies). An owner
    // has at most one handler; adding again replaces it.
    void addTargetedHandler(const void* owner, int priority, bool swallows, TouchHandler handler);
    void removeHandler(const void* owner);
    void removeAllHandlers();
    bool hasHandler(const void* owner) const;
    // Changes the priority of a registered handler (it then counts as the latest registration).
    void setPriority(const void* owner, int priority);

    // Events from the platform, already in design coordinates.
    void touchBegan(int id, const Point& location);
    void touchMoved(int id, const Point& location);
    void touchEnded(int id, const Point& location);
    void touchCancelled(int id, const Point& location);
    // Cancels the followed touch for every claimant (scene changes, shutdown).
    void cancelCurrentTouch();
    bool isTracking() const { return current_.get() != nullptr; }
    // The followed touch when `owner`'s handler has claimed it, else null.
    Touch* touchClaimedBy(const void* owner) const;

private:
    struct Entry {
        const void* owner = nullptr;
        int priority = 0;
        bool swallows = false;
        uint64_t order = 0;
        uint64_t id = 0;
        TouchHandler handler;
    };
    enum class Phase { Moved, Ended, Cancelled };
    const Entry* findById(uint64_t id) const;
    void deliver(Phase phase, const Point& location);

    std::vector<Entry> entries_; // sorted by (priority, order)
    uint64_t nextOrder_ = 0;
    uint64_t nextId_ = 1;
    RefPtr<Touch> current_;
    std::vector<uint64_t> claimants_; // handler ids, in the order they claimed
};

} // namespace engine
