#pragma once
// Text drawn with Pango: captions, word art and glyph atlases. Latin text uses DejaVu Sans;
// Chinese and Japanese name their Noto CJK font, since fallback would pick Chinese letterforms
// for Japanese.
#include <cairo.h>
#include <string>

#include "core/Colour.h"

namespace assetgen {

enum class Language { English, Chinese, Japanese };

struct TextStyle {
    std::string family = "DejaVu Sans";
    bool bold = true;
    double size = 24;              // pixel size of the em
    Rgba fill{1, 1, 1, 1};
    Rgba fillBottom{1, 1, 1, 0};   // alpha > 0: vertical gradient from fill (top) to this
    Rgba outline{0, 0, 0, 0};      // alpha 0: no outline
    double outlineWidth = 0;
    Rgba shadow{0, 0, 0, 0};       // alpha 0: no drop shadow
    double shadowOffset = 3;
};

// The font family for a language.
std::string familyFor(Language language);
// Width and height in pixels of the text's ink-free logical box.
void measureText(const std::string& utf8, const TextStyle& style, double& width, double& height);
// Draws the text centred on (cx, cy): shadow, outline, then fill.
void drawText(cairo_t* cr, const std::string& utf8, const TextStyle& style, double cx, double cy);
// The largest size (at most style.size) at which the text fits `maxWidth`.
double fitTextSize(const std::string& utf8, TextStyle style, double maxWidth);

} // namespace assetgen
