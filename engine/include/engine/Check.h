#pragma once
// ENGINE_CHECK(condition, format, ...): guards against a programmer error (a node added that
// already has a parent, a null scene). When the condition is false it logs one line naming the
// condition, the place and the formatted message, always; in the dev and sanitizer builds it
// then aborts, so the fault shows where it happens; in a release build it returns false and
// the caller carries on with its refusal. Evaluates to the condition as a bool:
//     if (!ENGINE_CHECK(child, "addChild of null")) return;

namespace engine::detail {
bool checkFailed(const char* condition, const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
} // namespace engine::detail

#define ENGINE_CHECK(condition, ...) \
    (static_cast<bool>(condition) || ::engine::detail::checkFailed(#condition, __FILE__, __LINE__, __VA_ARGS__))
