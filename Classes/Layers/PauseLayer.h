#pragma once
// The pause dialog over a running game: resume, restart in place, leave to the main menu
// (saving the game), the shoot-button switch and the two volume sliders. The director is
// paused for as long as the dialog exists, so nothing moves beneath it.
#include "Layers/LayerSkeleton.h"
#include "engine/Layer.h"
#include "engine/ui/Slider.h"

class PauseLayer : public engine::LayerColor {
public:
    static PauseLayer* create(); // autoreleased; null when the set-up fails
    bool init() override;

    // Touch handlers (ended only); the game screen's Back key calls PlayCallback(nullptr, Ended).
    void MenuCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void PlayCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void RePlayCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void UseShootBtnCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    // Slider handlers (percent changed only).
    void musicSliderCallback(engine::Ref* sender, engine::ui::SliderEventType type);
    void soundSliderCallback(engine::Ref* sender, engine::ui::SliderEventType type);

    const layers::ScreenLayout& layout() const { return layout_; }

protected:
    PauseLayer();
    ~PauseLayer() override;

private:
    layers::SheetLoan sheets_;
    layers::ScreenLayout layout_;
    bool closing_ = false; // a handler has already resumed, restarted or left the game
};
