#pragma once
// The no-coins dialog, opened by the props store when the balance is below the price: it says
// so and, until the game is rated, offers free coins for rating it.
#include "Layers/LayerSkeleton.h"
#include "engine/Layer.h"

enum NoCoinsEnterType {
    NoCoinsEnterTypeStore = 0, // opened from the props store
};

class NoCoinLayer : public engine::LayerColor {
public:
    static NoCoinLayer* create(int type); // autoreleased; null when the set-up fails
    bool init() override;
    void onEnter() override;

    int getFromType() const { return fromType_; }
    void setFromType(int type) { fromType_ = type; }

    // Touch handlers (ended only); the game screen's Back key calls CloseCallback(nullptr, Ended).
    void CloseCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void RateCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    // Hides and disables the free-coins offer once the game is rated (also called when the
    // game returns to the foreground while the dialog is open).
    void HandleRateBtn();

    const layers::ScreenLayout& layout() const { return layout_; }

protected:
    NoCoinLayer() = default;

private:
    int fromType_ = NoCoinsEnterTypeStore;
    layers::SheetLoan sheets_;
    layers::ScreenLayout layout_;
    engine::ui::LabelBMFont* rateLabel_ = nullptr; // "blRate", in the layout
    engine::ui::Button* rateButton_ = nullptr;     // "btnRate", in the layout
};
