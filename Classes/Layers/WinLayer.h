#pragma once
// The won dialog over the game: one to three stars, the score against the level's best, the
// first-clear coins, and menu, retry and next level.
#include "Layers/LayerSkeleton.h"
#include "engine/Layer.h"

class WinLayer : public engine::LayerColor {
public:
    // Tags of the numbers under the stars, by the count of stars each needs (2 and 3).
    static constexpr int kStarTargetTag = 40;

    static WinLayer* create();
    bool init() override;

    // Stars for a score against the level's target: 1 up to a quarter of it, 3 from the
    // target on, 2 between.
    static int starsFor(int score, int target);
    // The least score (in whole hundreds, as every score of a round is) that earns `stars`
    // against `target`: what the dialog writes under the second and third star.
    static int leastScoreFor(int stars, int target);
    // First-clear coins per star above the first, by the level's place in its world.
    static int rewardPerStar(int level);

    // What a won round gave: its stars and the first-clear coins paid (0 when the level was
    // cleared before).
    struct Record {
        int stars = 1;
        int coinsAdded = 0;
    };
    // Records stage level `level` won with `score` against `target` in the profile and saves it:
    // the best score and stars kept, and on the first clear the next level unlocked and its
    // coins paid. Recording the same round again pays nothing more.
    static Record recordWin(int level, int score, int target);

    void MenuCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void NextLevelCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void RePlayCallback(engine::Ref* sender, engine::ui::TouchEventType type);

    void star1EffectCallback();
    void star2Callback();
    void star2EffectCallback();
    void star3Callback();
    void star4Callback();
    void shakeScreen();
    void RemoveNode(engine::Node* node);
    void removeSelf();
    void ActionCallback();

    int getStars() const { return stars; }
    int getAddedCoins() const { return addedCoins_; }
    const layers::ScreenLayout& layout() const { return layout_; }

protected:
    WinLayer() = default;

private:
    void starBurst(engine::Node* star);
    // Under the second and third star, the score each needs.
    void showStarTargets(int target);
    // A button acts once: the dialog then takes no more input while it leaves.
    bool beginLeaving();

    int stars = 1;
    engine::ui::ImageView* leftStar = nullptr;
    engine::ui::ImageView* middleStar = nullptr;
    engine::ui::ImageView* rightStar = nullptr;
    int addedCoins_ = 0;
    bool leaving_ = false;
    layers::SheetLoan sheets_;
    layers::ScreenLayout layout_;
};
