/*
 * Draws one bubble and runs its life frame by frame. create stores kind and cell before init,
 * which picks the body picture and places the bubble on the board or in a slot; update then drives
 * the boss skill and the current state, such as flying, falling, breathing, waiting for removal or
 * swirling into a wildcard. States that end a bubble only mark it as fallen or removed here.
 * Sounds, particles, scores and new boss bubbles go through the platform and the running
 * GamePlayLayer, which may be absent. The state can also be saved as text and rebuilt from it.
 */
#include "Game/BubbleSprite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "Board/BoardGrid.h"
#include "Board/BoardShot.h"
#include "BriagePlatform.h"
#include "Common/CommonFunction.h"
#include "Common/Effect/ShakeAction.h"
#include "Common/SceneTags.h"
#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "Game/GamePlayLayer.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"

namespace {

// Half of the 90 by 90 node, so children placed here sit in its middle.
constexpr float kBodyCentre = 45;
constexpr float kBossShakeSeconds = 0.3f, kBossShakeStrength = 5;

struct KindLook {
    const char* frame;
    engine::Color3B aim;
    engine::Color3B vanish; // the colour of its vanishing particles and smoke
};

// How each kind looks, one row per kind in kind order (the rules' rows, Board/BubbleKind.h).
const engine::Color3B kWhite{255, 255, 255};
const KindLook kKindLooks[] = {
    /* Yellow */ {"bubbles_6.png", {246, 232, 0}, {255, 252, 0}},
    /* Red */ {"bubbles_9.png", {213, 0, 0}, {255, 0, 0}},
    /* Blue */ {"bubbles_4.png", {0, 172, 255}, {16, 207, 255}},
    /* Green */ {"bubbles_8.png", {7, 207, 1}, {0, 255, 0}},
    /* Purple */ {"bubbles_3.png", {178, 23, 232}, {234, 49, 255}},
    /* Black */ {"bubbles_5.png", {0, 0, 0}, {207, 215, 226}},
    /* White */ {"bubbles_2.png", kWhite, kWhite},
    /* Orange */ {"bubbles_1.png", {226, 160, 0}, {255, 210, 0}},
    /* Cyan */ {"bubbles_7.png", {0, 227, 227}, {0, 250, 255}},
    /* Electric */ {"bubbles_shandian.png", kWhite, kWhite},
    /* Baida */ {"bubbles_baida.png", kWhite, kWhite},
    /* Wood */ {"bubbles_wood.png", kWhite, kWhite},
    /* Coin */ {"bubbles_jinbi.png", kWhite, kWhite},
    /* Bomb */ {"", {0, 0, 0}, kWhite},
    /* Air */ {"bubbles_0.png", kWhite, kWhite},
    /* Boss1 */ {"boss1_0.png", kWhite, kWhite},
    /* Boss2 */ {"boss2_0.png", kWhite, kWhite},
    /* Invincible */ {"bubbles_ko.png", {0, 0, 0}, kWhite},
    /* None */ {"", kWhite, kWhite},
};
// Catches a missing or extra row, but not two rows in the wrong order; the table is indexed
// directly by kind.
static_assert(sizeof kKindLooks / sizeof kKindLooks[0] == BubbleKindNone + 1, "one look per kind");

const KindLook& lookOf(BubbleKind kind) {
    // A value outside the enum gets the row of BubbleKindNone instead of reading past the table.
    return kKindLooks[kind >= BubbleKindYellow && kind <= BubbleKindNone ? kind : BubbleKindNone];
}

// Heights at which falling bubbles burst, by column: lowest in the middle and rising to the sides.
// The shifted odd rows use only nine entries.
const float kFloorEven[10] = {250, 208, 185, 168, 140, 140, 168, 185, 208, 250};
const float kFloorOdd[10] = {229, 193, 176, 158, 146, 158, 176, 193, 229, 0};

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }

// Frames "pattern" % i for i = 0 .. count-1 from the frame cache.
engine::Animation* frameAnimation(const char* pattern, int count, float delay) {
    std::vector<engine::SpriteFrame*> frames;
    char name[64];
    for (int i = 0; i < count; ++i) {
        std::snprintf(name, sizeof name, pattern, i);
        if (engine::SpriteFrame* f = engine::SpriteFrameCache::getInstance().spriteFrameByName(name)) frames.push_back(f);
    }
    // Frames not in the cache are left out, and with none at all the result is null, so every
    // caller checks it.
    return frames.empty() ? nullptr : engine::Animation::create(frames, delay);
}

void playMonsterSound() {
    char name[16];
    std::snprintf(name, sizeof name, "monster%d", CommonFunction::random(1, 3));
    BriagePlatform::playSoundEffect(name, false, false);
}

// A missing key or dictionary reads as 0; present lets the caller tell that from a stored 0.
int readInt(const engine::Dictionary* d, const char* key, bool* present = nullptr) {
    const engine::String* s = d ? d->valueForKey(key) : nullptr;
    if (present) *present = s != nullptr;
    return s ? s->intValue() : 0;
}

float readFloat(const engine::Dictionary* d, const char* key) {
    const engine::String* s = d ? d->valueForKey(key) : nullptr;
    return s ? s->floatValue() : 0.f;
}

} // namespace

BubbleSprite::BubbleSprite() {
    moveSpeed = 950;
    fallG = -66.7f;
    // A negative interval keeps the boss skill off until setLevelParam sets a real one.
    gtInterval = -1;
    gbInterval = -1;
    gKind = BubbleKindYellow;
    kind = BubbleKindNone;
    state = BubbleStateIdle;
}

BubbleSprite* BubbleSprite::create(BubbleKind kind, int row, int col) {
    auto* b = new BubbleSprite();
    // Kind and cell have to be set before init, which reads them to choose the picture and the
    // position.
    b->kind = kind;
    b->gridRow = row;
    b->gridCol = col;
    b->setScale(1.0f);
    b->state = BubbleStateIdle;
    return engine::finishCreate(b, b->init());
}

// Makes a bubble with a level, raising anything below 1 to 1. The parameters are set after the
// plain create because they animate the body sprite that init makes; silent keeps this first call
// from playing the monster sound.
BubbleSprite* BubbleSprite::create(BubbleKind kind, int row, int col, int level) {
    BubbleSprite* b = create(kind, row, col);
    if (!b) return nullptr;
    b->level = level < 1 ? 1 : level;
    b->setLevelParam(true);
    return b;
}

std::string BubbleSprite::frameNameForKind(BubbleKind kind) { return lookOf(kind).frame; }

engine::Color3B BubbleSprite::aimColorForKind(BubbleKind kind) { return lookOf(kind).aim; }

engine::Color3B BubbleSprite::vanishColorForKind(BubbleKind kind) { return lookOf(kind).vanish; }

float BubbleSprite::floorHeight(int row, int col) {
    if (col < 0 || col > 9) return 0;
    // Row 2, column 4 has its floor at 140, and row 3, column 4 at 146.
    return (row % 2 == 0) ? kFloorEven[col] : kFloorOdd[col];
}

// Forgets fireSprite without removing it from the node, so this has to run before any fire has
// been added, as init does.
void BubbleSprite::resetAnimationFields() {
    stateTimer = 0;
    fallTimer = 0;
    shotAngle = 0;
    breathAngle = 0;
    breathDelay = 0.1f;
    breathTimer = 0;
    breathStep = 0.4f;
    breathFrames = 0;
    tornadoAngle = tornadoRadius = tornadoRadiusStep = tornadoSpin = tornadoScaleStep = 0;
    tornadoScale = 1.0f;
    fireSprite = nullptr;
}

bool BubbleSprite::init() {
    if (!engine::Sprite::init()) return false;
    resetAnimationFields();
    // A bomb starts with an empty body; its picture comes from PlayBomb.
    if (kind == BubbleKindBomb || frameNameForKind(kind).empty()) {
        bodySprite = engine::Sprite::create();
    } else {
        bodySprite = engine::Sprite::createWithSpriteFrameName(frameNameForKind(kind));
        if (!bodySprite) bodySprite = engine::Sprite::create(); // a missing picture shows nothing
        if (VariableCell::sharedBank()->getCurrentGameMode() == GameModeEndless &&
            kindRules(kind).boss)
            playMonsterSound();
    }
    bodySprite->setPosition(engine::Point(kBodyCentre, kBodyCentre));
    addChild(bodySprite, 1);

    const engine::Size size = visibleSize();
    // A negative row is not a board row but names a slot outside the board. Only the flying shot
    // gets the fire; unknown slots fall back to the launcher.
    if (gridRow < 0) {
        switch (gridRow) {
        case BubbleSlotNext: setPosition(engine::Point(size.width / 2 + board::kNextOffsetX, board::kNextY)); break;
        case BubbleSlotBomb: setPosition(engine::Point(size.width / 2 + 270, 355)); break;
        case BubbleSlotShot:
            setPosition(engine::Point(size.width / 2, board::kLauncherY));
            ParticleHandle();
            break;
        default: setPosition(engine::Point(size.width / 2, board::kLauncherY)); break;
        }
    } else {
        HandlePosition();
    }
    if (engine::SpriteFrame* bg = engine::SpriteFrameCache::getInstance().spriteFrameByName("bubbleBg.png"))
        setDisplayFrame(bg);
    else
        setContentSize(engine::Size(90, 90)); // keeps the body centred without the picture
    return true;
}

void BubbleSprite::setLevelParam(bool silent) {
    // Levels above 3 keep these defaults. A higher level makes more bubbles after a shorter wait:
    // level 2 gets 3 to 5 after 26, level 4 gets 5 to 7 after 18.
    int a = 5;
    float t = 18;
    switch (level) {
    case 1: a = 2, t = 30; break;
    case 2: a = 3, t = 26; break;
    case 3: a = 4, t = 22; break;
    default: break;
    }
    // The teaser animation starts at least 2 before the skill is due and lasts at most 3 * 2 *
    // 0.15 = 0.9 s, so it is over when the skill frames begin.
    const int wait = CommonFunction::random(2, static_cast<int>(t) - 2);
    const int times = CommonFunction::random(1, 3);
    if (engine::Animation* anim = frameAnimation(kind == BubbleKindBoss1 ? "boss1_%d.png" : "boss2_%d.png", 2, 0.15f)) {
        anim->setLoops(static_cast<unsigned>(times));
        anim->setRestoreOriginalFrame(true);
        bodySprite->runAction(engine::Sequence::create(
            {engine::DelayTime::create(static_cast<float>(wait)), engine::Animate::create(anim)}));
    }
    generateNum = CommonFunction::random(a, a + 2);
    // Arms the countdown in updateBossSkill; each finished skill comes back here for the next one.
    gtInterval = t;
    // Only Boss1 draws a new colour for each round; for other kinds gKind keeps its value.
    if (kind == BubbleKindBoss1)
        gKind = static_cast<BubbleKind>(CommonFunction::random(0, VariableBank::sharedBank()->getBubbleTypeColor()));
    if (!silent && CommonFunction::random(1, 10) <= 2) playMonsterSound();
}

void BubbleSprite::minusPosY(float d) { setPosition(engine::Point(getPositionX(), getPositionY() - d)); }

void BubbleSprite::setPosition(const engine::Point& position) {
    engine::Sprite::setPosition(position);
    // Every move puts the children back to their places, which also undoes an offset left on the
    // body. The checks are needed because the node can be moved before the children exist.
    if (bodySprite) bodySprite->setPosition(engine::Point(kBodyCentre, kBodyCentre));
    if (fireSprite) fireSprite->setPosition(engine::Point(kBodyCentre, 55));
}

engine::RefPtr<engine::Dictionary> BubbleSprite::saveInfoToDictionary() const {
    engine::RefPtr<engine::Dictionary> d(engine::Dictionary::create());
    char text[64];
    // All values share one text buffer, so each must be stored before the next is printed. The
    // keys must stay the same as those read in resetInfoFromDictionary.
    const auto put = [&](const char* key) { d->setObject(engine::String::create(text), key); };
    std::snprintf(text, sizeof text, "%d", gridCol), put("gridCol");
    std::snprintf(text, sizeof text, "%d", gridRow), put("gridRow");
    std::snprintf(text, sizeof text, "%d", static_cast<int>(kind)), put("kind");
    std::snprintf(text, sizeof text, "%f", getPositionX()), put("positionX");
    std::snprintf(text, sizeof text, "%f", getPositionY()), put("positionY");
    std::snprintf(text, sizeof text, "%d", level), put("level");
    std::snprintf(text, sizeof text, "%d", hittedTimes), put("hittedTimes");
    return d;
}

// Builds a new bubble from a saved entry, or returns null when the kind is missing or cannot rest
// on a board. The cell decides the place first; a usable saved position then replaces it.
BubbleSprite* BubbleSprite::resetInfoFromDictionary(const engine::Dictionary* d) {
    bool hasKind = false;
    const int col = readInt(d, "gridCol");
    const int row = readInt(d, "gridRow");
    const int k = readInt(d, "kind", &hasKind);
    // A saved entry names one of the kinds that rest on a board; anything else cannot be placed.
    if (!hasKind || k < 0 || k >= BubbleKindNone || k == BubbleKindBomb || k == BubbleKindInvincible) return nullptr;
    const float x = readFloat(d, "positionX"), y = readFloat(d, "positionY");
    bool hasLevel = false;
    const int level = readInt(d, "level", &hasLevel);
    BubbleSprite* b = nullptr;
    // An entry with no level, or one below 1, is restored as a plain bubble with no skill timer.
    if (hasLevel && level >= 1) {
        b = create(static_cast<BubbleKind>(k), row, col, level);
        // A boss leaves once its hits reach its level: a saved count outside 0..level-1 would
        // leave it on the board for good.
        const int hits = readInt(d, "hittedTimes");
        // A level 3 boss saved with 5 hits comes back with 2, so one more hit can still finish it.
        const int kept = std::clamp(hits, 0, level - 1);
        if (kept != hits) engine::log("board snapshot: a level %d boss with %d hits is kept with %d", level, hits, kept);
        if (b) b->setHittedTimes(kept);
    } else {
        b = create(static_cast<BubbleKind>(k), row, col);
    }
    // A place no board reaches (or no number) leaves the bubble on its cell.
    const auto onAnyBoard = [](float v) { return std::isfinite(v) && std::fabs(v) <= board::kFarthestBoardPlace; };
    if (b && onAnyBoard(x) && onAnyBoard(y)) b->setPosition(engine::Point(x, y));
    return b;
}

void BubbleSprite::ChangeState(BubbleState s) {
    state = s;
    // Sets the number of steps updateBreath will make; without it the breath would end in the next
    // update.
    if (s == BubbleStateBreath) breathFrames = 20;
}

engine::Point BubbleSprite::getHandlePos() const {
    // The board's height is read on every call, so the place follows a board that has moved.
    const board::Point at = board::cellCentre(gridRow, gridCol, VariableCell::sharedBank()->getPopStarPosY());
    return engine::Point(at.x, at.y);
}

void BubbleSprite::HandlePosition() { setPosition(getHandlePos()); }

// Runs the skill as a cycle told apart by gtInterval: above 0 it counts down, at 0 it hands out
// bubbles, and once they are used up setLevelParam starts the next round. Bubbles without a skill
// have a negative interval and leave at once.
void BubbleSprite::updateBossSkill(float dt) {
    if (gtInterval < 0) return;
    GamePlayLayer* game = GamePlayLayer::running();
    // The cycle pauses while the board advances and while the boss is still at or above the
    // level's start height, so the timer does not run down out of play.
    if (!game || game->isAdvancing) return;
    if (getPositionY() >= VariableCell::sharedBank()->getLevelStartY()) return;
    if (gtInterval > 0) {
        gtInterval -= dt;
        if (gtInterval <= 0) {
            // Exactly 0 is what selects the hand-out branch from the next update on; a leftover
            // negative value would switch the skill off.
            gtInterval = 0;
            gbInterval = 0;
            // The body shakes while it plays its skill frames, then rests on its first frame.
            std::vector<engine::FiniteTimeAction*> skill{ShakeAction::create(kBossShakeSeconds, kBossShakeStrength)};
            if (engine::Animation* anim =
                    frameAnimation(kind == BubbleKindBoss1 ? "boss10%d.png" : "boss20%d.png", 6, 0.033f)) {
                anim->setRestoreOriginalFrame(true);
                skill.push_back(engine::Animate::create(anim));
            }
            bodySprite->runAction(engine::Spawn::create(skill));
            if (engine::Sprite* light = engine::Sprite::createWithSpriteFrameName("bossLight0.png")) {
                light->setPosition(engine::Point(kBodyCentre, kBodyCentre));
                addChild(light, 1);
                // The light removes itself after its four frames; without frames it is taken away
                // at once, or it would stay on the boss.
                if (engine::Animation* anim = frameAnimation("bossLight%d.png", 4, 0.033f))
                    light->runAction(engine::Sequence::create(
                        {engine::Animate::create(anim),
                         engine::CallFuncN::create([this](engine::Node* n) { RemoveNode(n); })}));
                else
                    light->removeFromParentAndCleanup(true);
            }
            BriagePlatform::playSoundEffect(generateNum > 3 ? "boss_largeskill" : "boss_smallskill", false, false);
        }
    } else if (generateNum >= 1) {
        gbInterval += dt;
        // Bubbles come one by one, more than 0.1 apart, and the boss passes itself so the layer
        // knows which one is asking. With generateNum 3 this happens three times, and the update
        // after that starts the new countdown.
        if (gbInterval > 0.1f) {
            game->AddNewBubbleByBoss(this);
            --generateNum;
            gbInterval = 0;
        }
    } else {
        setLevelParam(false);
    }
}

// The bubble first rises for 0.3 s and then falls until it reaches its column's floor. Each term
// is added to the present height every frame, not to a fixed start, so the distance covered
// depends on the frame rate.
void BubbleSprite::updateFalling(float dt) {
    fallTimer += dt;
    if (fallTimer <= 0.3f) {
        setPosition(engine::Point(getPositionX(), getPositionY() + 0.5f * 66.7f * fallTimer * fallTimer));
        return;
    }
    // The fall has its own clock from the end of the rise, so it starts at speed 0. At t = 1 one
    // frame moves the bubble 0.5 * 66.7 = 33.35 down.
    const float t = fallTimer - 0.3f;
    const float y = getPositionY() + 0.5f * fallG * t * t;
    // The burst shows at the last height above the floor, because the position is not changed on
    // this frame.
    if (y <= floorHeight(gridRow, gridCol)) {
        BriagePlatform::playSoundEffect("bubble_dis", false, false);
        if (GamePlayLayer* game = GamePlayLayer::running()) game->addDisappearParticle(getPosition(), this);
        state = BubbleStateFallen;
    } else {
        setPosition(engine::Point(getPositionX(), y));
    }
}

void BubbleSprite::updateBreath(float dt) {
    if (breathFrames > 0) {
        breathTimer += dt;
        // The delay is passed only once: breathTimer is not reset between steps, so afterwards
        // there is one step per frame.
        if (breathTimer <= breathDelay) return;
        // With no angle set, the step keeps whatever speeds are already stored.
        if (breathAngle != 0) {
            xBrethSpeed = breathStep * std::cos(breathAngle);
            yBrethSpeed = breathStep * std::sin(breathAngle);
        }
        const engine::Point step(xBrethSpeed, yBrethSpeed);
        // Counting down from 20, the steps 20 to 10 go out and 9 to 1 come back: eleven out and
        // nine back. At 0.4 a step that is 4.4 at the farthest, and HandlePosition below removes
        // the remaining two steps.
        if (breathFrames >= 10)
            setPosition(getPosition() + step);
        else
            setPosition(getPosition() - step);
        --breathFrames;
    }
    if (breathFrames <= 0) {
        breathAngle = 0;
        breathTimer = 0;
        breathStep = 0.4f;
        HandlePosition();
        state = BubbleStateIdle;
    }
}

void BubbleSprite::update(float dt) {
    if (kind == BubbleKindBaida) setRotation(getRotation() + 4);
    updateBossSkill(dt);
    switch (state) {
    case BubbleStateWaitFall:
        // The waiting states share stateTimer, and ChangeState does not clear it.
        stateTimer += dt;
        if (stateTimer > waitTime) state = BubbleStateFalling;
        break;
    case BubbleStateFalling: updateFalling(dt); break;
    case BubbleStateFlying: {
        board::ShotMotion m{{getPositionX(), getPositionY()}, shotAngle, moveSpeed, xMoveSpeed, yMoveSpeed, turnBackTimes};
        // When moveShot reports no move, nothing is written back and the bubble keeps its place
        // and speed.
        if (!board::moveShot(m, dt)) break;
        moveSpeed = m.speed;
        xMoveSpeed = m.vx;
        yMoveSpeed = m.vy;
        setPosition(engine::Point(m.pos.x, m.pos.y));
        break;
    }
    case BubbleStateWaitRemove:
        stateTimer += dt;
        if (stateTimer > waitTime) {
            GamePlayLayer* game = GamePlayLayer::running();
            // The particles need the bubble's place and look, so they are made before the state
            // says it is gone. Without a running layer the bubble is still marked removed, just
            // without particles or score.
            if (game) game->addDisappearParticle(getPosition(), this);
            state = BubbleStateRemoved;
            BriagePlatform::playSoundEffect("bubble_dis", false, false);
            if (score > 0 && game) game->addScoreSprite(score, getPosition());
        }
        break;
    case BubbleStateBreath: updateBreath(dt); break;
    case BubbleStateWaitTornado:
        stateTimer += dt;
        if (stateTimer > waitTime) {
            state = BubbleStateTornado;
            tornadoSpin = 0;
            // The angle comes in degrees and is turned into radians, since cos and sin below need
            // those.
            tornadoAngle = CommonFunction::angleInScreen(baidaPosition, getPosition()) * 0.0174533f;
            tornadoRadius = getPosition().distance(baidaPosition);
            // Radius and scale both shrink by a thirtieth of their start per frame, so a bubble
            // 300 away comes 10 closer each time.
            tornadoRadiusStep = tornadoRadius / 30;
            tornadoScaleStep = 0.0333333f;
        }
        break;
    case BubbleStateTornado:
        setPosition(baidaPosition +
                    engine::Point(tornadoRadius * std::cos(tornadoAngle), tornadoRadius * std::sin(tornadoAngle)));
        tornadoRadius -= tornadoRadiusStep;
        tornadoSpin += 15;
        setRotation(tornadoSpin);
        // At 0.2 radians a frame the bubble makes a little less than one full turn before it
        // vanishes.
        tornadoAngle += 0.2f;
        tornadoScale -= tornadoScaleStep;
        setScale(tornadoScale);
        // The swirl ends after about 28 frames, when the scale falls below 0.1 and before it could
        // reach 0 or turn negative.
        if (tornadoScale < 0.1f) {
            setVisible(false);
            state = BubbleStateRemoved;
        }
        break;
    default: break;
    }
}

void BubbleSprite::PlaySmoke(engine::Color3B colour) {
    bodySprite->setColor(colour);
    engine::Animation* anim = frameAnimation("bomb%d.png", 3, 0.033f);
    if (!anim) {
        // Without frames the callback would not come, so the bubble is hidden at once; otherwise
        // this happens after 2 * 3 * 0.033, about 0.2 s.
        PlaySmokeOver();
        return;
    }
    anim->setLoops(2);
    bodySprite->runAction(
        engine::Sequence::create({engine::Animate::create(anim), engine::CallFunc::create([this] { PlaySmokeOver(); })}));
}

// Only hides the bubble; state and parent stay as they are.
void BubbleSprite::PlaySmokeOver() { setVisible(false); }

void BubbleSprite::PlayBomb() {
    // The two frames repeat with no end of their own, so the animation lasts until the body's
    // actions are stopped or the body goes.
    if (engine::Animation* anim = frameAnimation("bubbles_bomb%d.png", 2, 0.033f))
        bodySprite->runAction(engine::RepeatForever::create(engine::Animate::create(anim)));
}

void BubbleSprite::ParticleHandle() {
    // Does nothing when particles are switched off or a fire is already there, so repeated calls
    // add just one.
    if (!VariableCell::sharedBank()->getIsPlayParticle() || fireSprite) return;
    fireSprite = engine::Sprite::createWithSpriteFrameName("ball_fire.png");
    if (!fireSprite) return;
    fireSprite->setPosition(engine::Point(kBodyCentre, 55));
    // Order 0 puts the fire behind the body, which was added at 1.
    addChild(fireSprite, 0);
}

void BubbleSprite::RemoveNode(engine::Node* node) {
    if (node) node->removeFromParentAndCleanup(true);
}
