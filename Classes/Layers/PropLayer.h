#pragma once
// The props store over the game: the four props for coins, one at a time, with the name, what
// it does and the stock of each. A price the balance cannot cover opens the no-coins dialog and changes nothing.
#include <array>

#include "Layers/LayerSkeleton.h"
#include "engine/Layer.h"

class VariableBank;

enum PropEnterType { PropEnterTypeGame = 1 }; // opened from the game screen

class PropLayer : public engine::LayerColor {
public:
    // One row of the price list: the buy button, the price, the stock label and the profile's
    // stock of that prop; the labels of its name and of what it does, with their string keys.
    struct Offer {
        const char* button;
        int price;
        const char* label;
        int (VariableBank::*stock)() const;
        void (VariableBank::*addStock)(int);
        const char* nameLabel;
        const char* nameKey;
        const char* descriptionLabel;
        const char* descriptionKey;
    };
    enum Prop { Special = 0, Line = 1, Bomb = 2, Invincible = 3 };
    static const std::array<Offer, 4>& offers();

    static PropLayer* create(int type); // autoreleased; null when the set-up fails
    bool init() override;

    int getFromType() const { return fromType_; }
    void setFromType(int type) { fromType_ = type; }

    // Touch handlers (ended only); the game screen's Back key calls CloseCallback(nullptr, Ended).
    void CloseCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void BuySpecialCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void BuyLineCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void BuyBombCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void BuyInvincibleCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void HelpCallback(engine::Ref* sender, engine::ui::TouchEventType type);

    const layers::ScreenLayout& layout() const { return layout_; }

protected:
    PropLayer() = default;

private:
    void buy(Prop prop, engine::ui::TouchEventType type);
    void showStock(Prop prop);
    void showNameAndDescription(Prop prop);

    int fromType_ = PropEnterTypeGame;
    bool closed_ = false;
    layers::SheetLoan sheets_;
    layers::ScreenLayout layout_;
    std::array<engine::ui::LabelBMFont*, 4> stockLabels_{}; // in the layout
};
