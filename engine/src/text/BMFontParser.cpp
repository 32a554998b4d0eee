// Reader for the text variant of the BMFont format: "tag key=value key="quoted value" ...".
#include <cstdlib>
#include <map>
#include <sstream>

#include "engine/BMFont.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Largest accepted scaleW or scaleH: 16384 passes and 16385 fails the common line. Whole numbers
// of this size are exact in float, so the later bounds check on float rectangles loses nothing.
constexpr int kMaxPageSide = 16384;

using Fields = std::map<std::string, std::string>;

// Splits one line into its tag and its key=value fields; quoted values may hold spaces.
std::string splitLine(const std::string& line, Fields& fields) {
    size_t i = 0;
    auto skipSpaces = [&] { while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i; };
    skipSpaces();
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    std::string tag = line.substr(start, i - start);
    while (true) {
        skipSpaces();
        if (i >= line.size()) break;
        size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
        std::string key = line.substr(keyStart, i - keyStart);
        std::string value;
        // A key without '=' keeps an empty value, which intField treats the same as a missing
        // field.
        if (i < line.size() && line[i] == '=') {
            ++i;
            if (i < line.size() && line[i] == '"') {
                size_t close = line.find('"', i + 1);
                // An unclosed quote takes the rest of the line. The index then ends one past the
                // line's size, which the bounds tests here accept as the end.
                if (close == std::string::npos) close = line.size();
                value = line.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                size_t valueStart = i;
                while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
                value = line.substr(valueStart, i - valueStart);
            }
        }
        // A stray "=5" has an empty key and is dropped, but its characters were consumed, so the
        // loop still advances. A repeated key keeps its last value.
        if (!key.empty()) fields[key] = value;
    }
    return tag;
}

// Integer field; false when missing or not a number in a sane range.
bool intField(const Fields& fields, const char* key, long& out) {
    auto it = fields.find(key);
    if (it == fields.end() || it->second.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(it->second.c_str(), &end, 10);
    // Text such as "12px" stops strtol at 'p' and is refused. The range, -1000000 to 2228222, also
    // rejects the clamped result of an overflow and keeps sums such as x + w small. On failure the
    // output is left untouched, which readGlyph relies on for its defaults.
    if (*end != '\0' || v < -1000000 || v > 0x10FFFF * 2L) return false;
    out = v;
    return true;
}

// Writes id and g only once the whole glyph has passed. The id and rectangle are required, while
// offsets, advance and page fall back to zero. The page size in font must already be known.
bool readGlyph(const Fields& f, const BMFontData& font, uint32_t& id, BMFontGlyph& g) {
    long cid, x, y, w, h, xo = 0, yo = 0, adv = 0, page = 0;
    if (!intField(f, "id", cid) || !intField(f, "x", x) || !intField(f, "y", y) ||
        !intField(f, "width", w) || !intField(f, "height", h))
        return false;
    intField(f, "xoffset", xo);
    intField(f, "yoffset", yo);
    intField(f, "xadvance", adv);
    intField(f, "page", page);
    // Only one page file is kept, so glyphs on other pages are refused. On a page 256 wide, x=250
    // with width=6 just fits and width=7 does not. Zero width or height is allowed, as for a
    // space.
    if (cid < 0 || cid > 0x10FFFF || page != 0 || x < 0 || y < 0 || w < 0 || h < 0 ||
        x + w > font.pageWidth || y + h > font.pageHeight)
        return false;
    id = static_cast<uint32_t>(cid);
    g.rect = Rect(float(x), float(y), float(w), float(h));
    g.xOffset = int(xo);
    g.yOffset = int(yo);
    g.xAdvance = int(adv);
    return true;
}

} // namespace

const BMFontGlyph* BMFontData::glyph(uint32_t codePoint) const {
    auto it = glyphs.find(codePoint);
    return it == glyphs.end() ? nullptr : &it->second;
}

int BMFontData::kerning(uint32_t first, uint32_t second) const {
    // The first code point fills the upper 32 bits and the second the lower, matching how the
    // parser stores pairs: (1, 2) becomes 0x0000000100000002, distinct from (2, 1).
    auto it = kernings.find(uint64_t(first) << 32 | second);
    return it == kernings.end() ? 0 : it->second;
}

// Works line by line and ignores tags it does not know. A bad glyph is skipped, but a bad common
// line, a char line before it, a missing page file or a font with no usable glyph fails the parse.
// The error pointer may be null, and after a failure out can hold a partly read font.
bool parseBMFont(const std::string& text, BMFontData& out, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    out = BMFontData();
    bool haveCommon = false;
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        Fields f;
        std::string tag = splitLine(line, f);
        if (tag == "info") {
            if (f.count("face")) out.face = f["face"];
        } else if (tag == "common") {
            long lh, base, sw, sh;
            if (!intField(f, "lineHeight", lh) || !intField(f, "scaleW", sw) || !intField(f, "scaleH", sh) ||
                lh <= 0 || sw <= 0 || sh <= 0 || sw > kMaxPageSide || sh > kMaxPageSide)
                return fail("bad common line " + std::to_string(lineNumber));
            if (!intField(f, "base", base)) base = lh;
            out.lineHeight = int(lh);
            out.base = int(base);
            out.pageWidth = int(sw);
            out.pageHeight = int(sh);
            haveCommon = true;
        } else if (tag == "page") {
            long id;
            if (intField(f, "id", id) && id == 0 && f.count("file")) out.pageFile = f["file"];
        } else if (tag == "char") {
            if (!haveCommon) return fail("char line " + std::to_string(lineNumber) + " before the common line");
            uint32_t id;
            BMFontGlyph g;
            if (readGlyph(f, out, id, g))
                out.glyphs[id] = g;
            else
                log("bitmap font: skipping bad glyph on line %d", lineNumber);
        } else if (tag == "kerning") {
            long first, second, amount;
            // Negative code points are refused because -1 widened to 64 bits sets every bit and
            // would overwrite the other half of the key.
            if (intField(f, "first", first) && intField(f, "second", second) && intField(f, "amount", amount) &&
                first >= 0 && second >= 0)
                out.kernings[uint64_t(first) << 32 | uint64_t(second)] = int(amount);
        }
    }
    if (!haveCommon) return fail("no common line");
    // A later common line may have made the page smaller than it was when a glyph was read.
    for (auto it = out.glyphs.begin(); it != out.glyphs.end();) {
        const Rect& r = it->second.rect;
        if (r.origin.x + r.size.width > static_cast<float>(out.pageWidth) ||
            r.origin.y + r.size.height > static_cast<float>(out.pageHeight)) {
            log("bitmap font: skipping glyph %u, which lies outside the %d x %d page", it->first, out.pageWidth,
                out.pageHeight);
            // The erase returns the entry after the removed one, so only the other branch steps
            // forward.
            it = out.glyphs.erase(it);
        } else {
            ++it;
        }
    }
    // A NUL inside the name would end the path early wherever it is used as a C string, so such a
    // name counts as missing.
    if (out.pageFile.empty() || out.pageFile.find('\0') != std::string::npos) return fail("no page 0 file");
    if (out.glyphs.empty()) return fail("no glyph");
    return true;
}

} // namespace engine
