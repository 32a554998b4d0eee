#pragma once
// Words baked into pictures, in English and Chinese (the pictures with words come in an "en"
// and a "cn" version).
#include <string>

#include "core/Text.h"

namespace assetgen {

struct Words {
    const char* en;
    const char* cn;
    std::string in(Language language) const { return language == Language::Chinese ? cn : en; }
};

// "en" or "cn": the file-name suffix of a language's version.
inline std::string suffixFor(Language language) { return language == Language::Chinese ? "cn" : "en"; }

} // namespace assetgen
