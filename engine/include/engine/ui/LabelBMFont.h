#pragma once
// A bitmap-font text widget whose font file can be set at run time. Text given before a font
// is kept and shown once a font is set. Its size is the text's size.
#include <string>

#include "engine/LabelBMFont.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class LabelBMFont : public Widget {
public:
    static LabelBMFont* create();
    bool init() override;

    // Loads the .fnt file; an unusable file keeps the previous font (the font loader logs it).
    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return fntFile_; }
    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    const std::string& getStringValue() const { return text_; }
    void setColor(const Color3B& color) override;
    engine::LabelBMFont* getRenderer() const { return renderer_; } // null until a font loads

protected:
    LabelBMFont() = default;

private:
    std::string fntFile_;
    std::string text_;
    engine::LabelBMFont* renderer_ = nullptr; // internal child
};

} // namespace engine::ui
