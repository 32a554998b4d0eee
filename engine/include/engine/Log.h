#pragma once
// The engine's debug log. Lines go to stderr and to an optional sink (tests capture them).
#include <functional>
#include <string>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void setLogSink(std::function<void(const std::string&)> sink); // null removes the sink

} // namespace engine
