/*
 * A touchable widget made of a picture and a title label. Loading a picture or changing state
 * leads to refresh, which picks the frame for the current state and centres both parts in the
 * content size. Title calls are passed on to the label, which handles its own font and layout.
 */
#include "engine/ui/Button.h"

#include "engine/ui/Label.h"
#include "ui/Picture.h"

namespace engine::ui {

Button* Button::create() {
    auto* button = new Button();
    return finishCreate(button, button->init());
}

bool Button::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    picture_ = Sprite::create();
    title_ = Label::create();
    if (!picture_ || !title_) return false;
    picture_->setVisible(false);
    title_->setVisible(false);
    addRenderer(picture_, 0);
    addRenderer(title_, 1);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureSource source) {
    loadTextureNormal(normal, source);
    loadTexturePressed(pressed, source);
    loadTextureDisabled(disabled, source);
}

void Button::loadTextureNormal(const std::string& name, TextureSource source) {
    if (name.empty()) return;
    normal_ = loadPicture(name, source);
    // Only the normal picture offers its size to the button; the pressed and disabled ones are
    // shown at whatever size the button has.
    if (normal_) followPictureSize(pictureSize(normal_.get()));
    refresh();
}

void Button::loadTexturePressed(const std::string& name, TextureSource source) {
    if (name.empty()) return;
    pressed_ = loadPicture(name, source);
    refresh();
}

void Button::loadTextureDisabled(const std::string& name, TextureSource source) {
    if (name.empty()) return;
    disabled_ = loadPicture(name, source);
    refresh();
}

// Disabled wins over pressed, and a state without its own picture falls back to the normal one.
// The result is null when that is not loaded either.
SpriteFrame* Button::getShownFrame() const {
    if (!isBright() && disabled_) return disabled_.get();
    if (isHighlighted() && pressed_) return pressed_.get();
    return normal_.get();
}

void Button::refresh() {
    if (!picture_) return; // during construction
    const Size size = getContentSize();
    const Point centre(size.width / 2, size.height / 2);
    showPicture(picture_, getShownFrame(), size, centre);
    title_->setPosition(centre);
}

void Button::setTitleText(const std::string& text) {
    title_->setText(text);
    // An empty title hides the label, so it also stays hidden until text is first set.
    title_->setVisible(!text.empty());
}

const std::string& Button::getTitleText() const { return title_->getText(); }

void Button::setTitleFontSize(float size) { title_->setFontSize(size); }

void Button::setTitleFontName(const std::string& fntFile) { title_->setFontName(fntFile); }

void Button::setTitleColor(const Color3B& color) { title_->setColor(color); }

// Tints the picture but not the title, whose colour is set separately through setTitleColor.
void Button::setColor(const Color3B& color) {
    Widget::setColor(color);
    picture_->setColor(color);
}

} // namespace engine::ui
