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

std::string fillPlaces(std::string text, const std::vector<std::string>& values) {
    std::size_t from = 0;
    for (const std::string& value : values) {
        std::size_t at = text.find("%s", from);
        if (at == std::string::npos) break;
        text.replace(at, 2, value);
        from = at + value.size();
    }
    return text;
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

bool openInBackground(const std::string& target) {
    pid_t pid = spawnOpener(target);
    if (pid < 0) return false;
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

} // namespace desktop
