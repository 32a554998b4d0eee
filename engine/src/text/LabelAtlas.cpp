/*
 * Draws text from a texture divided into equal cells, one per character. Creation from a file goes
 * through the texture cache and then joins the texture overload, whose init sets up the grid.
 * Setting the text there triggers the first layout, which calls back into layoutText.
 */
#include "engine/LabelAtlas.h"

#include "engine/Log.h"
#include "engine/TextureCache.h"

namespace engine {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                               int itemHeight, int startCharacter) {
    Texture2D* texture = TextureCache::getInstance().addImage(charMapFile);
    if (!texture) {
        log("character map: cannot load %s", charMapFile.c_str());
        return nullptr;
    }
    return create(text, texture, itemWidth, itemHeight, startCharacter);
}

LabelAtlas* LabelAtlas::create(const std::string& text, Texture2D* texture, int itemWidth, int itemHeight,
                               int startCharacter) {
    auto* label = new LabelAtlas();
    return finishCreate(label, label->initWithTexture(text, texture, itemWidth, itemHeight, startCharacter));
}

bool LabelAtlas::initWithTexture(const std::string& text, Texture2D* texture, int itemWidth, int itemHeight,
                                 int startCharacter) {
    // Refusing a null texture here is what lets layoutText use the texture without testing it.
    if (!Node::init() || !texture || itemWidth <= 0 || itemHeight <= 0 || startCharacter < 0) return false;
    setTexture(texture);
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startCharacter_ = uint32_t(startCharacter);
    // The text comes last because setting it lays out at once, using the texture, cell size and
    // start character stored above.
    setString(text);
    return true;
}

TextLayout LabelAtlas::layoutText(const std::string& text) const {
    Texture2D* t = getTexture();
    return layoutCharMapText(text, itemWidth_, itemHeight_, startCharacter_, t->getPixelsWide(), t->getPixelsHigh());
}

} // namespace engine
