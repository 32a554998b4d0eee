#pragma once
// One control node of an electric arc: it rests at its fiducial point and makes straight
// excursions of `radius` points in random directions, one step of 10 x speed points per update.
#include "engine/Geometry.h"
#include "engine/Ref.h"

class ElectricNode : public engine::Ref {
public:
    // Autoreleased; starts at its rest point with a fresh excursion.
    static ElectricNode* create(engine::Point fiducialPoint, float radius, float speed);

    // One step of the excursion, or back to the rest point with a new one when it is done
    // (dt is not used: one step per call).
    virtual void update(float dt);
    // Back to the rest point; a new direction from two draws of the game's generator (the
    // first is discarded). A node of radius 0 (or speed 0) gets no steps: it stays put.
    void Reset();

    virtual engine::Point getFiducialPoint() const { return fiducialPoint; }
    virtual void setFiducialPoint(engine::Point point) { fiducialPoint = point; }
    virtual float getRadius() const { return radius; }
    virtual void setRadius(float value) { radius = value; }
    virtual engine::Point getVelocity() const { return velocity; }
    virtual void setVelocity(engine::Point value) { velocity = value; }
    virtual engine::Point getPosition() const { return position; }
    virtual void setPosition(engine::Point value) { position = value; }

    float getSpeed() const { return speed; }
    int getStepCount() const { return stepCount; }
    int getStepIndex() const { return stepIndex; }

protected:
    ElectricNode(engine::Point fiducialPoint, float radius, float speed);

private:
    float speed = 1;
    int stepCount = 0;
    int stepIndex = 0;
    engine::Point fiducialPoint;
    float radius = 10;
    engine::Point velocity;
    engine::Point position;
};
