#pragma once
// Character maps: one row of fixed-size cells for the characters '.', '/', '0' … '9' (codes 46
// to 57, in that order), read by the game's atlas labels with '.' as the first character.
// The game writes ".%d" for a combo bonus and "/%d" for a coin balance, so the '.' cell shows a
// plus sign ("+100") and the '/' cell a multiplication sign ("×120").
#include <string>

#include "core/Colour.h"
#include "core/Picture.h"

namespace assetgen {

struct GlyphStyle {
    Rgba top, bottom, outline;
};

// The characters the cells show, in cell order (UTF-8).
const std::string* charMapGlyphs(std::size_t& count);
Picture drawCharMap(int cellWidth, int cellHeight, const GlyphStyle& style);
// The coin spin strip: 12 frames of 48 × 48 in one row, a full turn.
Picture drawCoinStrip();

} // namespace assetgen
