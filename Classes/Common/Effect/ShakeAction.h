#pragma once
// Shakes its target around where it stood at the start: each step places it at a random offset
// within ±strength on each axis, scaled by the progress, so the shake grows from nothing to
// full strength; when the action stops (at its end or when removed) the target is back where
// it started.
#include "engine/ActionInterval.h"

class ShakeAction : public engine::ActionInterval {
public:
    // Seconds and points; autoreleased.
    static ShakeAction* create(float duration, float strength);
    static ShakeAction* createWithStrength(float duration, float strengthX, float strengthY);

    void startWithTarget(engine::Node* target) override;
    // Two draws of the game's generator per step, x first.
    void update(float t) override;
    void stop() override;
    ShakeAction* clone() const override;
    ShakeAction* reverse() const override; // a shake backwards is another shake

    float getStrengthX() const { return strengthX; }
    float getStrengthY() const { return strengthY; }

private:
    ShakeAction(float duration, float strengthX, float strengthY);

    float strengthX;
    float strengthY;
    engine::Point startPosition;
};
