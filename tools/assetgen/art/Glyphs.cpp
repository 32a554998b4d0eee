/*
 * Draws strips of equal cells in one row: characters centred in theirs, and a coin at twelve
 * angles. The character list sets both the number of cells and their order, so a change there
 * moves the cells after it.
 */
#include "art/Glyphs.h"

#include <algorithm>
#include <cmath>

#include "art/Icons.h"
#include "core/Shapes.h"
#include "core/Text.h"

namespace assetgen {

const std::string* charMapGlyphs(std::size_t& count) {
    static const std::string glyphs[] = {"+", "×", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    count = sizeof(glyphs) / sizeof(glyphs[0]);
    return glyphs;
}

Picture drawCharMap(int cellWidth, int cellHeight, const GlyphStyle& glyphStyle) {
    std::size_t count = 0;
    const std::string* glyphs = charMapGlyphs(count);
    Picture picture(cellWidth * static_cast<int>(count), cellHeight);
    TextStyle style;
    style.size = cellHeight * 1.3;
    style.fill = glyphStyle.top;
    style.fillBottom = glyphStyle.bottom;
    style.outline = glyphStyle.outline;
    // Must be set before the final size, which subtracts it twice: a cell 40 high gives 2.4, so
    // the height limit is (40 - 4.8 - 2) / 0.73, about 45.5.
    style.outlineWidth = std::max(1.5, cellHeight * 0.06);
    // One size for every digit, so the numbers line up: digits fill about 0.73 of the em, and
    // the outline needs its own room inside the cell.
    style.size = std::min((cellHeight - 2 * style.outlineWidth - 2) / 0.73, fitTextSize("0", style, cellWidth - 2));
    for (std::size_t i = 0; i < count; ++i) {
        cairo_save(picture.cr());
        // A clip can only shrink, so each cell has its own save and restore; without them the
        // second cell's clip would be empty.
        cairo_rectangle(picture.cr(), static_cast<double>(i) * cellWidth, 0, cellWidth, cellHeight);
        cairo_clip(picture.cr());
        drawText(picture.cr(), glyphs[i], style, (static_cast<double>(i) + 0.5) * cellWidth, cellHeight / 2.0);
        cairo_restore(picture.cr());
    }
    return picture;
}

Picture drawCoinStrip() {
    constexpr int frames = 12, size = 48;
    Picture picture(frames * size, size);
    cairo_t* cr = picture.cr();
    for (int f = 0; f < frames; ++f) {
        const double angle = f * 2 * M_PI / frames;
        // At frames 3 and 9 the cosine is about 0; the floor leaves a thin sliver and a scale
        // cairo can invert.
        const double squeeze = std::max(0.08, std::fabs(std::cos(angle)));
        const double cx = f * size + size / 2.0, cy = size / 2.0;
        // The coin's edge shows as it turns away.
        const double edge = 4 * std::sin(angle);
        cairo_save(cr);
        // At frame 3 edge is 4, so the dark disc moves 2 right and the face 2 left; at frame 9
        // they swap sides.
        cairo_translate(cr, cx + edge * 0.5, cy);
        cairo_scale(cr, squeeze, 1);
        circlePath(cr, 0, 0, 21);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 0.66, 0.4, 0.03);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, cx - edge * 0.5, cy);
        cairo_scale(cr, squeeze, 1);
        drawCoin(cr, 0, 0, 42);
        cairo_restore(cr);
    }
    return picture;
}

} // namespace assetgen
