/*
 * Makes one bitmap font: a page picture and the text file that describes it. Measurer asks Pango
 * for the size of each glyph, the packer places the padded boxes, and drawText paints every glyph
 * into its box. The same measurements then feed the offsets, advances and kerning in the
 * description, so measuring and drawing must use the same style. All glyphs are checked before
 * anything is written, and a single unsuitable one rejects the whole font.
 */
#include "texts/BitmapFont.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <pango/pangocairo.h>
#include <utility>
#include <vector>

#include "core/Files.h"
#include "core/Picture.h"
#include "core/SheetBuilder.h"
#include "engine/Utf8.h"

namespace assetgen {

namespace {

// Pango measurements of a text in the font's style, in pixels with the layout origin at 0, 0.
struct Measured {
    // The ink box encloses the visible pixels and sizes the picture; the logical box is the space
    // the text takes up in a line and gives advance and line height.
    PangoRectangle ink{};
    PangoRectangle logical{};
    int baseline = 0;
    int unknownGlyphs = 0; // glyphs the font could not supply
    std::string family;    // the family Pango really drew with (differs when it fell back)
    double width = 0;      // logical width in fractional pixels
};

// Keeps one Pango layout for all measurements, changing only its text. The 1 by 1 surface exists
// because a Pango cairo layout needs a context; nothing is drawn on it.
class Measurer {
public:
    // The three members build on one another, and C++ initializes them in declaration order, so
    // surface_, cr_ and layout_ must stay declared in that order.
    explicit Measurer(const TextStyle& style)
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1)), cr_(cairo_create(surface_)),
          layout_(pango_cairo_create_layout(cr_)) {
        PangoFontDescription* font = pango_font_description_new();
        pango_font_description_set_family(font, style.family.c_str());
        pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        // An absolute size is in device units, so style.size means pixels whatever the screen
        // resolution setting.
        pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
        pango_layout_set_font_description(layout_, font);
        // The layout keeps its own copy of the description, so this one can be freed.
        pango_font_description_free(font);
    }
    ~Measurer() {
        g_object_unref(layout_);
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    // A copy would release the same Pango and cairo objects twice.
    Measurer(const Measurer&) = delete;
    Measurer& operator=(const Measurer&) = delete;

    Measured measure(const std::string& utf8) {
        pango_layout_set_text(layout_, utf8.c_str(), -1);
        Measured m;
        pango_layout_get_pixel_extents(layout_, &m.ink, &m.logical);
        PangoRectangle exact;
        pango_layout_get_extents(layout_, nullptr, &exact);
        // Pango counts 1024 units to a pixel, so 10752 units are 10.5 pixels. The fraction is kept
        // because kerning compares sums of widths, and rounding each width first could hide or
        // invent a pixel.
        m.width = static_cast<double>(exact.width) / PANGO_SCALE;
        m.baseline = pango_layout_get_baseline(layout_) / PANGO_SCALE;
        m.unknownGlyphs = pango_layout_get_unknown_glyphs_count(layout_);
        m.family = drawnFamily();
        return m;
    }

private:
    // The family of the font of the layout's first run; "" for a blank layout.
    std::string drawnFamily() const {
        PangoLayoutLine* line = pango_layout_get_line_readonly(layout_, 0);
        if (!line || !line->runs) return "";
        // The run belongs to the layout and must not be freed. The description from
        // pango_font_describe is owned here, and its family string dies with it, hence the copy
        // into result.
        const auto* run = static_cast<const PangoGlyphItem*>(line->runs->data);
        PangoFontDescription* described = pango_font_describe(run->item->analysis.font);
        const char* family = pango_font_description_get_family(described);
        std::string result = family ? family : "";
        pango_font_description_free(described);
        return result;
    }

    cairo_surface_t* surface_;
    cairo_t* cr_;
    PangoLayout* layout_;
};

struct Glyph {
    uint32_t codePoint = 0;
    Measured measured;
    // Both offsets include the padding, so they are often negative.
    int x0 = 0, y0 = 0;          // picture box relative to the layout origin
    int width = 0, height = 0;   // picture box size (0 for a blank glyph)
    int pageX = 0, pageY = 0;
};

// Room around the ink for the outline and the drop shadow.
struct Padding {
    int left, top, right, bottom;
};

// The shadow takes half its offset to the right and all of it downwards, and a fully transparent
// one takes no room. An outline of 2.5 with a visible shadow offset of 2 rounds up to 3 and gives
// left 4, top 4, right 5, bottom 6, counting one spare pixel on each side.
Padding paddingFor(const TextStyle& style) {
    const int outline = static_cast<int>(std::ceil(style.outlineWidth));
    const double shadow = style.shadow.a > 0 ? style.shadowOffset : 0;
    return {outline + 1, outline + 1, outline + 1 + static_cast<int>(std::ceil(shadow * 0.5)),
            outline + 1 + static_cast<int>(std::ceil(shadow))};
}

// Double quotes delimit the face value in the info line, so quotes inside the name become single
// ones.
std::string faceName(const std::string& family) {
    std::string face = family;
    std::replace(face.begin(), face.end(), '"', '\'');
    return face;
}

std::string fntText(const BitmapFontSpec& spec, const std::vector<Glyph>& glyphs, int lineHeight, int base,
                    int pageWidth, int pageHeight, const std::map<std::pair<uint32_t, uint32_t>, int>& kernings) {
    std::string text;
    char line[512];
    std::snprintf(line, sizeof line,
                  "info face=\"%s\" size=%d bold=%d italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
                  "padding=0,0,0,0 spacing=2,2 outline=%d\n",
                  faceName(spec.style.family).c_str(), static_cast<int>(std::lround(spec.style.size)),
                  spec.style.bold ? 1 : 0, static_cast<int>(std::ceil(spec.style.outlineWidth)));
    text += line;
    std::snprintf(line, sizeof line,
                  "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0 alphaChnl=0 redChnl=0 "
                  "greenChnl=0 blueChnl=0\n",
                  lineHeight, base, pageWidth, pageHeight);
    text += line;
    text += "page id=0 file=\"" + spec.name + "_0.png\"\n";
    text += "chars count=" + std::to_string(glyphs.size()) + "\n";
    // A glyph advances by its own width; the outline round it overlaps its neighbours' a little
    // rather than spacing the letters apart.
    for (const Glyph& g : glyphs) {
        // The yoffset shifts each glyph so that all baselines meet at base: with base 24, a glyph
        // whose own baseline is 20 moves down by 4.
        std::snprintf(line, sizeof line,
                      "char id=%u x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15\n",
                      g.codePoint, g.pageX, g.pageY, g.width, g.height, g.x0, g.y0 + (base - g.measured.baseline),
                      g.measured.logical.width);
        text += line;
    }
    text += "kernings count=" + std::to_string(kernings.size()) + "\n";
    for (const auto& [pair, amount] : kernings) {
        std::snprintf(line, sizeof line, "kerning first=%u second=%u amount=%d\n", pair.first, pair.second, amount);
        text += line;
    }
    return text;
}

// Kerning is the width of the pair set together minus the two separate widths. Widths of 14.2 and
// 13.1 with a pair width of 25.4 give -1.9, stored as -2. Order counts, so AV and VA are separate
// entries. Every ordered pair is laid out, so 100 glyphs besides the space cost 10000
// measurements.
std::map<std::pair<uint32_t, uint32_t>, int> measureKernings(Measurer& measurer, const std::vector<Glyph>& glyphs) {
    std::map<std::pair<uint32_t, uint32_t>, int> kernings;
    for (const Glyph& first : glyphs) {
        for (const Glyph& second : glyphs) {
            if (first.codePoint == ' ' || second.codePoint == ' ') continue;
            const double pair = measurer.measure(engine::encodeUtf8(first.codePoint) + engine::encodeUtf8(second.codePoint)).width;
            const int amount = static_cast<int>(std::lround(pair - first.measured.width - second.measured.width));
            // A pair without an entry has no adjustment, so zeros are left out.
            if (amount != 0) kernings[{first.codePoint, second.codePoint}] = amount;
        }
    }
    return kernings;
}

} // namespace

bool writeBitmapFont(const std::string& folder, const BitmapFontSpec& spec) {
    Measurer measurer(spec.style);
    const Padding pad = paddingFor(spec.style);
    // The ordered set fixes the glyph order and rules out duplicate entries in the description.
    std::set<uint32_t> codePoints = spec.glyphs;
    codePoints.insert(' ');

    std::vector<Glyph> glyphs;
    std::vector<std::pair<std::string, std::pair<int, int>>> sizes;
    int lineHeight = 0, base = 0;
    for (uint32_t cp : codePoints) {
        Glyph g;
        g.codePoint = cp;
        g.measured = measurer.measure(engine::encodeUtf8(cp));
        // Only the space may be blank; another glyph without ink counts as lacking in the font.
        const bool blank = g.measured.ink.width <= 0 || g.measured.ink.height <= 0;
        // A glyph from a fallback font would show another script's letterforms (Chinese forms
        // in a Japanese font), so the named family must supply every glyph itself.
        if (g.measured.unknownGlyphs > 0 || (blank && cp != ' ') || g.measured.family != spec.style.family) {
            std::fprintf(stderr, "assetgen: font %s: \"%s\" lacks U+%04X (drawn with \"%s\")\n", spec.name.c_str(),
                         spec.style.family.c_str(), cp, g.measured.family.c_str());
            return false;
        }
        if (!blank) {
            g.x0 = g.measured.ink.x - pad.left;
            g.y0 = g.measured.ink.y - pad.top;
            g.width = g.measured.ink.width + pad.left + pad.right;
            g.height = g.measured.ink.height + pad.top + pad.bottom;
            // The index in glyphs serves as the frame name, which lets a packed position find its
            // glyph again whatever order the frames come back in. Blank glyphs are not packed, so
            // they keep position and size 0.
            sizes.push_back({std::to_string(glyphs.size()), {g.width, g.height}});
        }
        // Taking the largest height and baseline gives all glyphs one common line.
        lineHeight = std::max(lineHeight, g.measured.logical.height);
        base = std::max(base, g.measured.baseline);
        glyphs.push_back(g);
    }

    int pageWidth = 0, pageHeight = 0;
    // The call also fills in the page size, so the picture can only be created afterwards.
    for (const PackedFrame& frame : SheetBuilder::pack(sizes, pageWidth, pageHeight)) {
        Glyph& g = glyphs[std::stoul(frame.name)];
        g.pageX = frame.x;
        g.pageY = frame.y;
    }

    Picture page(pageWidth, pageHeight);
    for (const Glyph& g : glyphs) {
        if (g.width == 0) continue;
        // drawText centres the logical box; place the layout origin so the ink lands in the box.
        const double originX = g.pageX - g.x0, originY = g.pageY - g.y0;
        cairo_save(page.cr());
        // The clip keeps outline and shadow pixels from spilling into a neighbour's box on the
        // page.
        cairo_rectangle(page.cr(), g.pageX, g.pageY, g.width, g.height);
        cairo_clip(page.cr());
        drawText(page.cr(), engine::encodeUtf8(g.codePoint), spec.style, originX + g.measured.logical.x + g.measured.width / 2,
                 originY + g.measured.logical.y + g.measured.logical.height / 2.0);
        cairo_restore(page.cr());
    }

    std::map<std::pair<uint32_t, uint32_t>, int> kernings;
    if (spec.kerning) kernings = measureKernings(measurer, glyphs);
    // The description is written only once the picture has been, since it refers to that file by
    // name.
    return writeFile(folder + "/" + spec.name + "_0.png", page.png()) &&
           writeFile(folder + "/" + spec.name + ".fnt",
                     fntText(spec, glyphs, lineHeight, base, pageWidth, pageHeight, kernings));
}

} // namespace assetgen
