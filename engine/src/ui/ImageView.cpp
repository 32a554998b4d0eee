/*
 * Shows one picture centred in the widget's content size, with refresh reapplying it to an inner
 * sprite.
 */
#include "engine/ui/ImageView.h"

#include "ui/Picture.h"

namespace engine::ui {

ImageView* ImageView::create() {
    auto* image = new ImageView();
    return finishCreate(image, image->init());
}

bool ImageView::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    picture_ = Sprite::create();
    if (!picture_) return false;
    picture_->setVisible(false);
    addRenderer(picture_, 0);
    return true;
}

void ImageView::loadTexture(const std::string& name, TextureSource source) {
    frame_ = loadPicture(name, source);
    // A load that yields no frame still replaces the old one, and the size is updated even then,
    // whereas Button leaves its size alone in that case.
    followPictureSize(pictureSize(frame_.get()));
    refresh();
}

void ImageView::refresh() {
    if (!picture_) return; // during construction
    const Size size = getContentSize();
    showPicture(picture_, frame_.get(), size, Point(size.width / 2, size.height / 2));
}

void ImageView::setColor(const Color3B& color) {
    Widget::setColor(color);
    picture_->setColor(color);
}

} // namespace engine::ui
