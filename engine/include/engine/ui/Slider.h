#pragma once
// A horizontal slider: a bar picture, a progress picture showing the bar's filled part up to
// the percentage, and a ball (knob) at the percentage. Touching or dragging along the bar sets
// the percentage (0..100, whole numbers) and sends a percent-changed event whenever it
// changes. Its size is the bar picture's unless set; the pictures stretch to it.
#include <functional>
#include <string>

#include "engine/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

enum class SliderEventType { PercentChanged };
using SliderEventListener = std::function<void(Ref* sender, SliderEventType type)>;

class Slider : public Widget {
public:
    static Slider* create();
    bool init() override;

    void loadBarTexture(const std::string& name, TextureSource source = TextureSource::File);
    void loadProgressBarTexture(const std::string& name, TextureSource source = TextureSource::File);
    // Any empty name leaves that picture unchanged.
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                              TextureSource source = TextureSource::File);

    // Clamped to 0..100; sends no event.
    void setPercent(int percent);
    int getPercent() const { return percent_; }
    // Replaces the listener; an empty function removes it.
    void addEventListenerSlider(SliderEventListener listener) { sliderListener_ = std::move(listener); }

    // The internal pictures (for layout checks): the ball's centre and the progress width.
    Point getBallPosition() const;
    float getProgressWidth() const;

    void touchBegan(const Point& worldPoint) override;
    void touchMoved(const Point& worldPoint) override;

protected:
    Slider() = default;
    void onSizeChanged() override { refresh(); }
    void onPressStateChanged() override { refresh(); }
    void onBrightChanged() override { refresh(); }

private:
    void refresh();
    void followTouch(const Point& worldPoint);
    RefPtr<SpriteFrame> bar_, progress_, ball_, ballPressed_, ballDisabled_;
    Sprite* barPicture_ = nullptr; // internal children
    Sprite* progressPicture_ = nullptr;
    Sprite* ballPicture_ = nullptr;
    int percent_ = 0;
    SliderEventListener sliderListener_;
};

} // namespace engine::ui
