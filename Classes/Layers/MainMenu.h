#pragma once
// The hub screen: stage and endless mode, the settings, the lucky wheel and the rating prompt,
// under a title of drifting bubbles with bubble particles rising behind it.
#include <vector>

#include "Layers/LayerSkeleton.h"
#include "engine/Layer.h"
#include "engine/Scene.h"

class MainMenu : public engine::Layer {
public:
    // A new scene holding a new menu (z 0, tag 11).
    static engine::Scene* scene();
    static MainMenu* create();
    bool init() override;

    // Once per launch, by the splash, on the fresh menu: may schedule the rating prompt.
    void handleRatePopup();

    void menuSpinCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void menuLevelCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void menuEndlessCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void menuGameCenterCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void menuSettingCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void menuRateCallback(engine::Ref* sender, engine::ui::TouchEventType type);

    // Rising bubbles, every 2 s.
    void playPaopao(float delta);
    // A closed random drift of `sprite` around where it stands, `ax` x `ay` wide, for ever,
    // never down onto the buttons.
    void shakePaopao(engine::Node* sprite, float ax, float ay);
    // A small drift of a title piece inside its bubble, and the bubble's drift with it.
    void shakeMe(engine::Node* title, engine::Node* bubble);
    void showRating(float delta);

    // The dialogs the Back key closes, in the order it looks for them.
    std::vector<layers::BackRoute> backRoutes();
    void keyBackClicked() override;
    void keyMenuClicked() override {}
    void onEnter() override;

    const layers::ScreenLayout& layout() const { return layout_; }

protected:
    MainMenu() = default;

private:
    void decorateTitle();
    float lowestBubbleY_ = -1e9f; // the title bubbles' lowest centre, clear of the buttons
    layers::SheetLoan sheets_;
    layers::ScreenLayout layout_;
};
