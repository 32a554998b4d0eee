/*
 * Builds one shell command line, runs it through a pipe and reads the output to its end before
 * closing the pipe for the exit status.
 */
#include "PythonPeer.h"

#include <cstdio>

namespace {

std::string shellQuoted(const std::string& s) {
    std::string quoted = "'";
    // An apostrophe closes the quotes, adds an escaped one and opens them again: it's becomes
    // 'it'\''s'.
    for (char c : s) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

} // namespace

std::string runPython(const std::vector<std::string>& arguments) {
    std::string command = "python3";
    for (const std::string& a : arguments) command += " " + shellQuoted(a);
    // Error output joins the normal output, so a traceback reaches the caller.
    command += " 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return "python3 failed: cannot start it";
    std::string output;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
    int status = ::pclose(pipe);
    if (!output.empty() && output.back() == '\n') output.pop_back();
    return status == 0 ? output : "python3 failed: " + output;
}
