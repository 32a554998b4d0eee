#pragma once
// The one source of wall-clock time. The engine never reads a clock for frame timing; this is
// only for calendar dates. Tests install a fixed clock to make "tomorrow" happen.
#include <ctime>
#include <functional>

namespace engine {

class Clock {
public:
    // Seconds since the epoch, from the installed source (the system clock by default).
    // Safe to call from any thread.
    static std::time_t now();
    // Replaces the source for every later now(); null restores the system clock.
    static void setSource(std::function<std::time_t()> source);
};

} // namespace engine
