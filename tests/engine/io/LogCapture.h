#pragma once
// Collects the engine's log lines for the lifetime of the object.
#include <string>
#include <vector>

#include "engine/Log.h"

class LogCapture {
public:
    LogCapture() { engine::setLogSink([this](const std::string& line) { lines.push_back(line); }); }
    ~LogCapture() { engine::setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::vector<std::string> lines;
};
