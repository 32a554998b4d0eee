#pragma once
// The engine's debug log. Each call is one line: it goes to stderr (with a line feed) and to an
// optional sink, which receives the text without a trailing line feed (tests capture it there).
// Safe to call from any thread; lines never interleave.
#include <functional>
#include <string>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Installs the sink that also receives every line; null removes it. The sink runs on the
// logging thread with the log lock held, so it must not log itself.
void setLogSink(std::function<void(const std::string&)> sink);

} // namespace engine
