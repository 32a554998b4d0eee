#pragma once
// The settings dialog of the main menu: the two volume sliders, the shoot-button switch, the
// colour-blind bubbles switch, the rate button (the store page once rated, else the rating
// prompt), the contact mail and help.
#include "Layers/LayerSkeleton.h"
#include "engine/Layer.h"
#include "engine/ui/Slider.h"

class SettingLayer : public engine::LayerColor {
public:
    static SettingLayer* create(); // autoreleased; null when the set-up fails
    bool init() override;

    // Touch handlers (ended only); the main menu's Back key calls CloseCallback(nullptr, Ended).
    void CloseCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void menuRateCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void menuMailCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void HelpCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void UseShootBtnCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    // Switches the colour-blind bubbles on or off (stored at once, used by every later bubble).
    void ColourBlindCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void musicSliderCallback(engine::Ref* sender, engine::ui::SliderEventType type);
    void soundSliderCallback(engine::Ref* sender, engine::ui::SliderEventType type);

    const layers::ScreenLayout& layout() const { return layout_; }

protected:
    SettingLayer() = default;
    ~SettingLayer() override;

private:
    void showColourBlindSwitch();

    layers::SheetLoan sheets_;
    layers::ScreenLayout layout_;
};
