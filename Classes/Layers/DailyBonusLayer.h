#pragma once
// The daily login reward, in a scene of its own pushed over the running one on a new day: it
// moves the streak on, shows the seven day boxes with their rewards and states, pays today's
// reward when today's box is tapped and closes with a tile animation that pops its scene.
#include <array>

#include "Layers/LayerSkeleton.h"
#include "engine/Layer.h"

namespace engine {
class Menu;
class MenuItemSprite;
class Scene;
}  // namespace engine

class DailyBonusLayer : public engine::LayerColor {
public:
    static engine::Scene* scene(); // a new scene holding a new layer at z 0, tag 18
    static DailyBonusLayer* create(); // autoreleased; null when the set-up fails
    bool init() override;

    // 0 received, 1 today's, 2 still to come, for the streak stored in the profile.
    int bonusStateOfDay(int day) const;
    // True while today's box still pays (cleared by the claim; false on a visit that does not
    // start a new bonus day).
    bool isClaimable() const { return claimable_; }
    // User-default key of the days 1 … 6 of the streak whose reward was taken, one bit a day
    // (day 1 the lowest); a past day without its bit shows as missed.
    static constexpr const char* kTakenDaysKey = "DailyBonusTakenDays";

    // Menu-item handlers: a tap on today's box pays its reward once; others do nothing.
    void getDay1CoinsCallback(engine::Ref* sender);
    void getDay2CoinsCallback(engine::Ref* sender);
    void getDay3CoinsCallback(engine::Ref* sender);
    void getDay4CoinsCallback(engine::Ref* sender);
    void getDay5CoinsCallback(engine::Ref* sender);
    void getDay6CoinsCallback(engine::Ref* sender);
    void getDay7CoinsCallback(engine::Ref* sender);
    void menuCloseCallback(engine::Ref* sender);

    void closeAnimation();
    void ActionPlayCallback();

    // The box of day 1 … 7 (for tests and pictures), null outside.
    engine::MenuItemSprite* dayBox(int day) const;
    engine::MenuItemSprite* closeItem() const { return closeItem_; }

protected:
    DailyBonusLayer() = default;
    ~DailyBonusLayer() override;

private:
    bool isTodaysBox(int day) const;
    void claim(int day);
    void addBox(int day, engine::Menu* menu, engine::Point at);

    layers::SheetLoan sheets_;
    std::array<engine::MenuItemSprite*, 7> boxes_{}; // children of the menu
    engine::MenuItemSprite* closeItem_ = nullptr; // child of the menu
    engine::Menu* menu_ = nullptr;
    bool claimable_ = false;
    bool closing_ = false;
};
