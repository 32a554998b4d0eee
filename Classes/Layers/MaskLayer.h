#pragma once
// The one-time explanation of the first board advance, over the game: a picture with a text
// image that takes the next touch, then resumes play. Building it clears the profile's flag,
// so it is never shown again.
#include "engine/Layer.h"

class MaskLayer : public engine::LayerColor {
public:
    static MaskLayer* create(); // autoreleased; null when the set-up fails
    bool init() override;
    // Starts decoding the explanation's pictures on the texture loader's thread (when frames are
    // drawn at all), so that opening it later does not decode them inside a frame.
    static void decodePicturesAhead();

    // Every touch is claimed (and kept from the game); its release closes the explanation. The
    // game screen's Back key calls onTouchEnded(nullptr).
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    void onEnter() override;

protected:
    MaskLayer() = default;
    ~MaskLayer() override;

private:
    bool closed_ = false;
};
