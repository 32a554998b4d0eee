#pragma once
// Bitmap fonts for the engine's labels: every glyph of a set drawn with Pango in one style,
// packed into one page picture "<name>_0.png", described by "<name>.fnt" in the AngelCode
// BMFont text format (info, common, page, chars, char and kerning lines).
#include <cstdint>
#include <set>
#include <string>

#include "core/Text.h"

namespace assetgen {

struct BitmapFontSpec {
    std::string name;          // file name without ".fnt"
    TextStyle style;           // family, size, colours, outline and shadow of every glyph
    std::set<uint32_t> glyphs; // code points; a space is always added
    bool kerning = false;      // measure kerning pairs (worth it for Latin text only)
};

// Writes "<name>.fnt" and "<name>_0.png" into `folder`; false (with a message) when a glyph
// has no ink in the font (the font lacks it) or a file cannot be written.
bool writeBitmapFont(const std::string& folder, const BitmapFontSpec& spec);

} // namespace assetgen
