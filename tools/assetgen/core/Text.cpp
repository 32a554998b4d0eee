/*
 * Turns UTF-8 strings into filled, outlined and shadowed cairo shapes through Pango, centred on a
 * given point. Measuring and drawing build their layout with the same helper, so a size found by
 * fitting suits the later drawing. A caller fits first, stores the result in its style, then
 * draws.
 */
#include "core/Text.h"

#include <pango/pangocairo.h>

namespace assetgen {

std::string familyFor(Language language) {
    switch (language) {
    case Language::Chinese: return "Noto Sans CJK SC";
    case Language::Japanese: return "Noto Sans CJK JP";
    case Language::English: break;
    }
    return "Quicksand";
}

std::string displayFamilyFor(Language language) {
    return language == Language::English ? "Comfortaa" : familyFor(language);
}

namespace {

// The caller owns the returned layout and must release it with g_object_unref.
PangoLayout* makeLayout(cairo_t* cr, const std::string& utf8, const TextStyle& style) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, style.family.c_str());
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // Absolute size means drawing units rather than points, counted in 1/PANGO_SCALE steps: size
    // 30 is passed as 30 × 1024 = 30720.
    pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    pango_layout_set_text(layout, utf8.c_str(), -1);
    return layout;
}

// A scratch context for measuring, with the same font options as drawing.
struct MeasureContext {
    // Declared before `cr`, because members initialise in this order and the context needs the
    // surface.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    ~MeasureContext() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
};

} // namespace

void measureText(const std::string& utf8, const TextStyle& style, double& width, double& height) {
    MeasureContext context;
    PangoLayout* layout = makeLayout(context.cr, utf8, style);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    width = static_cast<double>(logical.width) / PANGO_SCALE;
    height = static_cast<double>(logical.height) / PANGO_SCALE;
    g_object_unref(layout);
}

void drawText(cairo_t* cr, const std::string& utf8, const TextStyle& style, double cx, double cy) {
    cairo_save(cr);
    PangoLayout* layout = makeLayout(cr, utf8, style);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    const double w = static_cast<double>(logical.width) / PANGO_SCALE;
    const double h = static_cast<double>(logical.height) / PANGO_SCALE;
    // Layouts are placed by their top-left origin, so half the logical width is taken off: w = 100
    // at cx = 75 starts at x = 25.
    const double x = cx - w / 2 - static_cast<double>(logical.x) / PANGO_SCALE;
    const double y = cy - h / 2 - static_cast<double>(logical.y) / PANGO_SCALE;

    if (style.shadow.a > 0) {
        cairo_move_to(cr, x + style.shadowOffset * 0.5, y + style.shadowOffset);
        pango_cairo_layout_path(cr, layout);
        if (style.outlineWidth > 0) {
            // A stroke straddles its path, so the width is doubled: outlineWidth 3 strokes 6,
            // leaving 3 outside the glyphs.
            cairo_set_line_width(cr, style.outlineWidth * 2);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            setColour(cr, style.shadow);
            cairo_stroke_preserve(cr);
        }
        setColour(cr, style.shadow);
        cairo_fill(cr);
    }
    cairo_move_to(cr, x, y);
    pango_cairo_layout_path(cr, layout);
    if (style.outline.a > 0 && style.outlineWidth > 0) {
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColour(cr, style.outline);
        cairo_stroke_preserve(cr);
    }
    // Filling after the outline covers the stroke's inner half. A fillBottom with zero alpha
    // selects the flat fill.
    if (style.fillBottom.a > 0) {
        fillLinearGradient(cr, 0, cy - h / 2, 0, cy + h / 2, {{0.15, style.fill}, {0.85, style.fillBottom}});
    } else {
        setColour(cr, style.fill);
        cairo_fill(cr);
    }
    g_object_unref(layout);
    cairo_restore(cr);
}

// `style` is a copy, so the caller must store the returned size. The outline counts on both sides:
// maxWidth 104 with outlineWidth 2.5 leaves 99 for the text. Shrinking stops at 6 or just below,
// even if the text is still too wide.
double fitTextSize(const std::string& utf8, TextStyle style, double maxWidth) {
    double w = 0, h = 0;
    while (style.size > 6) {
        measureText(utf8, style, w, h);
        if (w + style.outlineWidth * 2 <= maxWidth) break;
        style.size -= 1;
    }
    return style.size;
}

} // namespace assetgen
