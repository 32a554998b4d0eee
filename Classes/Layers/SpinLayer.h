#pragma once
// The lucky wheel of the main menu: one free spin a day, then at rising prices. A spin turns
// the wheel for 8 s onto a segment drawn beforehand by weighted chance and shows its prize.
// The charge, the counted spin and the prize are settled and saved together when the spin is
// requested, so closing the wheel, Back or leaving the app mid-spin can neither lose the prize
// nor pay it twice; the animation only reveals it.
#include <string>

#include "Layers/LayerSkeleton.h"
#include "engine/Layer.h"

class SpinLayer : public engine::LayerColor {
public:
    static constexpr int kPrizePictureTag = 99;
    static constexpr int kPrizeAmountTag = 100;
    static constexpr int kPrizeCaptionTag = 101; // the words that say what was won
    static constexpr int kPrizeZ = 99;
    static constexpr int kCoinZ = 199;
    static constexpr float kTurnSeconds = 8;

    static SpinLayer* create(); // autoreleased; null when the set-up fails
    bool init() override;

    // Touch handlers (ended only); the main menu's Back key calls CloseCallback(nullptr, Ended).
    void SpinCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void CloseCallback(engine::Ref* sender, engine::ui::TouchEventType type);

    // What segment 1 … 12 pays, in words of the session's language ("+100 coins", "Bomb ×1",
    // or that nothing was won).
    static std::string prizeCaption(int segment);

    // Price of the next spin for the spins taken today.
    int getSpinCost() const;
    void startSpin(float delta);
    void stopSpinAni();
    void PlaySpinGoSound(float delta);
    // Flying coins for a paid spin, at most 10; the second number is not used.
    void generateCoins(int count, int second = 0);
    void coinReached(engine::Node* coin);
    void setCostedCoins();
    void setCostedCoinsOver();
    void initSpinState();

    int getResult() const { return result_; }
    bool isSpinning() const { return isSpinning_; }
    const layers::ScreenLayout& layout() const { return layout_; }

protected:
    SpinLayer();
    ~SpinLayer() override;

private:
    void showBalance(int coins);
    // The prize's words on their plate at `at`, faded in, held, faded out and removed.
    void showPrizeCaption(engine::Point at, float holdSeconds);

    layers::SheetLoan sheets_;
    layers::ScreenLayout layout_;
    engine::ui::LabelBMFont* costLabel_ = nullptr;  // "blSpinCoins"
    engine::ui::LabelBMFont* coinsLabel_ = nullptr; // "blCoins"
    engine::ui::Widget* runImage_ = nullptr;        // "imgSpinBtnRun"
    engine::ui::Widget* winLight1_ = nullptr;       // "imgWinLight1"
    engine::ui::Widget* winLight2_ = nullptr;       // "imgWinLight2"
    engine::ui::Widget* wheel_ = nullptr;           // "imgWheel"
    engine::ui::Widget* spinLight_ = nullptr;       // "imgSpinLight"
    int result_ = 0;
    bool isSpinning_ = false;
};
