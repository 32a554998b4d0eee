#pragma once
// A text widget drawn with a bitmap font scaled to a font size. Without a font of its own it
// uses the engine-wide default font; with no usable font it keeps its text and draws nothing.
// Its size is the drawn text's size.
#include <string>

#include "engine/LabelBMFont.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Label : public Widget {
public:
    static Label* create();
    bool init() override;

    // The .fnt file used by labels that name no font of their own ("" for none).
    static void setDefaultFontFile(const std::string& fntFile);
    static const std::string& getDefaultFontFile();

    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    const std::string& getStringValue() const { return text_; }
    // Height of a line in design units; 0 draws the font at its own size.
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    // A .fnt file; "" returns to the default font.
    void setFontName(const std::string& fntFile);
    const std::string& getFontName() const { return fontFile_; }

    void setColor(const Color3B& color) override;
    // The internal bitmap-font label, null while no font could be loaded.
    engine::LabelBMFont* getRenderer() const { return renderer_; }

protected:
    Label() = default;

private:
    void rebuild();
    std::string text_;
    std::string fontFile_;
    float fontSize_ = 0;
    std::string loadedFont_;
    engine::LabelBMFont* renderer_ = nullptr; // internal child
};

} // namespace engine::ui
