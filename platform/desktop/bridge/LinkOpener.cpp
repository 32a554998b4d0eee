/*
 * Hands a target to an external program and waits for its end on a detached thread, so the caller
 * is not held up and no zombie process stays behind. The program name and the handler may be used
 * from several threads, so one mutex guards both.
 */
#include "LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <mutex>
#include <thread>
#include <vector>

#include "engine/Log.h"

extern char** environ;

namespace desktop {
namespace {

std::mutex gOpenerMutex;
std::string gOpener = "xdg-open";
UnopenedHandler gUnopened;

void reportUnopened(const std::string& shown) {
    // Calling a copy after the lock is released lets the handler use the setters here without
    // deadlocking.
    UnopenedHandler handler;
    {
        std::lock_guard<std::mutex> lock(gOpenerMutex);
        handler = gUnopened;
    }
    if (handler) handler(shown);
}

} // namespace

void setOpenerProgram(const std::string& program) {
    std::lock_guard<std::mutex> lock(gOpenerMutex);
    gOpener = program;
}

pid_t spawnOpener(const std::string& target) {
    std::string program;
    {
        std::lock_guard<std::mutex> lock(gOpenerMutex);
        program = gOpener;
    }
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(target.c_str()), nullptr};
    pid_t pid = -1;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        engine::log("cannot start %s", program.c_str());
        return -1;
    }
    return pid;
}

void setUnopenedHandler(UnopenedHandler handler) {
    std::lock_guard<std::mutex> lock(gOpenerMutex);
    gUnopened = std::move(handler);
}

bool openInBackground(const std::string& target, const std::string& shown) {
    pid_t pid = spawnOpener(target);
    if (pid < 0) {
        reportUnopened(shown);
        return false;
    }
    std::thread([pid, shown] {
        int status = 0;
        const bool reaped = waitpid(pid, &status, 0) == pid;
        // A nonzero exit code and death by a signal both count as failure; a failed waitpid tells
        // nothing about the outcome and is not reported.
        if (reaped && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) reportUnopened(shown);
    }).detach();
    return true;
}

} // namespace desktop
