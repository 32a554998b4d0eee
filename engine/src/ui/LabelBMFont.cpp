#include "engine/ui/LabelBMFont.h"

#include "engine/Log.h"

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
    if (renderer_) {
        if (!renderer_->setFntFile(fntFile)) {
            log("ui: cannot use bitmap font %s", fntFile.c_str());
            return;
        }
    } else {
        renderer_ = engine::LabelBMFont::create(text_, fntFile);
        if (!renderer_) {
            log("ui: cannot use bitmap font %s", fntFile.c_str());
            return;
        }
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
