#include "PageSettings.h"

#include <emscripten.h>

#include <cerrno>
#include <cstdlib>

#include "ResourceRoots.h"

// The value of `name` in the page's query string (null when absent, "1" for a bare name), and
// the browser's language or the page's origin; malloc'd by the page, freed by the caller.
// clang-format off
EM_JS(char*, pageQueryValue, (const char* name), {
    const params = new URLSearchParams(window.location.search);
    const key = UTF8ToString(name);
    if (!params.has(key)) return 0;
    const value = params.get(key) || '1';
    const size = lengthBytesUTF8(value) + 1;
    const out = _malloc(size);
    stringToUTF8(value, out, size);
    return out;
});
EM_JS(char*, pageBrowserText, (int origin), {
    const value = origin ? window.location.origin : (navigator.language || "");
    const size = lengthBytesUTF8(value) + 1;
    const out = _malloc(size);
    stringToUTF8(value, out, size);
    return out;
});
// clang-format on

namespace web {
namespace {

std::string taken(char* text) {
    std::string value = text ? text : "";
    std::free(text);
    return value;
}

std::string queryValue(const char* name) { return taken(pageQueryValue(name)); }
std::string browserText(bool origin) { return taken(pageBrowserText(origin ? 1 : 0)); }

// A whole number in [low, high], or `fallback` for anything else.
long wholeNumber(const std::string& text, long low, long high, long fallback) {
    if (text.empty()) return fallback;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < low || value > high) return fallback;
    return value;
}

} // namespace

void pageSize(int& width, int& height) {
    width = EM_ASM_INT({ return Math.max(1, Math.floor(window.innerWidth)); });
    height = EM_ASM_INT({ return Math.max(1, Math.floor(window.innerHeight)); });
}

PageSettings readPageSettings() {
    PageSettings settings;
    const std::string language = queryValue("language");
    const long code = wholeNumber(language, 0, 99, -1);
    // The browser's language names its locale as "zh-CN" does; the engine's codes follow the
    // desktop's reading of locale names.
    settings.language = code >= 0 ? int(code) : desktop::languageForLocale(browserText(false));
    settings.colourBlind = !queryValue("colour-blind").empty();
    settings.frameLimit = wholeNumber(queryValue("frames"), 1, 100000000, 0);
    settings.serverUrl = browserText(true);
    pageSize(settings.width, settings.height);
    return settings;
}

} // namespace web
