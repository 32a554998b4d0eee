/*
 * Draws the game's buttons and its text pictures. Buttons have a size given by the caller and fit
 * their content to it, while word art and captions work the other way round: the text is measured
 * first and the picture is made to fit. The pressed state is handled inside the two button
 * functions by a darker face and a small downward shift.
 */
#include "art/Buttons.h"

#include <algorithm>
#include <cmath>

#include "art/Gloss.h"
#include "core/Shapes.h"

namespace assetgen {

Rgba buttonGreen() { return rgb255(70, 190, 60); }
Rgba buttonOrange() { return rgb255(250, 150, 30); }
Rgba buttonBlue() { return rgb255(40, 140, 230); }
Rgba buttonRed() { return rgb255(225, 60, 70); }
Rgba buttonPurple() { return rgb255(150, 80, 220); }

Picture drawRoundButton(int size, const Rgba& face, Icon icon, bool pressed) {
    Picture picture(size, size);
    cairo_t* cr = picture.cr();
    const double c = size / 2.0, r = size / 2.0 - 3;
    const double dy = pressed ? 2 : 0;
    const Rgba base = pressed ? darker(face, 0.25) : face;
    // The shadow stays at c + 2 in both states. When pressed, the face moves down by the same 2 px
    // and covers it, so the button looks pushed flat.
    circlePath(cr, c, c + 2, r);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    circlePath(cr, c, c + dy, r);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    // The ball is 3 px smaller than the white disc, which leaves a white ring. For size 60 the
    // disc has radius 27, the ball 24 and the icon a size of 40.5.
    drawGlossyBall(cr, c, c + dy, r - 3, base);
    drawIcon(cr, icon, c, c + dy, r * 1.5);
    return picture;
}

Picture drawCaptionButton(int w, int h, const Rgba& face, const std::string& caption, Language language, bool pressed) {
    Picture picture(w, h);
    cairo_t* cr = picture.cr();
    const double dy = pressed ? 2 : 0;
    cairo_save(cr);
    cairo_translate(cr, 0, dy);
    // The panel is 2 px shorter than the picture to leave room for the pressed shift. Corners
    // follow the height up to a cap: 18 for h = 40, but 26 for h = 80.
    drawGlossyPanel(cr, 0, 0, w, h - 2, std::min(h * 0.45, 26.0), pressed ? darker(face, 0.25) : face);
    cairo_restore(cr);
    TextStyle style;
    style.family = displayFamilyFor(language);
    style.size = h * 0.42;
    style.fill = {1, 1, 1, 1};
    style.outline = darker(face, 0.6);
    style.outlineWidth = 2;
    // Needs the family, starting size and outline set above, since the whole style is passed in.
    // The 24 leaves 12 px free on each side.
    style.size = fitTextSize(caption, style, w - 24);
    drawText(cr, caption, style, w / 2.0, (h - 6) / 2.0 + dy);
    return picture;
}

namespace {

// Sizes are rounded up so that no fraction of a pixel is lost. `margin` must cover what the style
// paints outside the letters.
Picture drawStyledText(const std::string& text, const TextStyle& style, double margin) {
    double tw = 0, th = 0;
    measureText(text, style, tw, th);
    const int w = static_cast<int>(std::ceil(tw + 2 * margin));
    const int h = static_cast<int>(std::ceil(th + 2 * margin));
    Picture picture(w, h);
    drawText(picture.cr(), text, style, w / 2.0, h / 2.0);
    return picture;
}

} // namespace

Picture drawWordArt(const std::string& text, Language language, double size, const Rgba& top, const Rgba& bottom,
                    const Rgba& outline) {
    TextStyle style;
    style.family = displayFamilyFor(language);
    style.size = size;
    style.fill = top;
    style.fillBottom = bottom;
    style.outline = outline;
    style.outlineWidth = std::max(2.0, size * 0.08);
    style.shadow = {0, 0, 0, 0.45};
    style.shadowOffset = std::max(2.0, size * 0.07);
    // The margin holds outline and shadow plus 2 px spare: for size 40 that is 3.2 + 2.8 + 2 = 8.
    return drawStyledText(text, style, style.outlineWidth + style.shadowOffset + 2);
}

Picture drawCaption(const std::string& text, Language language, double size, const Rgba& fill, const Rgba& outline) {
    TextStyle style;
    style.family = displayFamilyFor(language);
    style.size = size;
    style.fill = fill;
    style.outline = outline;
    // A fully transparent outline colour means no outline at all, and the margin shrinks to 1 px
    // with it.
    style.outlineWidth = outline.a > 0 ? std::max(1.5, size * 0.07) : 0;
    return drawStyledText(text, style, style.outlineWidth + 1);
}

} // namespace assetgen
