#pragma once
// Where each glyph of a label goes: plain functions over font metrics, so the geometry can be
// checked without drawing. Label space has its origin at the bottom left, y up, one texture
// pixel per design unit.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/BMFont.h"
#include "engine/Geometry.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

struct GlyphQuad {
    Rect source; // in the texture, pixels, top-left origin
    Rect dest;   // in label space
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    Size size; // content size: widest line x (lines x line height); zero for empty text
};

// Lays out UTF-8 text in lines split at '\n' and, when maxLineWidth > 0, wrapped at spaces
// (a word longer than the limit is broken between glyphs). Glyphs missing from the font are
// skipped; kerning applies between neighbouring glyphs of a line.
TextLayout layoutBMFontText(const BMFontData& font, const std::string& utf8, TextAlignment alignment,
                            float maxLineWidth = 0);

// Character-map text on one line: byte c shows cell (c - firstChar) of a picture of cells
// cellWidth x cellHeight, counted left to right, then row by row from the top. A byte with no
// cell in the picture leaves its place empty.
TextLayout layoutCharMapText(const std::string& text, int cellWidth, int cellHeight, uint32_t firstChar,
                             int textureWidth, int textureHeight);

} // namespace engine
