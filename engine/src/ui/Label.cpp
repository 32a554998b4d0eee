/*
 * A text widget that wraps a bitmap font label and scales it to a requested size. The text, size
 * and font setters store their value and call rebuild, which replaces the inner label when the
 * font changes and then refits size and position. Labels without their own font share a
 * process-wide default.
 */
#include "engine/ui/Label.h"

namespace engine::ui {
namespace {
// Built on first use, so static initialisers in other files can already call it.
std::string& defaultFontFile() {
    static std::string file;
    return file;
}
} // namespace

Label* Label::create() {
    auto* label = new Label();
    return finishCreate(label, label->init());
}

bool Label::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    return true;
}

// Existing labels do not follow a new default until their next rebuild.
void Label::setDefaultFontFile(const std::string& fntFile) { defaultFontFile() = fntFile; }

const std::string& Label::getDefaultFontFile() { return defaultFontFile(); }

void Label::setText(const std::string& text) {
    text_ = text;
    rebuild();
}

void Label::setFontSize(float size) {
    // Zero stands for the font's own size, drawn at scale 1.
    fontSize_ = size > 0 ? size : 0;
    rebuild();
}

void Label::setFontName(const std::string& fntFile) {
    fontFile_ = fntFile;
    rebuild();
}

void Label::setColor(const Color3B& color) {
    Widget::setColor(color);
    if (renderer_) renderer_->setColor(color);
}

void Label::rebuild() {
    const std::string& font = fontFile_.empty() ? defaultFontFile() : fontFile_;
    if (font != loadedFont_) { // a font that failed to load is not retried until it changes
        if (renderer_) renderer_->removeFromParent();
        renderer_ = font.empty() ? nullptr : engine::LabelBMFont::create(text_, font);
        loadedFont_ = font;
        if (renderer_) {
            renderer_->setColor(getColor());
            renderer_->setAnchorPoint(Point(0.5f, 0.5f));
            addRenderer(renderer_, 0);
        }
    }
    if (!renderer_) {
        setContentSize(Size());
        return;
    }
    renderer_->setString(text_);
    const int lineHeight = renderer_->getFont() ? renderer_->getFont()->lineHeight : 0;
    // A font size of 24 with a line height of 32 gives 0.75, so text 200 wide takes up 150. The
    // zero test avoids dividing by an unknown line height.
    const float scale = fontSize_ > 0 && lineHeight > 0 ? fontSize_ / static_cast<float>(lineHeight) : 1;
    renderer_->setScale(scale);
    const Size text = renderer_->getContentSize();
    const Size size(text.width * scale, text.height * scale);
    setContentSize(size);
    renderer_->setPosition(Point(size.width / 2, size.height / 2));
}

} // namespace engine::ui
