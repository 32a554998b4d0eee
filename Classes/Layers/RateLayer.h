#pragma once
// The rating prompt in two faces: the plain prompt of the rate buttons (rate, feedback, later)
// and the reward prompt (opened by the main menu at launch or by the no-coins dialog), which
// pays 1000 coins for rating, once.
#include "Layers/LayerSkeleton.h"
#include "engine/Layer.h"

enum RatingEnterType {
    RatingEnterTypeMenu = 0,   // a rate button of the main menu or the settings: plain prompt
    RatingEnterTypeLaunch = 1, // the main menu at launch: reward prompt
    RatingEnterTypeNoCoin = 2, // the no-coins dialog's free-coins button: reward prompt
};

class RateLayer : public engine::LayerColor {
public:
    static constexpr int kReward = 1000;
    static constexpr const char* kEnteredKey = "IsRatingEntered"; // user default: a prompt was shown

    static RateLayer* create(int type); // autoreleased; null when the set-up fails
    bool init() override;

    int getFromType() const { return fromType_; }
    void setFromType(int type) { fromType_ = type; }
    bool isRewardFace() const { return fromType_ == RatingEnterTypeLaunch || fromType_ == RatingEnterTypeNoCoin; }

    // Touch handlers (ended only). The Back key of the main menu and of the game screen calls
    // RateWaitCallback(nullptr, Ended).
    void RateUsCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void RateNoCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void RateWaitCallback(engine::Ref* sender, engine::ui::TouchEventType type);

    const layers::ScreenLayout& layout() const { return layout_; }

protected:
    RateLayer() = default;

private:
    int fromType_ = RatingEnterTypeMenu;
    bool done_ = false; // rated or closed: the buttons do nothing more
    layers::SheetLoan sheets_;
    layers::ScreenLayout layout_;
};
