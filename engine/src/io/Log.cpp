/*
 * Formats each message into one line and passes it to stderr and to an optional sink. Both outputs
 * are settings in one shared state, and its mutex is held while they are used or changed, so lines
 * from several threads do not mix.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "engine/Values.h"
#include "engine_testing/TestHooks.h"

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::function<void(const std::string&)> sink;
    bool echo = true;
};

// Built on first use, so logging also works from the constructors of other static objects.
LogState& logState() {
    static LogState state;
    return state;
}

} // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = formatTextV(format, args);
    va_end(args);
    // A format that already ends its line (as printf-style call sites often do) gives one line.
    if (!line.empty() && line.back() == '\n') line.pop_back();

    LogState& state = logState();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.echo) std::fprintf(stderr, "%s\n", line.c_str());
    // The sink runs with the mutex held, so it must not call log or setLogSink itself.
    if (state.sink) state.sink(line);
}

void setLogSink(std::function<void(const std::string&)> sink) {
    LogState& state = logState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.sink = std::move(sink);
}

namespace hooks {

// Returns the previous setting so that a caller can restore it.
bool setLogEcho(bool echo) {
    LogState& state = logState();
    std::lock_guard<std::mutex> lock(state.mutex);
    const bool old = state.echo;
    state.echo = echo;
    return old;
}

} // namespace hooks
} // namespace engine
