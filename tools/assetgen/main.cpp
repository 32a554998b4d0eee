// assetgen --out DIR [--only NAME]... [--list] [--<command> ARG]...
// Runs every registered generator (or only the named ones) into DIR, then any command modes.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include "Generator.h"

namespace {

void printUsage() {
    std::fprintf(stderr, "usage: assetgen --out DIR [--only GENERATOR]... [--list]");
    for (const auto& [flag, fn] : assetgen::commands()) std::fprintf(stderr, " [%s ARG]", flag.c_str());
    std::fprintf(stderr, "\n");
}

// A path that cannot be examined counts as not a directory, just like a missing one. stat follows
// symbolic links, so a link to a directory passes.
bool isDirectory(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// An empty only list selects every generator. A failing generator is reported but does not stop
// the later ones, so one run shows all the failures; the result is false if at least one failed.
bool runGenerators(const std::string& outRoot, const std::vector<std::string>& only) {
    bool ok = true;
    for (const auto& [name, fn] : assetgen::generators()) {
        if (!only.empty() && std::find(only.begin(), only.end(), name) == only.end()) continue;
        if (!fn(outRoot)) {
            std::fprintf(stderr, "assetgen: generator '%s' failed\n", name.c_str());
            ok = false;
        }
    }
    return ok;
}

} // namespace

// Exit status is 0 for success or --list, 1 when a generator or command fails, and 2 for bad
// arguments.
int main(int argc, char** argv) {
    std::string outRoot;
    std::vector<std::string> only;
    std::vector<std::pair<std::string, std::string>> requested;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but comes last fails its branch test and ends up in the
        // error branch.
        const bool hasValue = i + 1 < argc;
        if (arg == "--list") {
            list = true;
        } else if (arg == "--out" && hasValue) {
            outRoot = argv[++i];
        } else if (arg == "--only" && hasValue) {
            only.push_back(argv[++i]);
        } else if (assetgen::commands().count(arg) && hasValue) {
            // Commands are only queued here; they run after generation, in command-line order.
            requested.emplace_back(arg, argv[++i]);
        } else {
            std::fprintf(stderr, "assetgen: unknown or incomplete option '%s'\n", arg.c_str());
            printUsage();
            return 2;
        }
    }
    // Listing needs no --out and generates nothing, but a bad option has already ended the run.
    if (list) {
        for (const auto& [name, fn] : assetgen::generators()) std::printf("%s\n", name.c_str());
        return 0;
    }
    if (outRoot.empty()) {
        printUsage();
        return 2;
    }
    // All names are checked before a generator runs, so a mistyped one cannot leave a partly
    // generated root.
    for (const auto& name : only) {
        if (!assetgen::generators().count(name)) {
            std::fprintf(stderr, "assetgen: no generator named '%s'\n", name.c_str());
            return 2;
        }
    }
    // Commands read the generated root; make it first when a command runs on its own.
    const bool generate = requested.empty() || !only.empty() || !isDirectory(outRoot);
    if (generate && !runGenerators(outRoot, only)) return 1;
    for (const auto& [flag, argument] : requested) {
        // The flag passed the count test during parsing, so this lookup finds an existing entry
        // and does not insert an empty one.
        if (!assetgen::commands()[flag](argument, outRoot)) {
            std::fprintf(stderr, "assetgen: %s %s failed\n", flag.c_str(), argument.c_str());
            return 1;
        }
    }
    return 0;
}
