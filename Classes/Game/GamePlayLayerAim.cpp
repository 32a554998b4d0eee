// Aiming and firing: the touch handlers, the aim angle and the launcher arrow, the dotted guide
// line of the aim-line prop, the shot itself, the swap of the two launcher bubbles and the
// shoot button.
#include <algorithm>
#include <cmath>

#include "BriagePlatform.h"
#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "Game/BaseArrowSprite.h"
#include "Game/GamePlayLayer.h"
#include "Game/GamePlayLayerModel.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ActionPath.h"
#include "engine/Animation.h"
#include "engine/LabelAtlas.h"
#include "engine/Menu.h"
#include "engine/ParticleBatchNode.h"
#include "engine/ParticleSystem.h"
#include "engine/ProgressTimer.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Touch.h"

namespace {

// Distance in design units between neighbouring dots of the guide line, along the path rather than
// along one axis.
constexpr float kDotSpacing = 30;
// Serves both as the percentage the cooldown ring loses per shot and, since 10 times 10 is 100, as
// the number of shots the aim line lasts. Changing it changes both, so a value that does not
// divide 100 ends on a negative percentage.
constexpr int kAimLineShots = 10;

// The shoot button's picture alternates its two frames for ever.
void runShootButtonBlink(engine::Sprite* image) {
    if (!image) return;
    std::vector<engine::SpriteFrame*> frames;
    // A frame missing from the cache is skipped, so the button may show a single still frame. With
    // neither frame present no action is started.
    for (const char* name : {"btnAim0.png", "btnAim1.png"})
        if (engine::SpriteFrame* f = engine::SpriteFrameCache::getInstance().spriteFrameByName(name)) frames.push_back(f);
    if (frames.empty()) return;
    image->runAction(engine::RepeatForever::create(engine::Animate::create(engine::Animation::create(frames, 0.2f))));
}

} // namespace

// Takes the touch without aiming yet. The angle is first set by a move or by the lift, so a plain
// tap aims and fires in onTouchEnded.
bool GamePlayLayer::onTouchBegan(engine::Touch*) { return true; }

// A point outside the band leaves aimAngle as it was. onTouchEnded relies on the false result: a
// finger dragged below the band or above the ceiling and lifted there does not fire.
bool GamePlayLayer::AimAt(engine::Point at) {
    if (at.y < board::kLowestAimY || at.y > shotCeilingY) return false;
    aimAngle = board::aimAngleForTouch(gameview::toBoard(at), w);
    showAim();
    return true;
}

void GamePlayLayer::showAim() {
    // An aimAngle of pi/2 is straight up and gives rotation 0, and larger angles lean right:
    // 3*pi/4 gives 45 degrees.
    if (launcherArrow) launcherArrow->setRotation((aimAngle - board::kPiF / 2) * board::kDegreesPerRadian);
    if (VariableCell::sharedBank()->getIsEnableAimLine()) SetLineOfSight(GetCurrentKindColor(currentBubble));
}

// The finite check matters because std::clamp passes NaN through, and a NaN stored in aimAngle
// would survive every later turn.
bool GamePlayLayer::TurnAim(float radians) {
    if (!isTouchEnabled() || isReloading || !std::isfinite(radians)) return false;
    // The widest aims a touch reaches: the lowest aiming touches at the two edges of the screen.
    const float leftmost = board::aimAngleForTouch(gameview::toBoard(engine::Point(0, board::kLowestAimY)), w);
    const float rightmost = board::aimAngleForTouch(gameview::toBoard(engine::Point(w, board::kLowestAimY)), w);
    // Angles grow to the right, so the left edge's angle is the lower bound, as std::clamp
    // requires.
    aimAngle = std::clamp(aimAngle + radians, leftmost, rightmost);
    showAim();
    return true;
}

void GamePlayLayer::HoverAt(engine::Point at) {
    if (isTouchEnabled() && !isReloading) AimAt(at);
}

// Passes a null sender, so ShootBubble takes it as a direct shot and not as a press of the shoot
// button.
void GamePlayLayer::FireAtAim() {
    if (isTouchEnabled() && canFire()) ShootBubble(nullptr);
}

// Does not check that a bubble is loaded. ShootBubble tests that itself before it spends anything.
bool GamePlayLayer::canFire() const {
    VariableCell* session = VariableCell::sharedBank();
    return !isReloading && !isShotFlying && !isAdvancing && !session->getLevelUp() &&
           session->getGameState() != GameStateLost;
}

// Unlike firing, aiming is allowed while a shot flies or the board advances. The flying bubble
// keeps its own shotAngle, so turning the launcher only prepares the next shot.
void GamePlayLayer::onTouchMoved(engine::Touch* touch) {
    if (isReloading) return;
    AimAt(touch->getLocation());
}

void GamePlayLayer::onTouchEnded(engine::Touch* touch) {
    VariableCell* session = VariableCell::sharedBank();
    if (!canFire()) return;
    if (!AimAt(touch->getLocation())) return;
    // In shoot-button mode the lift only sets the aim and starts the button pulsing, and the press
    // of the button fires. The profile's default counts only while the aim line is on; otherwise
    // the session flag decides.
    if (VariableBank::sharedBank()->getIsUseShootButtonByDefault() && session->getIsEnableAimLine()) {
        isShootButtonPulsing = true;
    } else if (!session->getIsUseShootButton()) {
        ShootBubble(nullptr);
    } else {
        isShootButtonPulsing = true;
    }
}

void GamePlayLayer::onTouchCancelled(engine::Touch*) {}

// A non-null sender means the shoot button was pressed; touches and FireAtAim pass null. The early
// returns come before the shot is counted or charged.
void GamePlayLayer::ShootBubble(engine::Node* sender) {
    VariableCell* session = VariableCell::sharedBank();
    VariableBank* profile = VariableBank::sharedBank();
    if (propsButton && propsButton->getTag() == GameLayerTags::kTagPropsOpen) menuPropsCallback(nullptr);

    // The first press of the blinking shoot button adopts it instead of firing.
    if (sender && !session->getIsUseShootButton() && !profile->getIsUseShootButtonByDefault() && shootButton &&
        shootButton->getActionByTag(GameLayerTags::kTagShootButtonAttention)) {
        // Ends the attention animation and restores full opacity. From here the session flag makes
        // onTouchEnded pulse the button instead of firing.
        shootButton->stopAllActions();
        shootButton->setOpacity(255);
        runShootButtonBlink(shootButtonImage);
        session->setIsUseShootButton(true);
        return;
    }
    // The path is worked out once, at firing: while the board moves it would be stale.
    if (!currentBubble || isAdvancing) return;
    isLauncherSparkling = false;
    BriagePlatform::playSoundEffect("bubble_shoot", false, false);

    if (session->getIsEnableAimLine()) {
        session->setAimLineShootedNum(session->getAimLineShootedNum() + 1);
        // The third shot leaves 100 - 10 * 3 = 70 percent; the tenth leaves 0 and switches the aim
        // line off along with shoot-button mode.
        const int left = 100 - kAimLineShots * session->getAimLineShootedNum();
        if (lineCooldown) lineCooldown->setPercentage(static_cast<float>(left));
        if (left <= 0) {
            session->setIsUseShootButton(false);
            session->setIsEnableAimLine(false);
            if (aimDotsBatch) aimDotsBatch->setVisible(false);
            // The button fades for a second before StopNode runs, the same clean-up
            // HideShootButton does at once.
            if (shootButton)
                shootButton->runAction(engine::Sequence::create(
                    {engine::FadeOut::create(1.0f), engine::CallFunc::create([this] { StopNode(); })}));
        }
    }
    if (session->getIsPlayParticle() && fireParticleBatch) {
        if (engine::ParticleSystem* p = engine::ParticleSystem::create("paopaoshoot.plist")) {
            p->setPosition(engine::Point(w / 2, board::kLauncherY));
            p->setPositionType(engine::ParticlePositionType::Free);
            p->setAutoRemoveOnFinish(true);
            fireParticleBatch->addChild(p, 0, engine::Node::kInvalidTag);
        }
    }
    // Blocks canFire and SwitchBubble while the shot is in flight.
    isShotFlying = true;
    // Each shot costs 100 points but the score never drops below zero: 250 becomes 150, and 60
    // becomes 0.
    const int score = session->getScoreLevel() - 100;
    session->setScoreLevel(score < 0 ? 0 : score);
    if (scoreLabel) scoreLabel->setString(engine::formatText("%d", session->getScoreLevel()));
    isShootButtonPulsing = false;
    shootButtonPulseTimer = 0;
    if (session->getCurrentGameMode() == GameModeEndless) {
        ++shotCount;
        UpDifficult();
    }

    // A shot bubble still held from before loses its node here, before the pointer is overwritten.
    if (shotBubble) removeBubbleNode(shotBubble);
    // The kind is copied first because the loaded bubble's node is removed below. The flying
    // bubble is a new sprite of the same kind, not the loaded one moved.
    const BubbleKind kind = currentBubble->getKind();
    shotBubble = BubbleSprite::create(kind, BubbleSlotShot, BubbleSlotShot);
    if (kind == BubbleKindBomb) shotBubble->PlayBomb();
    isShotTrailOn = true;
    shotBubble->ChangeState(BubbleStateFlying);
    if (bubbleBatch) bubbleBatch->addChild(shotBubble, 2);
    removeBubbleNode(currentBubble);
    currentBubble = nullptr;
    // Mirrors the launcher's angle into the usual mathematical one, where a positive cosine points
    // right: an aim of 3*pi/4 becomes pi/4, up and to the right.
    shotBubble->shotAngle = board::kPiF - aimAngle;
    HandleShotColision();
    // Gives the same lean as the launcher arrow plus a full turn: straight up is 450 - 90 = 360,
    // and a shot at pi/4 is 405, which looks like 45.
    shotBubble->setRotation(450 - shotBubble->shotAngle * board::kDegreesPerRadian);

    for (engine::Sprite* dot : aimDots) dot->removeFromParentAndCleanup(true);
    aimDots.clear();
    if (launcherArrow) launcherArrow->setVisible(false);
}

// Rebuilds the whole guide line for the current aimAngle: one leg from the launcher, then at most
// one more after a wall bounce. Each leg ends early at the ceiling or at a board bubble.
void GamePlayLayer::SetLineOfSight(engine::Color3B colour) {
    // aimDots holds plain pointers to sprites the batch owns, so the list has to be emptied
    // whenever the dots leave their parent.
    for (engine::Sprite* dot : aimDots) dot->removeFromParentAndCleanup(true);
    aimDots.clear();
    if (!aimDotsBatch) return;
    // Bubble positions are collected once, so testing each dot walks a short list instead of the
    // whole grid.
    std::vector<engine::Point> obstacles;
    for (int r = kBoardRows - 1; r >= 0; --r)
        for (int c = 0; c < kColumns; ++c)
            if (board[r][c]) obstacles.push_back(board[r][c]->getPosition());
    const auto blocked = [&](engine::Point p) {
        for (const engine::Point& o : obstacles)
            if (o.distance(p) < board::kTouchDistance) return true;
        return false;
    };
    const float ceiling = VariableCell::sharedBank()->getPopStarPosY();
    std::vector<engine::Point> points;

    float theta = board::kPiF - aimAngle;
    engine::Point start(w / 2, board::kLauncherY);
    const float cosAbs = std::fabs(std::cos(theta));
    // Steps needed to cover the horizontal run from the centre to the side. With w = 640 and theta
    // = pi/4 that is 285 / 21.2 = 13.4, so N is 14, whose last dot lies 297 units out. A
    // near-vertical aim would divide by almost zero, hence the large fixed count.
    const int N = cosAbs < 1e-6f ? 1 << 20 : static_cast<int>((w / 2 - 35) / (kDotSpacing * cosAbs)) + 1;
    bool bounced = false;
    bool stopped = false;
    for (int i = 0; i < N && !stopped; ++i) {
        const float d = kDotSpacing * static_cast<float>(i + 1);
        const engine::Point p(start.x + d * std::cos(theta), start.y + d * std::sin(theta));
        // Leaves out the dots at 30 to 120 units, so the line starts 150 units from the launcher.
        if (i < 4) continue;
        if (p.x > board::kLeftWallX && p.x < board::kRightWallX) {
            if (p.y > ceiling || blocked(p)) stopped = true;
            else points.push_back(p);
            if (points.size() > 4096) stopped = true; // straight up: the ceiling ends it
        } else {
            // The step overshot the wall, so the dot goes where the line really crosses it: the
            // rise is the horizontal distance times |tan|, which at 45 degrees equals that
            // distance.
            const float t = std::fabs(std::tan(theta));
            const engine::Point wall = p.x <= board::kLeftWallX ? engine::Point(board::kLeftWallX, board::kLauncherY + (w / 2 - board::kLeftWallX) * t)
                                                        : engine::Point(board::kRightWallX, board::kLauncherY + (board::kRightWallX - w / 2) * t);
            points.push_back(wall);
            start = wall;
            // Reflects the horizontal direction and keeps the climb: pi/4 becomes 3*pi/4, so the
            // second leg runs left from the right wall.
            theta = board::kPiF - theta;
            bounced = true;
            break;
        }
    }
    if (bounced) {
        const float t = std::fabs(std::tan(theta));
        // The second leg can cross the full width, about twice the run N was computed for, so the
        // bound is doubled.
        for (int j = 1; j <= 2 * N + 1; ++j) {
            const float d = kDotSpacing * static_cast<float>(j);
            const engine::Point p(start.x + d * std::cos(theta), start.y + d * std::fabs(std::sin(theta)));
            if (p.x <= board::kLeftWallX || p.x >= board::kRightWallX) {
                // The closing dot is pinned to the wall, at the rise the slope gives over a
                // horizontal run of 540 units, and the line is not followed any further.
                points.emplace_back(p.x <= board::kLeftWallX ? board::kLeftWallX : board::kRightWallX, start.y + 540 * t);
                break;
            }
            if (p.y >= ceiling || blocked(p)) break;
            points.push_back(p);
        }
    }
    engine::Texture2D* texture = aimDotsBatch->getTexture();
    for (const engine::Point& p : points) {
        engine::Sprite* dot = engine::Sprite::createWithTexture(texture);
        if (!dot) continue;
        dot->setColor(colour);
        dot->setPosition(p);
        aimDotsBatch->addChild(dot);
        aimDots.push_back(dot);
    }
}

// Refused while a prop shot is loaded, so a prop's bubble cannot be moved to the waiting slot.
void GamePlayLayer::SwitchBubble(engine::Node*) {
    if (!currentBubble || !nextBubble || kindRules(currentBubble->getKind()).propShot || isShotFlying || isReloading) return;
    VariableBank* profile = VariableBank::sharedBank();
    // The first swap ever is saved to the profile and takes the swap hint and its dark cover away.
    if (!profile->getIsChangedBubble()) {
        profile->setIsChangedBubble(true);
        profile->saveInfoToFile();
        removeChildByTag(GameLayerTags::kTagHint);
        removeChildByTag(GameLayerTags::kTagHintMask);
    }
    // Locks out aiming, firing and a second swap until ChangeBubbleOver clears it.
    isReloading = true;
    BriagePlatform::playSoundEffect("bubble_swipe", false, false);
    // The first point is the destination and the second the mover's own starting slot; the third
    // is shared by both paths.
    engine::BezierConfig toNext{engine::Point(w / 2 + board::kNextOffsetX, board::kNextY), engine::Point(w / 2, board::kLauncherY), engine::Point(200, 220)};
    engine::BezierConfig toCurrent{engine::Point(w / 2, board::kLauncherY), engine::Point(w / 2 + board::kNextOffsetX, board::kNextY), engine::Point(200, 220)};
    currentBubble->runAction(engine::BezierTo::create(0.4f, toNext));
    // Both moves last 0.4 seconds, so one callback, on the waiting bubble, finishes the swap for
    // the pair.
    nextBubble->runAction(engine::Sequence::create(
        {engine::BezierTo::create(0.4f, toCurrent), engine::CallFuncN::create([this](engine::Node* n) { ChangeBubbleOver(n); })}));
    if (launcherArrow) launcherArrow->setVisible(false);
    if (aimDotsBatch) aimDotsBatch->setVisible(false);
}

void GamePlayLayer::ChangeBubbleOver(engine::Node*) {
    // The lock and the hidden launcher are undone before the null check; otherwise a restart in
    // the middle of the move would leave the launcher frozen.
    isReloading = false;
    if (aimDotsBatch) aimDotsBatch->setVisible(true);
    if (launcherArrow) launcherArrow->setVisible(true);
    if (!currentBubble || !nextBubble) return; // a restart took them away during the move
    const BubbleKind oldCurrent = currentBubble->getKind(), oldNext = nextBubble->getKind();
    removeBubbleNode(currentBubble);
    removeBubbleNode(nextBubble);
    // Both bubbles are created afresh with crossed kinds, so each gets its slot's own place and
    // set-up instead of what the move left behind.
    nextBubble = BubbleSprite::create(oldCurrent, BubbleSlotNext, BubbleSlotNext);
    currentBubble = BubbleSprite::create(oldNext, BubbleSlotCurrent, BubbleSlotCurrent);
    addChild(nextBubble, 2);
    addChild(currentBubble, 2);
    ChangeBatterSprite(oldNext);
    // Has to follow the replacement of currentBubble, whose kind colours the dots.
    if (VariableCell::sharedBank()->getIsEnableAimLine()) SetLineOfSight(GetCurrentKindColor(currentBubble));
    if (launcherArrow) launcherArrow->setPosition(engine::Point(w / 2, board::kLauncherY));
}

// Also shows the arrow again, which ShootBubble hides at each shot. The seven colours tint it with
// their aim colour, bomb and invincible turn it black, and any other kind leaves it white.
void GamePlayLayer::ChangeBatterSprite(BubbleKind k) {
    if (!launcherArrow) return;
    launcherArrow->setVisible(true);
    switch (k) {
    case BubbleKindYellow:
    case BubbleKindRed:
    case BubbleKindBlue:
    case BubbleKindGreen:
    case BubbleKindPurple:
    case BubbleKindOrange:
    case BubbleKindCyan: launcherArrow->ChangeColor(BubbleSprite::aimColorForKind(k)); break;
    case BubbleKindBomb:
    case BubbleKindInvincible: launcherArrow->ChangeColor(engine::Color3B(0, 0, 0)); break;
    default: launcherArrow->ChangeColor(engine::Color3B(255, 255, 255)); break;
    }
}

void GamePlayLayer::ShowShootButton() {
    if (!shootButton) return;
    shootButton->setVisible(true);
    // The fade at the end of the aim line leaves the button transparent, so opacity is restored
    // each time it is shown.
    shootButton->setOpacity(255);
    // Stops the previous blink first, as it repeats for ever and a second one would run on top of
    // it.
    if (shootButtonImage) shootButtonImage->stopAllActions();
    runShootButtonBlink(shootButtonImage);
}

void GamePlayLayer::HideShootButton() {
    if (!shootButton) return;
    shootButton->setVisible(false);
    shootButton->setOpacity(255);
    StopNode();
}
