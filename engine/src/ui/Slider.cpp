/*
 * Draws a bar, its filled part and a ball from a percentage, and turns touches into that
 * percentage. Loading a picture or setting the percentage ends in refresh, which lays out all
 * three sprites from the current state. The listener is called from followTouch only, so
 * setPercent from code stays silent.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "ui/Picture.h"

namespace engine::ui {

Slider* Slider::create() {
    auto* slider = new Slider();
    return finishCreate(slider, slider->init());
}

bool Slider::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    barPicture_ = Sprite::create();
    progressPicture_ = Sprite::create();
    ballPicture_ = Sprite::create();
    if (!barPicture_ || !progressPicture_ || !ballPicture_) return false;
    addRenderer(barPicture_, 0);
    addRenderer(progressPicture_, 1);
    addRenderer(ballPicture_, 2);
    refresh();
    return true;
}

void Slider::loadBarTexture(const std::string& name, TextureSource source) {
    bar_ = loadPicture(name, source);
    // The size is offered before refresh, which lays everything out by the content size. When
    // loading fails, the size stays and the bar is hidden.
    if (bar_) followPictureSize(pictureSize(bar_.get()));
    refresh();
}

void Slider::loadProgressBarTexture(const std::string& name, TextureSource source) {
    progress_ = loadPicture(name, source);
    refresh();
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed,
                                  const std::string& disabled, TextureSource source) {
    // An empty name keeps the picture already loaded for that state, so the three can be set in
    // separate calls.
    if (!normal.empty()) ball_ = loadPicture(normal, source);
    if (!pressed.empty()) ballPressed_ = loadPicture(pressed, source);
    if (!disabled.empty()) ballDisabled_ = loadPicture(disabled, source);
    refresh();
}

void Slider::setPercent(int percent) {
    percent_ = std::clamp(percent, 0, 100);
    refresh();
}

Point Slider::getBallPosition() const { return ballPicture_->getPosition(); }

float Slider::getProgressWidth() const {
    return progressPicture_->isVisible() ? progressPicture_->getContentSize().width * progressPicture_->getScaleX() : 0;
}

void Slider::refresh() {
    // The ball's sprite is created last in init, so once it exists the other two creations have
    // been tried as well.
    if (!ballPicture_) return; // during construction
    const Size size = getContentSize();
    showPicture(barPicture_, bar_.get(), size, Point(size.width / 2, size.height / 2));

    // The progress picture is cut to the filled fraction of its width, then stretched to the
    // filled part of the bar, so its pattern does not squeeze as the percentage changes.
    const float fraction = static_cast<float>(percent_) / 100.0f;
    if (progress_ && percent_ > 0 && size.width > 0) {
        SpriteFrame* frame = progress_.get();
        if (!progressPicture_->isFrameDisplayed(frame)) progressPicture_->setDisplayFrame(frame);
        Rect cut = frame->getRect();
        // A rotated frame is not cut; the whole picture is scaled to the filled part instead.
        if (!frame->isRotated()) {
            cut.size.width *= fraction;
            progressPicture_->setTextureRect(cut);
        }
        const Size shown = progressPicture_->getContentSize();
        progressPicture_->setVisible(shown.width > 0 && shown.height > 0);
        progressPicture_->setAnchorPoint(Point(0, 0.5f));
        progressPicture_->setPosition(Point(0, size.height / 2));
        // An empty sprite has been hidden above, and its size must not be divided by.
        if (shown.width > 0 && shown.height > 0) {
            progressPicture_->setScaleX(size.width * fraction / shown.width);
            progressPicture_->setScaleY(size.height / shown.height);
        }
    } else {
        progressPicture_->setVisible(false);
    }

    SpriteFrame* ball = ball_.get();
    // The disabled picture wins over the pressed one. A state without its own picture falls
    // through to the next choice and finally to the normal ball.
    if (!isBright() && ballDisabled_) ball = ballDisabled_.get();
    else if (isHighlighted() && ballPressed_) ball = ballPressed_.get();
    // The empty size keeps the ball unstretched, centred on the end of the filled part.
    showPicture(ballPicture_, ball, Size(), Point(size.width * fraction, size.height / 2));
    // showPicture returns early without a frame, so the position is set here to keep
    // getBallPosition correct for a slider with no ball picture.
    if (!ball) ballPicture_->setPosition(Point(size.width * fraction, size.height / 2));
}

void Slider::followTouch(const Point& worldPoint) {
    const float width = getContentSize().width;
    if (width <= 0) return;
    const float x = convertToNodeSpace(worldPoint).x;
    // Rounded to the nearest whole percent and limited for fingers beyond the ends: x 130 on a
    // width of 200 gives 65, x -10 gives 0.
    const int percent = std::clamp(static_cast<int>(std::lround(x / width * 100)), 0, 100);
    // Small moves within the same percent neither redraw nor call the listener.
    if (percent == percent_) return;
    setPercent(percent);
    if (sliderListener_) {
        // The listener may release the slider or replace sliderListener_, so a reference and a
        // copy of the function are held during the call.
        RefPtr<Slider> keepAlive(this);
        SliderEventListener listener = sliderListener_;
        listener(this, SliderEventType::PercentChanged);
    }
}

// The ball goes to the finger on first contact, so a tap sets the percentage without a drag.
void Slider::touchBegan(const Point& worldPoint) {
    Widget::touchBegan(worldPoint);
    followTouch(worldPoint);
}

void Slider::touchMoved(const Point& worldPoint) {
    followTouch(worldPoint);
    Widget::touchMoved(worldPoint);
}

} // namespace engine::ui
