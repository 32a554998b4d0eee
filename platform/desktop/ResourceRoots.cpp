/*
 * Builds the ordered list of folders to search for resources and picks the language from the
 * environment. builtInRoots() gathers candidates without checking them all, and resourceRoots()
 * later drops those that do not exist.
 */
#include "ResourceRoots.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace desktop {
namespace {

std::string programDirectory() {
    char path[4096];
    // readlink does not end the text with a zero byte, so the returned length is used to build the
    // string.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    const std::string exe(path, static_cast<std::size_t>(n));
    // The last slash goes too: "/opt/bin/bubble" gives "/opt/bin".
    return exe.substr(0, exe.rfind('/'));
}

} // namespace

bool isDirectory(const std::string& path) {
    struct stat info{};
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

BuiltInRoots builtInRoots() {
    BuiltInRoots roots;
    const std::string here = programDirectory();
    // An installed program uses its own share/ folder, wherever it was started from and
    // whether or not the build tree it came from still exists.
    std::string installed;
    char resolved[PATH_MAX];
    // realpath fails for a path that does not exist, so `installed` stays empty for a program run
    // from its build folder without installed data.
    if (!here.empty() && realpath((here + "/" BUBBLE_INSTALLED_DATA).c_str(), resolved)) installed = resolved + std::string("/");
    if (!installed.empty()) roots.generated.push_back(installed + "generated");
    roots.generated.push_back(BUBBLE_GENERATED_RESOURCES);
    if (!here.empty()) roots.generated.push_back(here + "/Resources");
    roots.source = !installed.empty() && isDirectory(installed + "resources") ? installed + "resources"
                                                                               : std::string(BUBBLE_SOURCE_RESOURCES);
    return roots;
}

std::vector<std::string> resourceRoots(const Options& options, const BuiltInRoots& builtIn) {
    std::vector<std::string> roots;
    auto add = [&roots](const std::string& dir) {
        if (isDirectory(dir)) roots.push_back(dir);
    };
    add(options.resources);
    std::string generated;
    for (const std::string& candidate : builtIn.generated) {
        if (isDirectory(candidate)) {
            generated = candidate;
            break;
        }
    }
    // Added before the plain generated folder, so its files are found first and the rest still
    // come from there.
    if (options.colourBlind && !generated.empty()) add(generated + "/colourblind");
    add(generated);
    add(builtIn.source);
    return roots;
}

int languageForLocale(const std::string& locale) {
    if (locale.rfind("zh", 0) == 0) return 1;
    if (locale.rfind("ja", 0) == 0) return 9;
    return 0;
}

int systemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset. The first one with a value decides, so LC_ALL=C gives
        // 0 even when LANG is "ja_JP".
        if (value && *value) return languageForLocale(value);
    }
    return 0;
}

} // namespace desktop
