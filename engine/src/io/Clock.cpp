#include "engine/Clock.h"

#include <mutex>

namespace engine {
namespace {

struct ClockState {
    std::mutex mutex;
    std::function<std::time_t()> source;
};

ClockState& clockState() {
    static ClockState state;
    return state;
}

} // namespace

std::time_t Clock::now() {
    std::function<std::time_t()> source;
    {
        ClockState& state = clockState();
        std::lock_guard<std::mutex> lock(state.mutex);
        source = state.source;
    }
    // Called outside the lock so a source may itself consult the clock's users.
    return source ? source() : std::time(nullptr);
}

void Clock::setSource(std::function<std::time_t()> source) {
    ClockState& state = clockState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.source = std::move(source);
}

} // namespace engine
