#pragma once
// What character-map and bitmap-font labels share: a text laid out into glyph quads on one
// texture, drawn in one call with the label's colour and cascaded opacity. The layout is
// rebuilt only when the text (or font, alignment, width) changes, so a label may be given
// its text every frame.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/RenderDevice.h"
#include "engine/TextLayout.h"
#include "engine/Texture2D.h"

namespace engine {

class GlyphLabel : public Node {
public:
    // Sets the text (UTF-8 for bitmap fonts, bytes for character maps); the content size
    // follows the text.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    Texture2D* getTexture() const { return texture_.get(); }
    void setBlendMode(BlendMode blend) { blend_ = blend; }
    BlendMode getBlendMode() const { return blend_; }
    // Glyph quads of the current text in label space (see TextLayout.h).
    const TextLayout& getLayout() const { return layout_; }
    // How many times the quads were rebuilt (a cheap check that unchanged text costs nothing).
    unsigned getLayoutCount() const { return layoutCount_; }

    void draw(RenderContext& context) override;

protected:
    GlyphLabel() = default;
    // Lays out `text` for the label's font; called only when something changed.
    virtual TextLayout layoutText(const std::string& text) const = 0;
    void setTexture(Texture2D* texture) { texture_ = texture; }
    // Rebuilds the quads and the content size now.
    void relayout();

private:
    RefPtr<Texture2D> texture_;
    std::string text_;
    TextLayout layout_;
    BlendMode blend_ = BlendMode::Normal;
    unsigned layoutCount_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
};

} // namespace engine
