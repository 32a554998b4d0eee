#pragma once
// Bitmap fonts in the text ".fnt" format of the AngelCode BMFont tool: one page picture and
// per-glyph rectangles, offsets and advances, with optional kerning pairs. All metrics are in
// the page picture's pixels, which labels draw one pixel to one design unit.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/Geometry.h"

namespace engine {

struct BMFontGlyph {
    Rect rect;        // in the page picture, top-left origin, pixels
    int xOffset = 0;  // from the pen position to the glyph's left edge
    int yOffset = 0;  // from the line's top down to the glyph's top edge
    int xAdvance = 0; // pen movement after the glyph
};

struct BMFontData {
    std::string face;
    int lineHeight = 0;
    int base = 0;
    int pageWidth = 0, pageHeight = 0;
    std::string pageFile; // file name of page 0 as written in the font (relative to the .fnt)
    std::string pagePath; // set by loadBMFont: the page file next to the .fnt, as a full path
    std::unordered_map<uint32_t, BMFontGlyph> glyphs; // by Unicode code point
    std::unordered_map<uint64_t, int> kernings;       // (first << 32 | second) -> amount

    const BMFontGlyph* glyph(uint32_t codePoint) const;
    int kerning(uint32_t first, uint32_t second) const; // 0 when the pair has none
};

// Parses the text of a .fnt file. Lines it does not know are ignored; a glyph with impossible
// values (negative size, outside the page, on another page) is skipped with a log line. Fails
// (false, with a reason in `error`) without a "common" line, a page 0 file or any glyph.
bool parseBMFont(const std::string& text, BMFontData& out, std::string* error = nullptr);

// Loads a font through FileUtils (parsed fonts are cached by full path); null on failure.
// The returned data lives until clearBMFontCache().
const BMFontData* loadBMFont(const std::string& fntFile);
void clearBMFontCache();

} // namespace engine
