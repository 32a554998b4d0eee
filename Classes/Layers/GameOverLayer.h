#pragma once
// The lost dialog over the game: the stage's cleared percentage, or the endless score against
// the best endless score (raised when beaten); menu or retry.
#include "Layers/LayerSkeleton.h"
#include "engine/Layer.h"

class GameOverLayer : public engine::LayerColor {
public:
    static GameOverLayer* create();
    bool init() override;

    void MenuCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void RePlayCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void menuGameCenterCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void removeSelf();
    void ActionCallback();

    const layers::ScreenLayout& layout() const { return layout_; }

protected:
    GameOverLayer() = default;

private:
    bool beginLeaving();
    bool leaving_ = false;
    layers::SheetLoan sheets_;
    layers::ScreenLayout layout_;
};
