/*
 * Draws wrapped, aligned text with a bitmap font. A font change loads the parsed font and its page
 * texture, then lays out again; alignment and width changes do the same when the value really
 * differs. The font is held by a bare pointer that the font cache owns.
 */
#include "engine/LabelBMFont.h"

#include "engine/Log.h"
#include "engine/TextureCache.h"

namespace engine {

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextAlignment alignment) {
    auto* label = new LabelBMFont();
    return finishCreate(label, label->initWithFile(text, fntFile, width, alignment));
}

bool LabelBMFont::initWithFile(const std::string& text, const std::string& fntFile, float width,
                               TextAlignment alignment) {
    if (!Node::init()) return false;
    alignment_ = alignment;
    width_ = width > 0 ? width : 0;
    if (!setFntFile(fntFile)) return false;
    setString(text);
    return true;
}

// Both the font and its page are loaded before any member changes, so a failure leaves the label
// drawing with what it had.
bool LabelBMFont::setFntFile(const std::string& fntFile) {
    const BMFontData* font = loadBMFont(fntFile);
    if (!font) return false;
    Texture2D* page = TextureCache::getInstance().addImage(font->pagePath);
    if (!page) {
        log("bitmap font: cannot load page %s of %s", font->pageFile.c_str(), fntFile.c_str());
        return false;
    }
    font_ = font;
    fntFile_ = fntFile;
    setTexture(page);
    // Called directly because setString would skip text that has not changed.
    relayout();
    return true;
}

void LabelBMFont::setAlignment(TextAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    relayout();
}

void LabelBMFont::setWidth(float width) {
    // Zero, negative and NaN widths all become 0, which means no wrapping. Normalising before the
    // comparison makes -5 after 0 a no-op.
    width = width > 0 ? width : 0;
    if (width == width_) return;
    width_ = width;
    relayout();
}

TextLayout LabelBMFont::layoutText(const std::string& text) const {
    return font_ ? layoutBMFontText(*font_, text, alignment_, width_) : TextLayout();
}

} // namespace engine
