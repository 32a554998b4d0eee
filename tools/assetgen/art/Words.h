#pragma once
// Words baked into pictures, in English, Chinese and Japanese (the pictures with words come in
// an "en", a "cn" and a "jp" version).
#include <string>

#include "core/Text.h"

namespace assetgen {

struct Words {
    const char* en;
    const char* cn;
    const char* jp;
    std::string in(Language language) const {
        return language == Language::Chinese ? cn : language == Language::Japanese ? jp : en;
    }
};

// The languages that get their own version of every picture with words.
constexpr Language kWordLanguages[] = {Language::English, Language::Chinese, Language::Japanese};

// "en", "cn" or "jp": the file-name suffix of a language's version.
inline std::string suffixFor(Language language) {
    return language == Language::Chinese ? "cn" : language == Language::Japanese ? "jp" : "en";
}

} // namespace assetgen
