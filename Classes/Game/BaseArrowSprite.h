#pragma once
// The launcher's arrow: a sprite from a sheet frame that turns with the aim and takes the
// colour of the loaded bubble.
#include <string>

#include "engine/Sprite.h"

class BaseArrowSprite : public engine::Sprite {
public:
    // Null when the frame is not in the sprite-frame cache.
    static BaseArrowSprite* create(const std::string& frameName);
    void ChangeColor(engine::Color3B colour);

protected:
    BaseArrowSprite() = default;
};
