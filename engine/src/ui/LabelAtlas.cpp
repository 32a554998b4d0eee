/*
 * A widget around the character map label. Setting the properties discards the inner label and
 * creates another, while later text changes reuse it. The widget's size is fitted to the inner
 * label after both.
 */
#include "engine/ui/LabelAtlas.h"

namespace engine::ui {

LabelAtlas* LabelAtlas::create() {
    auto* label = new LabelAtlas();
    return finishCreate(label, label->init());
}

bool LabelAtlas::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    return true;
}

void LabelAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth,
                             int itemHeight, const std::string& startCharacter) {
    text_ = text;
    if (renderer_) {
        renderer_->removeFromParent();
        renderer_ = nullptr;
    }
    // The unsigned cast maps a byte above 127 to 128 to 255; a negative value would be refused by
    // the inner label.
    const int first = startCharacter.empty() ? 0 : static_cast<unsigned char>(startCharacter[0]);
    renderer_ = engine::LabelAtlas::create(text, charMapFile, itemWidth, itemHeight, first);
    if (!renderer_) { // the label logs a map it cannot use
        setContentSize(Size());
        return;
    }
    // The new label has missed earlier setColor calls, so it takes the widget's current colour
    // here.
    renderer_->setColor(getColor());
    renderer_->setAnchorPoint(Point(0.5f, 0.5f));
    addRenderer(renderer_, 0);
    fitToRenderer(renderer_);
}

void LabelAtlas::setStringValue(const std::string& text) {
    text_ = text;
    if (renderer_) renderer_->setString(text);
    fitToRenderer(renderer_);
}

void LabelAtlas::setColor(const Color3B& color) {
    Widget::setColor(color);
    if (renderer_) renderer_->setColor(color);
}

} // namespace engine::ui
