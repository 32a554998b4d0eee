#pragma once
// Runs python3 with the given arguments (shell-quoted here) and returns what it printed without
// the last line feed, or "python3 failed: ..." with its output when it exits non-zero.
#include <string>
#include <vector>

std::string runPython(const std::vector<std::string>& arguments);
