#pragma once
// One bubble: on the board, in a launcher slot or in flight. Its own picture is the round
// background "bubbleBg.png"; the kind's picture is the child `bodySprite`. The bubble animates
// itself in its frame step, which the game screen calls (a bubble never schedules itself);
// the step moves only this bubble.
#include <string>

#include "Board/BubbleKind.h"
#include "Common/Property.h"
#include "engine/Geometry.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/Values.h"

enum BubbleState {
    BubbleStateIdle = 0,        // resting in its cell, or waiting in a launcher slot
    BubbleStateWaitFall = 1,    // loose, waiting before it falls
    BubbleStateFalling = 2,
    BubbleStateFallen = 3,      // has reached the floor; disappearing
    BubbleStateFlying = 4,      // shot in flight
    BubbleStateWaitRemove = 5,  // matched, waiting before it pops
    BubbleStateRemoved = 6,     // popped or gone
    BubbleStateBreath = 7,      // rippling after a nearby landing
    BubbleStateWaitTornado = 8, // matched by a wildcard shot, waiting before its spiral
    BubbleStateTornado = 9,     // spiralling into the wildcard's position
};

// Launcher slots: a bubble created with row = col = slot sits at the slot's place.
enum BubbleSlot {
    BubbleSlotCurrent = -1, // (w/2, 146) the loaded bubble
    BubbleSlotNext = -2,    // (w/2 - 137, 138) the waiting bubble
    BubbleSlotBomb = -3,    // (w/2 + 270, 355) the bomb prop's bubble before it is loaded
    BubbleSlotShot = -4,    // (w/2, 146) with its flame: the shot just fired
};

class BubbleSprite : public engine::Sprite {
public:
    static BubbleSprite* create(BubbleKind kind, int row, int col);
    // A boss: level max(level, 1) and its skill cycle started silently.
    static BubbleSprite* create(BubbleKind kind, int row, int col, int level);
    // A new bubble from its dictionary form, at the position it was saved at; null for a
    // dictionary without a usable kind.
    static BubbleSprite* resetInfoFromDictionary(const engine::Dictionary* d);

    // The kind's picture frame ("" for kinds without one) and aim colour.
    static std::string frameNameForKind(BubbleKind kind);
    static engine::Color3B aimColorForKind(BubbleKind kind);
    static engine::Color3B vanishColorForKind(BubbleKind kind);
    // The y at which a falling bubble of that row parity and column vanishes.
    static float floorHeight(int row, int col);

    GAME_PROPERTY(int, gridRow, GridRow)
    GAME_PROPERTY(int, gridCol, GridCol)
    GAME_PROPERTY(BubbleKind, kind, Kind)
    GAME_PROPERTY(BubbleState, state, State)
    GAME_PROPERTY(float, moveSpeed, MoveSpeed)
    GAME_PROPERTY(bool, destroyChecked, DestroyChecked)
    GAME_PROPERTY(bool, fallChecked, FallChecked)
    GAME_PROPERTY(float, xMoveSpeed, XMoveSpeed)
    GAME_PROPERTY(float, yMoveSpeed, YMoveSpeed)
    GAME_PROPERTY(float, xBrethSpeed, XBrethSpeed)
    GAME_PROPERTY(float, yBrethSpeed, YBrethSpeed)
    GAME_PROPERTY(float, waitTime, WaitTime)
    GAME_PROPERTY(int, score, Score)
    GAME_PROPERTY(float, fallG, FallG)
    GAME_PROPERTY(int, turnBackTimes, TurnBackTimes)
    GAME_PROPERTY(engine::Point, baidaPosition, BaidaPosition)
    GAME_PROPERTY(int, level, Level)
    GAME_PROPERTY(int, hittedTimes, HittedTimes)
    GAME_PROPERTY(int, generateNum, GenerateNum)
    GAME_PROPERTY(float, gtInterval, GtInterval)
    GAME_PROPERTY(float, gbInterval, GbInterval)
    GAME_PROPERTY(BubbleKind, gKind, GKind)

public:
    // Builds the picture and places the bubble at its slot or cell.
    bool init() override;
    // Starts a boss's skill cycle; with silent false it may also growl.
    void setLevelParam(bool silent);
    void minusPosY(float d);
    void setPosition(const engine::Point& position) override;
    using engine::Node::setPosition;
    engine::RefPtr<engine::Dictionary> saveInfoToDictionary() const;

    // The per-frame behaviour of the bubble's state.
    void update(float dt) override;
    void ChangeState(BubbleState s);
    engine::Point getHandlePos() const;
    void HandlePosition();
    void PlaySmoke(engine::Color3B colour);
    void PlaySmokeOver();
    void PlayBomb();
    void ParticleHandle();
    void RemoveNode(engine::Node* node);

    engine::Sprite* getBodySprite() const { return bodySprite; }
    engine::Sprite* getFireSprite() const { return fireSprite; }

    // Animation state (driven by the frame step).
    float stateTimer = 0;
    float fallTimer = 0;
    float shotAngle = 0;
    float breathAngle = 0;
    float breathDelay = 0.1f;
    float breathTimer = 0;
    float breathStep = 0.4f;
    int breathFrames = 0;
    float tornadoAngle = 0, tornadoRadius = 0, tornadoRadiusStep = 0, tornadoSpin = 0, tornadoScaleStep = 0;
    float tornadoScale = 1.0f;

protected:
    BubbleSprite();

private:
    void resetAnimationFields();
    void updateBossSkill(float dt);
    void updateFalling(float dt);
    void updateBreath(float dt);
    // A frame animation of `count` frames "pattern % i" run on the body.
    engine::Sprite* bodySprite = nullptr;
    engine::Sprite* fireSprite = nullptr;
};
