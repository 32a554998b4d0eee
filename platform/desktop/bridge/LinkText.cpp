/*
 * Works byte by byte: links are matched against a fixed list of schemes, and a subject is filled
 * before it is encoded, so the inserted values get encoded too.
 */
#include "LinkText.h"

#include <cctype>

namespace desktop {
namespace {

bool startsWithNoCase(const std::string& text, const char* prefix) {
    for (std::size_t i = 0; prefix[i]; ++i) {
        // Only the text is lowered, so the prefix must be given in lower case.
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
            // High half first: a space, 0x20, becomes "%20".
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
        // Going on after the value keeps a "%s" inside it literal: "%s-%s" with "%s" and "b" gives
        // "%s-b".
        from = at + value.size();
    }
    return text;
}

} // namespace desktop
