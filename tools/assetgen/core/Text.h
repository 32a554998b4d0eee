#pragma once
// Text drawn with Pango: captions, word art and glyph atlases. One rounded family for Latin:
// Quicksand for running text under Comfortaa for display text (titles, buttons, numbers), both
// bold; Chinese and Japanese name their Noto Sans CJK font (bold, as the Latin faces), since
// fallback would pick Chinese letterforms for Japanese.
#include <cairo.h>
#include <string>

#include "core/Colour.h"

namespace assetgen {

enum class Language { English, Chinese, Japanese };

struct TextStyle {
    std::string family = "Quicksand";
    bool bold = true;
    double size = 24;              // pixel size of the em
    Rgba fill{1, 1, 1, 1};
    Rgba fillBottom{1, 1, 1, 0};   // alpha > 0: vertical gradient from fill (top) to this
    Rgba outline{0, 0, 0, 0};      // alpha 0: no outline
    double outlineWidth = 0;
    Rgba shadow{0, 0, 0, 0};       // alpha 0: no drop shadow
    double shadowOffset = 3;
};

// The font family for a language's running text.
std::string familyFor(Language language);
// The rounded display face of word art, captions, buttons and numbers (Latin); the language's
// own family for Chinese and Japanese.
std::string displayFamilyFor(Language language);
// Width and height in pixels of the text's ink-free logical box.
void measureText(const std::string& utf8, const TextStyle& style, double& width, double& height);
// Draws the text centred on (cx, cy): shadow, outline, then fill.
void drawText(cairo_t* cr, const std::string& utf8, const TextStyle& style, double cx, double cy);
// The largest size (at most style.size) at which the text fits `maxWidth`.
double fitTextSize(const std::string& utf8, TextStyle style, double maxWidth);

} // namespace assetgen
