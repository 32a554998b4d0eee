/*
 * Runs per-frame callbacks and keyed timers for their targets. Each update call walks the
 * per-frame callbacks in priority order first, then the timers in the order they were added.
 * Callbacks may schedule and unschedule freely during that walk: removal only sets a flag, new
 * entries go to the end marked fresh, and compact erases and sorts once no tick is running. The
 * pause flag belongs to the target, so it covers its per-frame callback and its timers alike.
 */
#include "engine/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Ref.h"

namespace engine {

// Callbacks are shared so the one that runs is the stored object itself (a mutable lambda keeps
// its state between ticks) and stays alive when its entry is replaced while it runs.
using SharedCallback = std::shared_ptr<Scheduler::Callback>;

// Held by pointer in the list, so a reference to an entry survives growth of the vector during a
// tick. A removed entry stays in place until compact.
struct Scheduler::UpdateEntry {
    Ref* target = nullptr;
    int priority = 0;
    uint64_t order = 0;
    SharedCallback callback;
    bool removed = false;
    bool fresh = false; // added during the current tick; runs from the next one
};

struct Scheduler::TimerEntry {
    Ref* target = nullptr;
    std::string key;
    SharedCallback callback;
    float interval = 0;
    // Counts the runs after the first: 0 fires once, 2 fires three times.
    unsigned repeat = 0;
    float delay = 0;
    double elapsed = 0;
    unsigned runs = 0;
    bool removed = false;
    bool fresh = false;
};

namespace {

// Retains the target while its callback runs, so a callback that drops the last owner of its
// own target does not pull the object away under itself.
template <typename Fn>
void runRetained(Ref* target, Fn&& fn) {
    if (target) target->retain();
    fn();
    if (target) target->release();
}

} // namespace

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, Callback update) {
    if (!update) return;
    // A target has at most one live per-frame callback; a new one replaces the old.
    unscheduleUpdate(target);
    paused_[target] = paused;
    auto entry = std::make_unique<UpdateEntry>();
    entry->target = target;
    entry->priority = priority;
    entry->order = nextOrder_++;
    entry->callback = std::make_shared<Callback>(std::move(update));
    // Inserting by priority now would shift entries under the indices that update is walking, so
    // the entry goes last and compact sorts it in afterwards.
    if (ticking_ > 0) {
        entry->fresh = true;
        updates_.push_back(std::move(entry));
        return;
    }
    // The upper bound puts the entry behind those of equal priority: a new 0 among 0, 0, 5 lands
    // just before the 5.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                               [](int p, const std::unique_ptr<UpdateEntry>& e) { return p < e->priority; });
    updates_.insert(at, std::move(entry));
}

void Scheduler::unscheduleUpdate(Ref* target) {
    for (auto& entry : updates_) {
        if (entry->target == target && !entry->removed) {
            entry->removed = true;
            dirty_ = true;
        }
    }
    if (ticking_ == 0) compact();
}

void Scheduler::schedule(Ref* target, const std::string& key, Callback callback, float interval, unsigned repeat,
                         float delay, bool paused) {
    if (!callback) return;
    // This overwrites the pause state of the whole target, including its other timers.
    paused_[target] = paused;
    // Negative, infinite and NaN intervals become 0, which means firing on every tick.
    const float safeInterval = std::isfinite(interval) && interval > 0 ? interval : 0;
    const float safeDelay = std::isfinite(delay) && delay > 0 ? delay : 0;
    for (auto& timer : timers_) {
        // A live timer with the same key is restarted in place, so it keeps its position in the
        // list and its count of runs begins anew.
        if (timer->target == target && timer->key == key && !timer->removed) {
            timer->callback = std::make_shared<Callback>(std::move(callback));
            timer->interval = safeInterval;
            timer->repeat = repeat;
            timer->delay = safeDelay;
            timer->elapsed = 0;
            timer->runs = 0;
            return;
        }
    }
    auto timer = std::make_unique<TimerEntry>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::make_shared<Callback>(std::move(callback));
    timer->interval = safeInterval;
    timer->repeat = repeat;
    timer->delay = safeDelay;
    timer->fresh = ticking_ > 0;
    timers_.push_back(std::move(timer));
}

void Scheduler::unschedule(Ref* target, const std::string& key) {
    for (auto& timer : timers_) {
        if (timer->target == target && timer->key == key && !timer->removed) {
            timer->removed = true;
            dirty_ = true;
        }
    }
    if (ticking_ == 0) compact();
}

bool Scheduler::isScheduled(const Ref* target, const std::string& key) const {
    for (const auto& timer : timers_)
        if (timer->target == target && timer->key == key && !timer->removed) return true;
    return false;
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    for (auto& entry : updates_)
        if (entry->target == target) entry->removed = true;
    for (auto& timer : timers_)
        if (timer->target == target) timer->removed = true;
    // Unlike the single unschedule calls, this also forgets the pause flag, so no entry for the
    // target's address stays behind.
    paused_.erase(target);
    dirty_ = true;
    if (ticking_ == 0) compact();
}

void Scheduler::unscheduleAll() {
    for (auto& entry : updates_) entry->removed = true;
    for (auto& timer : timers_) timer->removed = true;
    paused_.clear();
    dirty_ = true;
    if (ticking_ == 0) compact();
}

void Scheduler::pauseTarget(Ref* target) { paused_[target] = true; }

void Scheduler::resumeTarget(Ref* target) { paused_[target] = false; }

bool Scheduler::isTargetPaused(const Ref* target) const {
    auto it = paused_.find(target);
    return it != paused_.end() && it->second;
}

void Scheduler::runTimer(TimerEntry& timer, float dt) {
    timer.elapsed += dt;
    // The delay, if there is one, replaces the interval for the first run and is not added to it.
    const double threshold = timer.runs == 0 && timer.delay > 0 ? timer.delay : timer.interval;
    if (timer.elapsed < threshold) return;
    // The callback gets the whole time since the last remainder. With interval 0.5 and 1.3 elapsed
    // it runs once with 1.3, and fmod(0.8, 0.5) leaves 0.3 towards the next run.
    const float sinceLast = static_cast<float>(timer.elapsed);
    // Keep the remainder so a steady interval does not drift, but never fire twice in a tick.
    timer.elapsed = timer.interval > 0 ? std::fmod(timer.elapsed - threshold, static_cast<double>(timer.interval)) : 0;
    ++timer.runs;
    if (timer.repeat != kRepeatForever && timer.runs > timer.repeat) {
        // Marked before the callback runs, so a callback that schedules the same key again on its
        // last run gets a new entry instead of reviving this one.
        timer.removed = true;
        dirty_ = true;
    }
    SharedCallback callback = timer.callback; // the timer may be replaced while it runs
    runRetained(timer.target, [&] { (*callback)(sinceLast); });
}

void Scheduler::update(float dt) {
    // A counter, not a flag: when a callback calls update itself, the inner call must not compact
    // the lists that the outer one is still walking.
    ++ticking_;
    // The count is taken up front because callbacks may append. The fresh flag is still needed for
    // a nested update, whose count would include those new entries.
    const std::size_t updateCount = updates_.size();
    for (std::size_t i = 0; i < updateCount; ++i) {
        UpdateEntry& entry = *updates_[i];
        // Checked right before each call, so a removal or pause made by an earlier callback takes
        // effect within the same tick.
        if (entry.removed || entry.fresh || isTargetPaused(entry.target)) continue;
        SharedCallback callback = entry.callback;
        runRetained(entry.target, [&] { (*callback)(dt); });
    }
    const std::size_t timerCount = timers_.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        TimerEntry& timer = *timers_[i];
        if (timer.removed || timer.fresh || isTargetPaused(timer.target)) continue;
        runTimer(timer, dt);
    }
    --ticking_;
    if (ticking_ == 0) compact();
}

// Must run only when no tick is in progress, as it moves and erases entries.
void Scheduler::compact() {
    bool hadFresh = false;
    for (auto& entry : updates_) {
        hadFresh = hadFresh || entry->fresh;
        entry->fresh = false;
    }
    for (auto& timer : timers_) timer->fresh = false;
    if (dirty_) {
        updates_.erase(std::remove_if(updates_.begin(), updates_.end(),
                                      [](const std::unique_ptr<UpdateEntry>& e) { return e->removed; }),
                       updates_.end());
        timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                     [](const std::unique_ptr<TimerEntry>& t) { return t->removed; }),
                      timers_.end());
        dirty_ = false;
    }
    if (hadFresh) {
        // Entries added during a tick sit at the end regardless of priority. Sorting by priority,
        // then by order of scheduling, gives the same sequence as direct insertion would.
        std::stable_sort(updates_.begin(), updates_.end(),
                         [](const std::unique_ptr<UpdateEntry>& a, const std::unique_ptr<UpdateEntry>& b) {
                             return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
                         });
    }
}

} // namespace engine
