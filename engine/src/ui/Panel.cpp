/*
 * A widget with a coloured rectangle and a picture behind its children, both kept at the panel's
 * size, and optional clipping of what it draws. Setting a picture and resizing both go through
 * showPicture, which stretches it over the panel.
 */
#include "engine/ui/Panel.h"

#include "engine/RenderContext.h"
#include "ui/ColorRect.h"
#include "ui/Picture.h"

namespace engine::ui {

Panel* Panel::create() {
    auto* panel = new Panel();
    return finishCreate(panel, panel->init());
}

bool Panel::init() {
    if (!Widget::init()) return false;
    background_ = ColorRect::create();
    backgroundImage_ = Sprite::create();
    if (!background_ || !backgroundImage_) return false;
    // Visibility doubles as the record of whether a picture is set: hasBackgroundImage and
    // onSizeChanged read it, and showPicture clears it when loading fails.
    backgroundImage_->setVisible(false);
    addRenderer(background_, 0);
    addRenderer(backgroundImage_, 1);
    return true;
}

void Panel::setBackgroundColor(const Color4B& color) { background_->setFill(color); }

const Color4B& Panel::getBackgroundColor() const { return background_->getFill(); }

void Panel::setBackgroundImage(const std::string& name, TextureSource source) {
    showPicture(backgroundImage_, loadPicture(name, source), getContentSize(),
                Point(getContentSize().width / 2, getContentSize().height / 2));
}

bool Panel::hasBackgroundImage() const { return backgroundImage_->isVisible(); }

void Panel::onSizeChanged() {
    // The renderers do not exist until init has created them, so a size change before that must
    // pass through harmlessly.
    if (background_) background_->setContentSize(getContentSize());
    if (!backgroundImage_ || !backgroundImage_->isVisible()) return;
    showPicture(backgroundImage_, backgroundImage_->displayFrame(), getContentSize(),
                Point(getContentSize().width / 2, getContentSize().height / 2));
}

void Panel::visit(RenderContext& context) {
    // A hidden panel takes this path too, so no clip is pushed for it.
    if (!clipping_ || !isVisible()) {
        Widget::visit(context);
        return;
    }
    // The context holds the parent's transform here, so the clip is the panel's box in it.
    context.pushClip(boundingBox());
    Widget::visit(context);
    context.popClip();
}

} // namespace engine::ui
