/*
 * A widget around the bitmap font label, which is created once a usable font is set. Text and
 * colour set before that are stored and handed over at creation, so calls may come in either
 * order.
 */
#include "engine/ui/LabelBMFont.h"

namespace engine::ui {

LabelBMFont* LabelBMFont::create() {
    auto* label = new LabelBMFont();
    return finishCreate(label, label->init());
}

bool LabelBMFont::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    return true;
}

void LabelBMFont::setFntFile(const std::string& fntFile) {
    // The font loader logs a font it cannot use; the widget then keeps what it had.
    if (renderer_) {
        // Returning before fntFile_ changes keeps the stored name in step with the font actually
        // shown.
        if (!renderer_->setFntFile(fntFile)) return;
    } else {
        renderer_ = engine::LabelBMFont::create(text_, fntFile);
        if (!renderer_) return;
        renderer_->setColor(getColor());
        renderer_->setAnchorPoint(Point(0.5f, 0.5f));
        addRenderer(renderer_, 0);
    }
    fntFile_ = fntFile;
    fitToRenderer(renderer_);
}

void LabelBMFont::setText(const std::string& text) {
    text_ = text;
    if (renderer_) renderer_->setString(text);
    fitToRenderer(renderer_);
}

void LabelBMFont::setColor(const Color3B& color) {
    Widget::setColor(color);
    if (renderer_) renderer_->setColor(color);
}

} // namespace engine::ui
