#pragma once
// Over the main menu when endless mode is chosen while an endless game is saved: continue it
// or start a new one.
#include "Layers/LayerSkeleton.h"
#include "engine/Layer.h"

class ContinueLayer : public engine::LayerColor {
public:
    static ContinueLayer* create();
    bool init() override;

    void ContinueGameCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void NewGameCallback(engine::Ref* sender, engine::ui::TouchEventType type);

    const layers::ScreenLayout& layout() const { return layout_; }

protected:
    ContinueLayer() = default;

private:
    void startEndless(engine::Ref* sender, bool resume);
    layers::SheetLoan sheets_;
    layers::ScreenLayout layout_;
};
