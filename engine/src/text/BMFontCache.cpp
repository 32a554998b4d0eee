// Parsed bitmap fonts, cached by the .fnt file's full path for the life of the process (or
// until cleared), so labels that change font or text every frame never re-read a file.
#include <memory>
#include <unordered_map>

#include "engine/BMFont.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {
namespace {

std::unordered_map<std::string, std::unique_ptr<BMFontData>>& fontCache() {
    static std::unordered_map<std::string, std::unique_ptr<BMFontData>> cache;
    return cache;
}

std::string directoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

const BMFontData* loadBMFont(const std::string& fntFile) {
    if (fntFile.empty()) return nullptr;
    FileUtils& files = FileUtils::getInstance();
    std::string fullPath = files.fullPathForFilename(fntFile);
    auto& cache = fontCache();
    auto found = cache.find(fullPath);
    if (found != cache.end()) return found->second.get();

    bool ok = false;
    std::string text = files.getFileData(fullPath, &ok);
    if (!ok) {
        log("bitmap font: cannot read %s", fntFile.c_str());
        return nullptr;
    }
    auto font = std::make_unique<BMFontData>();
    std::string error;
    if (!parseBMFont(text, *font, &error)) {
        log("bitmap font: %s: %s", fntFile.c_str(), error.c_str());
        return nullptr;
    }
    font->pagePath = directoryOf(fullPath) + font->pageFile;
    const BMFontData* result = font.get();
    cache[fullPath] = std::move(font);
    return result;
}

void clearBMFontCache() { fontCache().clear(); }

} // namespace engine
