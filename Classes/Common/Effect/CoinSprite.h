#pragma once
// A spinning coin that carries an amount to whoever collects it. Coins made together start at
// different frames of the spin, so they do not turn in step.
#include "engine/Sprite.h"

class CoinSprite : public engine::Sprite {
public:
    static constexpr const char* kStripPicture = "coin_animation.png";
    static constexpr int kFrames = 12;
    static constexpr float kFrameDelay = 0.033f;

    // Spins for ever through the 12 frames of "coin_animation.png", from a random start frame
    // 1 … 10 (one draw of the game's generator). Without the picture it is an empty sprite.
    // Autoreleased.
    static CoinSprite* create();

    int getCoins() const { return coins; }
    void setCoins(int value) { coins = value; }

protected:
    CoinSprite() = default;

private:
    int coins = 0;
};
