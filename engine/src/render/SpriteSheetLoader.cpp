/*
 * Turns a property-list sprite sheet into frames held in a cache. loadSpriteSheet reads the
 * dictionary, works out the texture's name, loads that texture once and builds a frame from each
 * table entry, checking the entry's rectangle against the texture's pixel size. Coordinates arrive
 * as brace text, and the point and rectangle parsers share one routine driven by a shape string. A
 * failure before the loop adds no frames, while a bad entry inside it costs only itself.
 */
#include "render/SpriteSheetLoader.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Plist.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {
namespace {

// Reads the numbers of a brace text in order, e.g. "{{1,2},{3,4}}" -> 1 2 3 4, checking that
// braces and commas sit where `shape` has them ('n' stands for a number).
bool parseShaped(const std::string& text, const char* shape, float* numbers) {
    std::size_t at = 0;
    auto skipBlanks = [&] {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    };
    for (const char* s = shape; *s; ++s) {
        skipBlanks();
        if (*s == 'n') {
            if (at >= text.size()) return false;
            // strtod sets errno on overflow but does not clear it on success, so a stale value
            // would reject a good number.
            errno = 0;
            char* end = nullptr;
            const double value = std::strtod(text.c_str() + at, &end);
            // An unmoved `end` means no number was read. strtod also accepts texts such as "inf"
            // and "nan", hence the finite check.
            if (end == text.c_str() + at || errno != 0 || !std::isfinite(value) || std::fabs(value) > 1e7) return false;
            *numbers++ = static_cast<float>(value);
            at = static_cast<std::size_t>(end - text.c_str());
        } else {
            if (at >= text.size() || text[at] != *s) return false;
            ++at;
        }
    }
    skipBlanks();
    // Text left after the last brace fails: "{1,2}x" stops at 5 of 6 characters.
    return at == text.size();
}

// Keeps the slash, so a file name can be appended directly: "ui/menu.plist" gives "ui/",
// "menu.plist" gives an empty string.
std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Accepts a flag stored as a boolean, a string or an integer. Null fails all three casts and so
// counts as false.
bool boolValue(const Ref* value) {
    if (const auto* b = dynamic_cast<const Bool*>(value)) return b->getValue();
    if (const auto* s = dynamic_cast<const String*>(value)) return s->boolValue();
    if (const auto* i = dynamic_cast<const Integer*>(value)) return i->getValue() != 0;
    return false;
}

// An optional "{x,y}" key: `out` unchanged when absent; false when present but malformed.
bool readOptionalPoint(const Dictionary* entry, const char* key, Point& out) {
    if (!entry->hasKey(key)) return true;
    const String* text = entry->valueForKey(key);
    return text && parsePointText(text->text(), out);
}

// On a bad entry returns null and puts the reason in `problem`, which the caller logs.
SpriteFrame* frameFromEntry(const Dictionary* entry, Texture2D* texture, std::string& problem) {
    Rect rect;
    const String* frameText = entry->valueForKey("frame");
    if (!frameText || !parseRectText(frameText->text(), rect)) {
        problem = "\"frame\" is not {{x,y},{w,h}}";
        return nullptr;
    }
    const bool rotated = boolValue(entry->objectForKey("rotated"));
    // A rotated frame is stored turned by 90 degrees: it covers h x w pixels of the texture.
    const float coveredW = rotated ? rect.size.height : rect.size.width;
    const float coveredH = rotated ? rect.size.width : rect.size.height;
    // Touching the texture's edge is allowed. A rotated "{{100,0},{20,60}}" covers 60 x 20 pixels,
    // so it needs a texture at least 160 wide and 20 high.
    if (rect.size.width <= 0 || rect.size.height <= 0 || rect.origin.x < 0 || rect.origin.y < 0 ||
        rect.origin.x + coveredW > static_cast<float>(texture->getPixelsWide()) ||
        rect.origin.y + coveredH > static_cast<float>(texture->getPixelsHigh())) {
        problem = "the rectangle lies outside the texture";
        return nullptr;
    }
    Point offset;
    if (!readOptionalPoint(entry, "offset", offset)) {
        problem = "\"offset\" is not {x,y}";
        return nullptr;
    }
    // Starts as the frame's own size, so an entry without "sourceSize" passes the check below with
    // that size.
    Point sourceSize(rect.size.width, rect.size.height);
    if (!readOptionalPoint(entry, "sourceSize", sourceSize) || sourceSize.x <= 0 || sourceSize.y <= 0) {
        problem = "\"sourceSize\" is not {w,h} with positive sides";
        return nullptr;
    }
    return SpriteFrame::create(texture, rect, rotated, offset, Size(sourceSize.x, sourceSize.y));
}

// A name in the metadata is taken relative to the sheet's directory. Without one the extension is
// swapped: "ui/menu.plist" gives "ui/menu.png".
std::string textureNameFor(const std::string& sheetName, const Dictionary* metadata) {
    const String* named = metadata ? metadata->valueForKey("textureFileName") : nullptr;
    if (named && !named->text().empty()) return directoryOf(sheetName) + named->text();
    const std::size_t dot = sheetName.rfind('.');
    return (dot == std::string::npos ? sheetName : sheetName.substr(0, dot)) + ".png";
}

} // namespace

// `out` is written only after the whole text has matched, so a failed parse leaves the caller's
// value alone.
bool parsePointText(const std::string& text, Point& out) {
    float n[2];
    if (!parseShaped(text, "{n,n}", n)) return false;
    out = Point(n[0], n[1]);
    return true;
}

// Negative sizes and origins parse here; frameFromEntry is what turns them down.
bool parseRectText(const std::string& text, Rect& out) {
    float n[4];
    if (!parseShaped(text, "{{n,n},{n,n}}", n)) return false;
    out = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

bool loadSpriteSheet(SpriteFrameCache& cache, const std::string& sheetName) {
    if (!FileUtils::getInstance().isFileExist(sheetName)) {
        log("sprite sheet %s: file not found", sheetName.c_str());
        return false;
    }
    const Dictionary* root = dictionaryWithContentsOfFile(sheetName);
    // A null root gives null frames, so the one check below also covers an unreadable file and
    // guards the later use of `root`.
    const auto* frames = root ? dynamic_cast<const Dictionary*>(root->objectForKey("frames")) : nullptr;
    if (!frames) {
        log("sprite sheet %s: no \"frames\" dictionary", sheetName.c_str());
        return false;
    }
    const auto* metadata = dynamic_cast<const Dictionary*>(root->objectForKey("metadata"));
    const std::string textureName = textureNameFor(sheetName, metadata);
    Texture2D* texture = TextureCache::getInstance().addImage(textureName);
    if (!texture) {
        log("sprite sheet %s: texture %s cannot be loaded", sheetName.c_str(), textureName.c_str());
        return false;
    }
    for (const auto& [name, value] : frames->entries()) {
        const auto* entry = dynamic_cast<const Dictionary*>(value.get());
        // Holds the reason for an entry of the wrong type, since frameFromEntry is not called
        // then; otherwise that function replaces it on failure.
        std::string problem = "the entry is not a dictionary";
        SpriteFrame* frame = entry ? frameFromEntry(entry, texture, problem) : nullptr;
        if (frame)
            cache.addSpriteFrame(frame, name);
        else
            log("sprite sheet %s: frame %s skipped: %s", sheetName.c_str(), name.c_str(), problem.c_str());
    }
    // True even when every entry was skipped.
    return true;
}

} // namespace engine
