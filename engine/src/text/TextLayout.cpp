/*
 * Computes where glyphs go, without touching textures or nodes. Bitmap font text is decoded, split
 * at newlines, wrapped if a limit is given, measured, and then placed line by line with y pointing
 * up. Character map text is a single row of equal cells. Both return a total size plus pairs of
 * source and destination rectangles.
 */
#include "engine/TextLayout.h"

#include <algorithm>

#include "engine/Utf8.h"

namespace engine {
namespace {

// A character without a glyph takes no space and no kerning. The placement loop in
// layoutBMFontText follows the same rule, so measured widths match where the pen ends.
float advanceOf(const BMFontData& font, const std::u32string& line, size_t i) {
    const BMFontGlyph* g = font.glyph(line[i]);
    if (!g) return 0;
    float kern = i > 0 ? float(font.kerning(line[i - 1], line[i])) : 0.f;
    return float(g->xAdvance) + kern;
}

float widthOf(const BMFontData& font, const std::u32string& line) {
    float w = 0;
    for (size_t i = 0; i < line.size(); ++i) w += advanceOf(font, line, i);
    return w;
}

void trimSpaces(std::u32string& s) {
    while (!s.empty() && s.back() == U' ') s.pop_back();
    size_t lead = 0;
    while (lead < s.size() && s[lead] == U' ') ++lead;
    s.erase(0, lead);
}

// Greedy wrap of one paragraph: break after the last space that keeps the line within the
// limit, else between glyphs.
void wrapParagraph(const BMFontData& font, std::u32string rest, float limit, std::vector<std::u32string>& lines) {
    while (!rest.empty()) {
        float pen = 0;
        size_t lastSpace = std::u32string::npos;
        size_t i = 0;
        for (; i < rest.size(); ++i) {
            float next = pen + advanceOf(font, rest, i);
            // Spaces may run past the limit because they are trimmed at the break. Requiring i > 0
            // puts at least one character on each line, so the loop ends even when the limit is
            // narrower than a glyph.
            if (next > limit && i > 0 && rest[i] != U' ') break;
            if (rest[i] == U' ') lastSpace = i;
            pen = next;
        }
        if (i == rest.size()) {
            // The last piece is stored untrimmed, so its trailing spaces count towards its width.
            lines.push_back(rest);
            return;
        }
        // With a limit of 30 and advances of 10, "ab cd" overflows at 'c', i = 3. The last space
        // is at 2, so the cut is 3, giving "ab" and then "cd". "abcd" has no space and is cut at i
        // = 3 into "abc" and "d".
        size_t cut = lastSpace != std::u32string::npos ? lastSpace + 1 : i;
        std::u32string line = rest.substr(0, cut);
        trimSpaces(line);
        lines.push_back(line);
        rest.erase(0, cut);
        size_t lead = 0;
        while (lead < rest.size() && rest[lead] == U' ') ++lead;
        rest.erase(0, lead);
    }
}

} // namespace

TextLayout layoutBMFontText(const BMFontData& font, const std::string& utf8, TextAlignment alignment,
                            float maxLineWidth) {
    TextLayout layout;
    std::u32string text = decodeUtf8(utf8);
    if (text.empty()) return layout;

    std::vector<std::u32string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find(U'\n', start);
        std::u32string paragraph = text.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start);
        // An empty paragraph bypasses wrapParagraph, which would add no line for it, so blank
        // lines keep their height. "a" followed by a newline therefore yields two lines.
        if (maxLineWidth > 0 && !paragraph.empty())
            wrapParagraph(font, paragraph, maxLineWidth, lines);
        else
            lines.push_back(paragraph);
        if (end == std::u32string::npos) break;
        start = end + 1;
    }

    std::vector<float> widths;
    for (const auto& line : lines) widths.push_back(widthOf(font, line));
    // There is at least one line here, since every pass of the loop above adds one, so the maximum
    // exists.
    float width = *std::max_element(widths.begin(), widths.end());
    float lineHeight = float(font.lineHeight);
    layout.size = Size(width, lineHeight * float(lines.size()));

    for (size_t l = 0; l < lines.size(); ++l) {
        const std::u32string& line = lines[l];
        float slack = width - widths[l];
        // For a block 100 wide and a line of 60 the slack is 40: the pen starts at 0 for left, 20
        // for centre and 40 otherwise.
        float pen = alignment == TextAlignment::Left ? 0 : alignment == TextAlignment::Center ? slack / 2 : slack;
        float lineTop = layout.size.height - lineHeight * float(l);
        for (size_t i = 0; i < line.size(); ++i) {
            const BMFontGlyph* g = font.glyph(line[i]);
            if (!g) continue;
            if (i > 0) pen += float(font.kerning(line[i - 1], line[i]));
            // Glyphs without area, such as spaces, produce no quad but still move the pen.
            if (g->rect.size.width > 0 && g->rect.size.height > 0) {
                // The y offset runs down from the line's top. With the top at 60, an offset of 4
                // and a height of 12, the quad's lower edge is at 44.
                Rect dest(pen + float(g->xOffset), lineTop - float(g->yOffset) - g->rect.size.height,
                          g->rect.size.width, g->rect.size.height);
                layout.quads.push_back({g->rect, dest});
            }
            pen += float(g->xAdvance);
        }
    }
    return layout;
}

// Works on bytes, not code points, so a multi-byte UTF-8 character takes several cells.
TextLayout layoutCharMapText(const std::string& text, int cellWidth, int cellHeight, uint32_t firstChar,
                             int textureWidth, int textureHeight) {
    TextLayout layout;
    if (cellWidth <= 0 || cellHeight <= 0 || text.empty()) return layout;
    int columns = textureWidth / cellWidth;
    int rows = textureHeight / cellHeight;
    layout.size = Size(float(cellWidth) * float(text.size()), float(cellHeight));
    for (size_t i = 0; i < text.size(); ++i) {
        long index = long(static_cast<unsigned char>(text[i])) - long(firstChar);
        // A byte outside the map is skipped, but its cell stays blank because positions come from
        // i. The columns test also prevents a division by zero below when a cell is wider than the
        // texture.
        if (index < 0 || columns <= 0 || index >= long(columns) * rows) continue;
        // With 10 columns and a first character of 48, 'A' (65) has index 17, which is column 7 of
        // row 1.
        long column = index % columns, row = index / columns;
        Rect source(float(column * cellWidth), float(row * cellHeight), float(cellWidth), float(cellHeight));
        Rect dest(float(i) * float(cellWidth), 0, float(cellWidth), float(cellHeight));
        layout.quads.push_back({source, dest});
    }
    return layout;
}

} // namespace engine
