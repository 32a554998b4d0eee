/*
 * Handles a failed check: it formats the message, logs it with the condition and source position,
 * then either aborts or returns false so the caller can go on. The abort switch is atomic, starts
 * from a build setting and can be changed at run time.
 */
#include "engine/Check.h"

#include <atomic>
#include <cstdarg>
#include <cstdlib>

#include "engine/Log.h"
#include "engine/Values.h"
#include "engine_testing/TestHooks.h"

namespace engine {
namespace {

#ifdef ENGINE_CHECKS_ABORT
constexpr bool kAbortByDefault = true;
#else
constexpr bool kAbortByDefault = false;
#endif

std::atomic<bool>& abortOnFailure() {
    static std::atomic<bool> value{kAbortByDefault};
    return value;
}

} // namespace

namespace detail {

bool checkFailed(const char* condition, const char* file, int line, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string message = formatTextV(format, args);
    va_end(args);
    log("check failed: %s (%s:%d): %s", condition, file, line, message.c_str());
    if (abortOnFailure().load()) std::abort();
    return false;
}

} // namespace detail

namespace hooks {

bool checksAbortByDefault() { return kAbortByDefault; }

// Hands back the previous setting so that a caller can restore it afterwards.
bool setChecksAbort(bool abort) { return abortOnFailure().exchange(abort); }

} // namespace hooks
} // namespace engine
