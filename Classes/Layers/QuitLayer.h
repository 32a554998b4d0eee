#pragma once
// Over the main menu when the Back key (Escape) is pressed there with no dialog open: leave the
// game or play on. Back again (or "Quit") ends the game.
#include "Layers/LayerSkeleton.h"
#include "engine/Layer.h"

class QuitLayer : public engine::LayerColor {
public:
    static QuitLayer* create();
    bool init() override;

    void QuitCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void StayCallback(engine::Ref* sender, engine::ui::TouchEventType type);

    const layers::ScreenLayout& layout() const { return layout_; }

protected:
    QuitLayer() = default;

private:
    layers::SheetLoan sheets_;
    layers::ScreenLayout layout_;
};
