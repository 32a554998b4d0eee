#pragma once
// The 80 levels of the chosen world in a vertical scroll view, four to a row: number, best
// score and stars; a lock while the level before is unwon; a coin lock on in-world levels 11,
// 21 … 71: a start needs 100 coins and costs 90 (ten coins of 10 fly, the last gives its 10 back).
#include "Layers/LayerSkeleton.h"
#include "engine/Layer.h"
#include "engine/Scene.h"

class LevelSelectLayer : public engine::LayerColor {
public:
    static constexpr int kCoinGateBalance = 100; // needed to start; ten coins of 10 fly
    static constexpr int kCoinGateCharge = 90;   // taken: the last coin's 10 come back

    // A new scene holding a new level screen (z 0, tag 19).
    static engine::Scene* scene();
    static LevelSelectLayer* create();
    bool init() override;

    // Builds the widgets, 0.1 s after creation.
    void InitScreen(float delta);
    // Fills the slots of global level indices [first, last) (0-based).
    void handleScrollView(int first, int last);

    void MenuCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void LevelCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    // Opens the game screen for the session's level; false when it cannot be built (the level
    // screen stays).
    bool StartGame();
    void coinCreated(engine::Node* coin);
    void coinReached(engine::Node* coin);

    // Back to the worlds.
    void keyBackClicked() override;
    void keyMenuClicked() override {}
    void onEnter() override;

    // The chosen world, 1 … 5 (anything else in the session counts as world 1).
    static int currentWorld();
    // True while the coins of a coin-locked start are flying: the screen takes no input then.
    bool isPaying() const { return paying_; }
    const layers::ScreenLayout& layout() const { return layout_; }

protected:
    LevelSelectLayer() = default;

private:
    void showBalance();
    void showBalance(int coins);
    void flyCoins(engine::ui::Widget* button);

    engine::ui::ScrollView* levelScrollView = nullptr; // "svLevels"
    engine::ui::LabelAtlas* coinCounter = nullptr;     // "albCoins"
    bool paying_ = false;
    int shownBalance_ = 0; // what the counter shows while the coins fly
    layers::SheetLoan sheets_;
    layers::ScreenLayout layout_;
};
