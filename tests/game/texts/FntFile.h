#pragma once
// A reader of AngelCode BMFont text files written for these tests, independent of the engine's:
// the face, the page size and file, and each glyph's rectangle.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace texttest {

struct FntGlyph {
    int x = 0, y = 0, width = 0, height = 0, xAdvance = 0;
};

struct FntFile {
    std::string face;
    int size = 0, outline = 0; // the em in pixels, the outline width drawn round each glyph
    bool bold = false;
    int lineHeight = 0, scaleW = 0, scaleH = 0, pages = 0;
    std::string pageFile;
    std::map<uint32_t, FntGlyph> glyphs;
    std::map<std::pair<uint32_t, uint32_t>, int> kernings;
};

// False when the file cannot be read or lacks its common or page line.
bool readFnt(const std::string& path, FntFile& font);

// Code points of UTF-8 text, line feeds left out; false on malformed UTF-8.
bool codePointsOf(const std::string& utf8, std::vector<uint32_t>& out);

} // namespace texttest
