#pragma once
// Per-frame updates and timed callbacks for targets (nodes and other objects). Targets are not
// retained; an object unschedules itself before it dies (nodes do so in cleanup and on
// destruction). Scheduling and unscheduling from inside a callback is safe: new entries start
// running in the next tick, removed ones never run again. Main thread only.
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Ref;

class Scheduler {
public:
    using Callback = std::function<void(float dt)>; // dt in seconds
    static constexpr unsigned kRepeatForever = UINT_MAX;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Every tick, in ascending priority (equal priorities in order of scheduling). A target has
    // at most one update; scheduling it again replaces the old one.
    void scheduleUpdate(Ref* target, int priority, bool paused, Callback update);
    void unscheduleUpdate(Ref* target);
    // A timer: first call after `delay` (or `interval` when delay is 0), then every `interval`
    // (0 = every tick), `repeat` more times after the first (kRepeatForever = until removed).
    // Replaces an existing timer with the same target and key, keeping its place.
    void schedule(Ref* target, const std::string& key, Callback callback, float interval, unsigned repeat,
                  float delay, bool paused);
    void unschedule(Ref* target, const std::string& key);
    bool isScheduled(const Ref* target, const std::string& key) const;
    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // Runs the updates, then the timers, for `dt` seconds. Each callback's target is retained
    // while the callback runs.
    void update(float dt);

private:
    struct UpdateEntry;
    struct TimerEntry;
    void runTimer(TimerEntry& timer, float dt);
    void compact();

    std::vector<std::unique_ptr<UpdateEntry>> updates_;
    std::vector<std::unique_ptr<TimerEntry>> timers_;
    std::unordered_map<const Ref*, bool> paused_; // by target
    uint64_t nextOrder_ = 0;
    int ticking_ = 0;    // depth of update() calls
    bool dirty_ = false; // entries were removed during a tick
};

} // namespace engine
