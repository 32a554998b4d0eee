#include "LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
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
    UnopenedHandler handler;
    {
        std::lock_guard<std::mutex> lock(gOpenerMutex);
        handler = gUnopened;
    }
    if (handler) handler(shown);
}

bool startsWithNoCase(const std::string& text, const char* prefix) {
    for (std::size_t i = 0; prefix[i]; ++i) {
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

} // namespace

bool isOpenableLink(const std::string& link) {
    for (unsigned char c : link) {
        if (c <= 0x20 || c == 0x7F) return false;
    }
    const char* schemes[] = {"http://", "https://", "market://"};
    for (const char* scheme : schemes) {
        if (startsWithNoCase(link, scheme) && link.size() > std::char_traits<char>::length(scheme)) return true;
    }
    return false;
}

std::string percentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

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
        if (reaped && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) reportUnopened(shown);
    }).detach();
    return true;
}

} // namespace desktop
