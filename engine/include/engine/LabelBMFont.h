#pragma once
// A label in a bitmap font (the text ".fnt" format, see BMFont.h). The page picture is the
// file named by the font, next to the .fnt. Multi-line text is aligned left, centred or right
// within its widest line; with a width limit, lines wrap at spaces.
#include "engine/BMFont.h"
#include "engine/GlyphLabel.h"

namespace engine {

class LabelBMFont : public GlyphLabel {
public:
    // Null when the font or its page picture cannot be loaded. Autoreleased.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width = 0,
                               TextAlignment alignment = TextAlignment::Left);
    bool initWithFile(const std::string& text, const std::string& fntFile, float width, TextAlignment alignment);

    // Switches to another font, keeping the text; false (label unchanged) when it cannot load.
    bool setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return fntFile_; }
    void setAlignment(TextAlignment alignment);
    TextAlignment getAlignment() const { return alignment_; }
    // Wrap width in design units; 0 for no wrapping.
    void setWidth(float width);
    float getWidth() const { return width_; }
    const BMFontData* getFont() const { return font_; }

protected:
    LabelBMFont() = default;
    TextLayout layoutText(const std::string& text) const override;

private:
    const BMFontData* font_ = nullptr; // owned by the font cache
    std::string fntFile_;
    TextAlignment alignment_ = TextAlignment::Left;
    float width_ = 0;
};

} // namespace engine
