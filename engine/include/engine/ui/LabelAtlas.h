#pragma once
// A character-map text widget: cells of a picture for consecutive characters (for example
// 40 x 44 cells starting at '.'). Its size is the text's size.
#include <string>

#include "engine/LabelAtlas.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class LabelAtlas : public Widget {
public:
    static LabelAtlas* create();
    bool init() override;

    // Sets text and map together; an unusable picture leaves the widget without text drawing
    // (the label logs it).
    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                     const std::string& startCharacter);
    void setStringValue(const std::string& text);
    const std::string& getStringValue() const { return text_; }
    void setColor(const Color3B& color) override;
    engine::LabelAtlas* getRenderer() const { return renderer_; } // null without a usable map

protected:
    LabelAtlas() = default;

private:
    std::string text_;
    engine::LabelAtlas* renderer_ = nullptr; // internal child
};

} // namespace engine::ui
