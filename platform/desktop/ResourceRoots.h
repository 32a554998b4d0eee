#pragma once
// Where the bubble program looks for resources, and which language it starts in.
#include <string>
#include <vector>

#include "CommandLine.h"

namespace desktop {

struct BuiltInRoots {
    std::vector<std::string> generated; // candidates, in order; only existing ones are used
    std::string source;                 // the source tree's Resources/
};

// The built-in roots of this build: an installed program's share/bubble/generated, the build
// tree's generated Resources, a Resources folder next to the program; an installed program's
// share/bubble/resources, else the source Resources.
BuiltInRoots builtInRoots();

// Resource roots, first searched first: --resources, the generated root's "colourblind"
// folder (with --colour-blind), the first existing generated root, the source root. Only
// existing directories are returned.
std::vector<std::string> resourceRoots(const Options& options, const BuiltInRoots& builtIn);

// True for an existing directory.
bool isDirectory(const std::string& path);

// The engine language code for a locale name ("zh_CN.UTF-8" -> 1, "ja_JP" -> 9, else 0).
int languageForLocale(const std::string& locale);
// From LC_ALL, LC_MESSAGES or LANG, the first one set.
int systemLanguage();

} // namespace desktop
