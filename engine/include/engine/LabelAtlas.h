#pragma once
// A label drawn from a character map: a picture of equal glyph cells in a row or a grid, the
// first cell showing `startCharacter` and the following cells the following characters
// (e.g. cells of 40 x 44 starting at '.' for ". / 0 1 ... 9").
#include "engine/GlyphLabel.h"

namespace engine {

class LabelAtlas : public GlyphLabel {
public:
    // Loads the picture through the texture cache; null when it cannot be loaded or the cell
    // size is not positive. Autoreleased.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                              int itemHeight, int startCharacter);
    static LabelAtlas* create(const std::string& text, Texture2D* texture, int itemWidth, int itemHeight,
                              int startCharacter);
    bool initWithTexture(const std::string& text, Texture2D* texture, int itemWidth, int itemHeight,
                         int startCharacter);

    int getItemWidth() const { return itemWidth_; }
    int getItemHeight() const { return itemHeight_; }

protected:
    LabelAtlas() = default;
    TextLayout layoutText(const std::string& text) const override;

private:
    int itemWidth_ = 0, itemHeight_ = 0;
    uint32_t startCharacter_ = 0;
};

} // namespace engine
