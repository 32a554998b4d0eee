// The playing step of the frame update: score numbers, arcs and sparkles, the launcher's
// reload, the board advance, the vanishing and falling bubbles, the danger line and the loss;
// the end-of-shot bookkeeping and the ripple around a landed bubble.
#include <cmath>

#include "Board/BoardGrid.h"
#include "Board/BoardRound.h"
#include "BriagePlatform.h"
#include "Common/CommonFunction.h"
#include "Common/Effect/ElectricEffect.h"
#include "Common/Effect/ScoreSprite.h"
#include "Common/SceneTags.h"
#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "Game/BaseArrowSprite.h"
#include "Game/GamePlayLayer.h"
#include "Layers/LayerSkeleton.h"
#include "Layers/MaskLayer.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ActionPath.h"
#include "engine/LabelAtlas.h"
#include "engine/Menu.h"
#include "engine/ParticleBatchNode.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteBatchNode.h"

namespace {

// Distance per second: advanceStep multiplies it by dt, so a frame of 0.02 s lowers the board by
// 3.
constexpr float kAdvanceSpeed = 150;

// Does nothing when the batch is null or the effect cannot be created, so callers need no checks.
// Free positioning leaves emitted particles where they were born, and the emitter removes itself
// from the batch when it finishes.
void addParticle(engine::ParticleBatchNode* batch, const char* file, engine::Point at) {
    if (!batch) return;
    engine::ParticleSystem* p = engine::ParticleSystem::create(file);
    if (!p) return;
    p->setPosition(at);
    p->setPositionType(engine::ParticlePositionType::Free);
    p->setAutoRemoveOnFinish(true);
    batch->addChild(p, 0, engine::Node::kInvalidTag);
}

} // namespace

// Walks from the back, so erasing entry i shifts only entries already updated and none is skipped.
void GamePlayLayer::updateScoreSprites(float dt) {
    for (std::size_t i = scoreSprites.size(); i-- > 0;) {
        scoreSprites[i]->update(dt);
        if (scoreSprites[i]->IsCanbeRemove()) scoreSprites.erase(scoreSprites.begin() + static_cast<long>(i));
    }
}

// Steps one frame in a fixed order: effects, launcher and shot, board advance, pops and drops,
// then the danger check, which so judges the positions the frame ends with. Once a stage is won,
// updateWonBoard takes the place of the launcher and shot steps, while the advance, pops and drops
// go on.
void GamePlayLayer::UpdatePlaying(float dt) {
    VariableCell* session = VariableCell::sharedBank();
    updateScoreSprites(dt);
    // Arcs stay up for half a second after strikeElectric raises the flag. The timer runs only
    // while there are arcs to step, and it is cleared here so the next strike gets its full time.
    if (isElectricActive && !electricEffects.empty()) {
        for (auto& arc : electricEffects) arc->update(dt);
        electricTimer += dt;
        if (electricTimer > 0.5f) {
            electricTimer = 0;
            isElectricActive = false;
            for (auto& arc : electricEffects) arc->clearFlows();
        }
    }
    if (isShotTrailOn) PlayCheckBubbleParticle(dt);
    if (isLauncherSparkling) {
        if (launcherArrow && currentBubble) launcherArrow->setPosition(currentBubble->getPosition());
        sparkleTimer += dt;
        if (sparkleTimer > 0.8f) {
            sparkleTimer = 0;
            addParticle(fireParticleBatch, "paopaoready.plist", engine::Point(w / 2, board::kLauncherY));
        }
    }
    if (isShootButtonPulsing) {
        shootButtonPulseTimer += dt;
        // The four scalings last 2 s in total and the pulse starts at most once in 4 s, so one run
        // ends before the next begins.
        if (shootButtonPulseTimer > 4 && shootButtonImage) {
            shootButtonPulseTimer = 0;
            using engine::ScaleTo;
            shootButtonImage->runAction(engine::Sequence::create({ScaleTo::create(0.5f, 1.3f), ScaleTo::create(0.5f, 1.0f),
                                                                  ScaleTo::create(0.5f, 1.3f), ScaleTo::create(0.5f, 1.0f)}));
        }
    }
    const bool stage = session->getCurrentGameMode() == GameModeStage;
    if (stage && session->getLevelUp()) {
        updateWonBoard(dt);
    } else {
        if (shotBubble) shotBubble->update(dt);
        if (nextBubble) nextBubble->update(dt);
        updateLauncher();
        // This comes after updateLauncher, so a next bubble made here waits in its slot until a
        // later frame before it can start towards the launcher. When the draw gives BubbleKindNone
        // the slot stays empty and the draw is repeated next frame.
        const BubbleKind k = GetBubbleKind(boardKinds);
        if (k != BubbleKindNone && !nextBubble) {
            nextKind = k;
            nextBubble = BubbleSprite::create(k, BubbleSlotNext, BubbleSlotNext);
            addChild(nextBubble, 2);
        }
        // UpdateShotFlight returns false when a piercing shot has left by the side; the rest of
        // this frame is then skipped, and the board, pops and drops resume on the next one.
        if (isShotFlying && shotBubble && !UpdateShotFlight(dt)) return;
    }
    if (stage)
        updateAdvanceStage(dt);
    else
        updateAdvanceEndless(dt);
    // Runs after the advance step, so an advance started by the shot count makes its first move on
    // the next frame.
    checkShotCountTrigger();
    updateRemoving(dt);
    updateFalling(dt);
    updateDangerBlink();
    // A loss is not judged during a reload, after a win or while the board is moving; the blink
    // state from the last check stays as it was meanwhile.
    if (isReloading || session->getLevelUp() || isAdvancing) return;
    checkDanger();
}

// With an empty launcher it sends the next bubble over; with a loaded one it swaps out, in place,
// bubbles that isNeedToChangeBubble picks. The two cases exclude each other within a call, because
// the first one returns.
void GamePlayLayer::updateLauncher() {
    VariableCell* session = VariableCell::sharedBank();
    if (!currentBubble && nextBubble) {
        // The launcher stays empty until the flight ends, so there is one shot at a time on the
        // way.
        if (shotBubble && isShotFlying) return;
        if (session->getLevelUp()) return;
        // The replacement does not move in this call. It is tested again on the next one and
        // starts its curve only if it passes. If the draw gives BubbleKindNone, nextBubble stays
        // null and UpdatePlaying fills the slot.
        if (isNeedToChangeBubble(nextBubble)) {
            nextKind = GetBubbleKind(boardKinds);
            removeBubbleNode(nextBubble);
            nextBubble = nullptr;
            if (nextKind != BubbleKindNone) {
                nextBubble = BubbleSprite::create(static_cast<BubbleKind>(nextKind), BubbleSlotNext, BubbleSlotNext);
                addChild(nextBubble, 2);
            }
        } else if (!isReloading) {
            // Set before the curve starts, since this method runs every frame and would otherwise
            // start another curve on the same bubble. BubbleReadyOver clears it.
            isReloading = true;
            float r = 50, e = 0.2f;
            // The random part sets both the height of the curve and its length in time: r = 25
            // gives a control point at y 245 and 0.4 + 0.1 = 0.5 s. When an advance is due or
            // running, r stays 50 and the move takes the full 0.6 s.
            if (shotsSinceAdvance < shotsPerAdvance && !isAdvancing) {
                r = static_cast<float>(CommonFunction::random(0, 50));
                e = r * 0.004f;
            }
            engine::BezierConfig curve{engine::Point(w / 2, board::kLauncherY), engine::Point(w / 2 + board::kNextOffsetX, board::kNextY),
                                       engine::Point(200, 220 + r)};
            nextBubble->runAction(engine::Sequence::create(
                {engine::BezierTo::create(0.4f + e, curve),
                 engine::CallFuncN::create([this](engine::Node* n) { BubbleReadyOver(n); })}));
        }
        return;
    }
    if (session->getLevelUp()) return;
    if (currentBubble && isNeedToChangeBubble(currentBubble)) {
        const BubbleKind k = GetBubbleKind(boardKinds);
        removeBubbleNode(currentBubble);
        currentBubble = BubbleSprite::create(k, BubbleSlotCurrent, BubbleSlotCurrent);
        addChild(currentBubble, 2);
        ChangeBatterSprite(k);
        if (session->getIsEnableAimLine()) SetLineOfSight(GetCurrentKindColor(currentBubble));
    }
    if (nextBubble && isNeedToChangeBubble(nextBubble)) {
        const BubbleKind k = GetBubbleKind(boardKinds);
        removeBubbleNode(nextBubble);
        nextBubble = BubbleSprite::create(k, BubbleSlotNext, BubbleSlotNext);
        addChild(nextBubble, 2);
    }
}

// Ends the reload by building a new sprite for the launcher slot from the next bubble's kind and
// dropping the old node. The flag is cleared before the early return, or the launcher would stay
// locked after a restart. Clearing nextBubble lets UpdatePlaying draw a new one.
void GamePlayLayer::BubbleReadyOver(engine::Node*) {
    isReloading = false;
    if (!nextBubble) return; // a restart took it away during the curve
    BriagePlatform::playSoundEffect("load_launch", false, false);
    currentBubble = BubbleSprite::create(nextBubble->getKind(), BubbleSlotCurrent, BubbleSlotCurrent);
    // The new sprite takes over the present aim, which may have changed while the curve ran.
    currentBubble->shotAngle = aimAngle;
    addChild(currentBubble, 2);
    removeBubbleNode(nextBubble);
    nextBubble = nullptr;
    ChangeBatterSprite(currentBubble->getKind());
    if (VariableCell::sharedBank()->getIsEnableAimLine()) SetLineOfSight(GetCurrentKindColor(currentBubble));
    AddBubbleOverParticle();
}

// Decides at reload time whether this bubble gets sparkles. With a combo of 1 or more it always
// does; below that a random draw skips about half. The stored flag also governs the trail in
// PlayCheckBubbleParticle, so the launcher burst and the trail of one shot agree.
void GamePlayLayer::AddBubbleOverParticle() {
    VariableCell* session = VariableCell::sharedBank();
    if (session->getCombo() < 1 && CommonFunction::random(0, 100) < 51) {
        session->setIsPlayParticle(false);
        return;
    }
    session->setIsPlayParticle(true);
    addParticle(fireParticleBatch, "paopaoready.plist", engine::Point(w / 2, board::kLauncherY));
}

void GamePlayLayer::PlayCheckBubbleParticle(float) {
    if (VariableCell::sharedBank()->getIsPlayParticle() && shotBubble)
        addParticle(fireParticleBatch, "paopaoshooting.plist", shotBubble->getPosition());
}

// Shows the shots left before the next push: with 8 per advance and 3 used, the label reads 5.
void GamePlayLayer::ShowUseBubbleNum() {
    if (shotsLeftLabel) shotsLeftLabel->setString(engine::formatText("%d", shotsPerAdvance - shotsSinceAdvance));
}

// Lowest means smallest y. The start value is also the answer for an empty board and a cap for a
// high one: with start 800, a board whose lowest bubble is at 950 gives 800. The count, when asked
// for, includes bubbles above start.
float GamePlayLayer::lowestBoardY(float start, int* count) const {
    float lowest = start;
    int n = 0;
    for (const auto& row : board)
        for (BubbleSprite* b : row)
            if (b) {
                ++n;
                if (b->getPositionY() < lowest) lowest = b->getPositionY();
            }
    if (count) *count = n;
    return lowest;
}

void GamePlayLayer::advanceStep(float dt) {
    // Vanishing and incoming bubbles are not in the board array, so the loop below would not carry
    // them along with the rows. The push waits until both lists are empty.
    if (!removingBubbles.empty() || !incomingBubbles.empty()) return;
    float step = dt * kAdvanceSpeed;
    advanceMoved += step;
    // Trims the last step so the board stops exactly on its distance: with 8 of 10 done and a step
    // of 3, the sum 11 is over by 1, the step becomes 2 and the total 10. The caller then sees the
    // distance reached and finishes on the next frame.
    if (advanceMoved > advanceDistance) {
        step -= advanceMoved - advanceDistance;
        advanceMoved = advanceDistance;
    }
    for (auto& row : board)
        for (BubbleSprite* b : row)
            if (b) {
                b->update(dt);
                b->minusPosY(step);
            }
    // The ceiling height must drop by the same step as the bubbles, because shot paths and cell
    // positions are worked out from it.
    VariableCell::sharedBank()->addPopStarPosY(-step);
}

// While idle it animates the bubbles and watches for room below them; while advancing it steps the
// board until the distance is covered, then finishes on a separate frame.
void GamePlayLayer::updateAdvanceEndless(float dt) {
    if (!isAdvancing) {
        for (auto& row : board)
            for (BubbleSprite* b : row)
                if (b) b->update(dt);
        const float lowest = lowestBoardY(2000);
        // A shot in flight follows the path it was fired on: the board moves once it is down.
        if (!isShotFlying && lowest >= static_cast<float>(advanceLineY)) {
            isAdvancing = true;
            // Brings the lowest bubble down to y 667: from 900 the distance is 233.
            advanceDistance = lowest - 667;
            if (aimDotsBatch) aimDotsBatch->setVisible(false);
        }
        return;
    }
    if (advanceMoved >= advanceDistance) {
        finishAdvance();
        return;
    }
    advanceStep(dt);
}

// Works like the endless version, but the ceiling may not sink below the level's start height, and
// an empty board does not start an advance.
void GamePlayLayer::updateAdvanceStage(float dt) {
    VariableCell* session = VariableCell::sharedBank();
    if (!isAdvancing) {
        for (auto& row : board)
            for (BubbleSprite* b : row)
                if (b) b->update(dt);
        int count = 0;
        const float lowest = std::trunc(lowestBoardY(2000, &count));
        if (!isShotFlying && static_cast<float>(advanceLineY) <= lowest &&
            session->getPopStarPosY() > session->getLevelStartY() && count > 0) {
            isAdvancing = true;
            // The smaller limit wins. With the ceiling 50 above its start height and the lowest
            // bubble at 800, the choice is between 50 and 133, so the board moves 50.
            advanceDistance = std::min(session->getPopStarPosY() - session->getLevelStartY(), lowest - 667);
            if (aimDotsBatch) aimDotsBatch->setVisible(false);
        }
        return;
    }
    if (advanceMoved >= advanceDistance) {
        finishAdvance();
        return;
    }
    advanceStep(dt);
    // The bar rests on the top of the ceiling row, so the row shows whole; the cover above it
    // hides the rows still to come.
    if (ceilingLine) ceilingLine->setPositionY(session->getPopStarPosY() + 30);
    if (ceilingCover && ceilingLine) ceilingCover->setPositionY(ceilingLine->getPositionY());
}

// The label shrinks to nothing before its number changes, so the player does not see the digits
// jump. It then grows slightly past its resting scale of 0.8 and settles back.
void GamePlayLayer::countdownRefresh() {
    if (!shotsLeftLabel) return;
    using engine::ScaleTo;
    shotsLeftLabel->runAction(engine::Sequence::create({ScaleTo::create(0.3f, 0),
                                                        engine::CallFunc::create([this] { ShowUseBubbleNum(); }),
                                                        ScaleTo::create(0.3f, 1.0f), ScaleTo::create(0.1f, 0.8f)}));
}

// Shared end of the height-driven and count-driven advances. Either way the shot count starts
// over, and the aim line is worked out afresh because the bubbles it was drawn against have moved.
void GamePlayLayer::finishAdvance() {
    if (shotsSinceAdvance > 0) {
        shotsSinceAdvance = 0;
        countdownRefresh();
    }
    advanceMoved = 0;
    isAdvancing = false;
    if (aimDotsBatch) aimDotsBatch->setVisible(true);
    if (currentBubble && VariableCell::sharedBank()->getIsEnableAimLine())
        SetLineOfSight(GetCurrentKindColor(currentBubble));
}

// Starts a push of exactly one row once enough shots are used, however low the board already
// hangs; the height tests in the updateAdvance methods play no part.
void GamePlayLayer::checkShotCountTrigger() {
    // A shot fired while the last shot's drop plays out lands first: it follows the path it
    // was fired on, which a moving board (or a pause to explain it) would make stale.
    if (isAdvancing || isShotFlying || shotsSinceAdvance < shotsPerAdvance) return;
    if (!VariableBank::sharedBank()->getIsFstMovedown()) {
        // Reset at the start of the push, so this trigger does not fire again for the same shots.
        // finishAdvance then finds zero and leaves the label alone, unless another shot was
        // counted during the push.
        shotsSinceAdvance = 0;
        countdownRefresh();
        isAdvancing = true;
        advanceDistance = board::kRowHeight;
        if (aimDotsBatch) aimDotsBatch->setVisible(false);
        BriagePlatform::playSoundEffect("movedown", false, false);
        return;
    }
    // The first-advance explanation clears the flag and resumes, after which this trigger
    // fires normally. It waits until the last shot's pops and drops have played out, so the
    // player sees what the shot did before the game stops to explain.
    if (!removingBubbles.empty() || !fallingBubbles.empty()) return;
    openDialog(MaskLayer::create(), SceneTags::kZMaskLayer, SceneTags::kTagMaskLayer);
}

// A popped bubble leaves once its state is BubbleStateRemoved and it is hidden. The list entry
// keeps it alive, so the node is detached first and the entry erased last; the raw pointer must
// not be used after that.
void GamePlayLayer::updateRemoving(float dt) {
    for (std::size_t i = removingBubbles.size(); i-- > 0;) {
        BubbleSprite* b = removingBubbles[i].get();
        b->update(dt);
        if (b->getState() == BubbleStateRemoved && !b->isVisible()) {
            if (kindRules(b->getKind()).boss) BriagePlatform::playSoundEffect("dead", false, false);
            b->removeFromParentAndCleanup(true);
            removingBubbles.erase(removingBubbles.begin() + static_cast<long>(i));
        }
    }
}

// Follows the same pattern as updateRemoving. The score number needs the bubble's last position,
// so it is added before the node is detached. A boss gives its sound and no score number here.
void GamePlayLayer::updateFalling(float dt) {
    for (std::size_t i = fallingBubbles.size(); i-- > 0;) {
        BubbleSprite* b = fallingBubbles[i].get();
        b->update(dt);
        if (b->getState() == BubbleStateFallen && !b->isVisible()) {
            const KindRules& rules = kindRules(b->getKind());
            if (rules.boss) BriagePlatform::playSoundEffect("dead", false, false);
            else if (rules.scoresWhenFallen) addScoreSprite(b->getScore(), b->getPosition());
            b->removeFromParentAndCleanup(true);
            fallingBubbles.erase(fallingBubbles.begin() + static_cast<long>(i));
        }
    }
}

// Fades the line up and down by dangerBlinkStep per frame, so a larger step blinks faster. With a
// step of 10, 250 would go to 260 and is set to 255 instead, which turns the fade; on the way down
// 35 would go to 25, so it stops at 30 and turns again.
void GamePlayLayer::updateDangerBlink() {
    if (!isDangerBlinking || !dangerLine) return;
    if (!dangerLine->isVisible()) {
        isDangerFadingIn = true;
        dangerLine->setVisible(true);
        dangerLine->setOpacity(0);
    }
    const int opacity = dangerLine->getOpacity();
    if (isDangerFadingIn) {
        // The bound also keeps the sum within the range of uint8_t, so the cast cannot wrap round
        // to a dark value.
        if (opacity + dangerBlinkStep <= 254) {
            dangerLine->setOpacity(static_cast<uint8_t>(opacity + dangerBlinkStep));
        } else {
            dangerLine->setOpacity(255);
            isDangerFadingIn = false;
        }
    } else if (opacity - dangerBlinkStep > 30) {
        dangerLine->setOpacity(static_cast<uint8_t>(opacity - dangerBlinkStep));
    } else {
        dangerLine->setOpacity(30);
        isDangerFadingIn = true;
    }
}

// Decides afresh on each call. Hiding the line and showing it again happen within one call, and
// the opacity is left alone, so an ongoing blink carries on smoothly. A blink step of 0 means no
// danger, and the line stays hidden.
void GamePlayLayer::checkDanger() {
    isDangerBlinking = false;
    if (dangerLine) dangerLine->setVisible(false);
    const board::Danger danger = board::dangerAt(lowestBoardY(800));
    if (danger.lost) {
        startLoss();
        return;
    }
    if (danger.blinkStep == 0) return;
    dangerBlinkStep = danger.blinkStep;
    isDangerBlinking = true;
    if (dangerLine) dangerLine->setVisible(true);
}

// Empties the board, the incoming list and, in stage mode, works out the reached percentage before
// the state becomes lost. Bubbles that fall move into fallingBubbles, which keeps them alive after
// their board cell is cleared.
void GamePlayLayer::startLoss() {
    VariableCell* session = VariableCell::sharedBank();
    float delay = 0;
    int met = 0;
    // Rows are taken from the lowest up, so the collapse climbs. The delay grows only after the
    // first occupied row: if that is row 9, it starts at about 0 s, row 8 at 0.03 and row 7 at
    // 0.06, each bubble shifted by up to 0.1 s either way.
    for (int r = kBoardRows - 1; r >= 0; --r) {
        for (int c = 0; c < kColumns; ++c) {
            BubbleSprite* b = board[r][c];
            if (!b) continue;
            board[r][c] = nullptr;
            ++met;
            if (b->getPositionY() <= session->getLevelStartY() + 30) {
                b->setWaitTime(delay + CommonFunction::random(-0.1f, 0.1f));
                // Dividing by 1 to 7 spreads the pull between -66.7 and about -9.5, so the bubbles
                // of a row do not drop as one block.
                b->setFallG(-66.7f / static_cast<float>(CommonFunction::random(1, 7)));
                b->ChangeState(BubbleStateWaitFall);
                fallingBubbles.emplace_back(b);
            } else {
                b->removeFromParentAndCleanup(true); // hidden under the ceiling cover
            }
        }
        if (met > 0) delay += 0.03f;
    }
    // Their travel is stopped before they fall. RemoveBubbleFromList also ignores a bubble that is
    // no longer in the incoming list, so none can settle on the emptied board.
    for (auto& b : incomingBubbles) {
        b->stopAllActions();
        b->ChangeState(BubbleStateFalling);
        fallingBubbles.push_back(b);
    }
    incomingBubbles.clear();
    if (session->getCurrentGameMode() == GameModeStage) {
        // Bubbles left means those just taken off the board, hidden ones included, plus the stock
        // rows not yet brought in. Incoming boss bubbles are not counted.
        int n = met;
        for (auto& row : stockRows)
            for (BubbleSprite* b : row)
                if (b) ++n;
        session->setLevelPercent(board::lostLevelPercent(n, session->getLevelPopNum()));
    }
    clearElectricArcs(); // the lost state does not step them
    session->setGameState(GameStateLost);
    stateTimer = 0;
    closeTips();
}

// The order is part of the contract: removeCheckBubble places entry 0 from the corner as the veil
// and entry 1 as the tip above it.
std::vector<std::string> GamePlayLayer::swapTipPictures() {
    return {"maskbg.png", layers::languagePicture("mask", ".png")};
}

// Uses up the shot: counts it, updates the label, removes the node and may show a hint. shotBubble
// is null afterwards, so whatever needs its kind or position, such as landing it on the board or
// starting a blast, has to come first.
void GamePlayLayer::removeCheckBubble() {
    VariableBank* profile = VariableBank::sharedBank();
    ++shotsSinceAdvance;
    // The last shot before a push skips this animation, because the advance refreshes the label
    // through countdownRefresh.
    if (shotsPerAdvance - shotsSinceAdvance > 0 && shotsLeftLabel) {
        // The label flattens either in height or in width, chosen at random, and the number
        // changes while it has no area.
        const bool wide = CommonFunction::random(0, 10) < 6;
        using engine::ScaleTo;
        shotsLeftLabel->runAction(engine::Sequence::create(
            {ScaleTo::create(0.3f, wide ? 0.8f : 0.f, wide ? 0.f : 0.8f),
             engine::CallFunc::create([this] { ShowUseBubbleNum(); }), ScaleTo::create(0.3f, 0.8f, 0.8f)}));
    }
    if (shotBubble) removeBubbleNode(shotBubble);
    isShotTrailOn = false;
    shotBubble = nullptr;

    if (!profile->getIsChangedBubble()) {
        // The swap tip comes with the fourth shot counted since the last advance, and the tag
        // keeps a second one from being added. Until the player has swapped once, the return below
        // also holds back the prop hints.
        if (shotsSinceAdvance > 3 && !getChildByTag(GameLayerTags::kTagHint)) {
            const std::vector<std::string> pictures = swapTipPictures(); // the veil, then the tip
            if (engine::Sprite* cover = engine::Sprite::create(pictures[0])) {
                cover->setAnchorPoint(engine::Point(0, 0));
                addChild(cover, 100, GameLayerTags::kTagHintMask);
            }
            if (engine::Sprite* hint = engine::Sprite::create(pictures[1])) {
                // Its tail over the next bubble, its panel right of the ceiling counter and
                // above the launcher.
                hint->setPosition(engine::Point(w / 2 - 34, 278));
                addChild(hint, 101, GameLayerTags::kTagHint);
            }
        }
        return;
    }
    const bool open = propsButton && propsButton->getTag() == GameLayerTags::kTagPropsOpen;
    struct PropHint {
        bool owned;
        engine::Point closedAt, openAt;
    };
    // Order is priority: the first prop that is owned but not yet used gets the mark. The first
    // three share one spot while the props panel is closed and spread to heights 435, 355 and 275
    // when it is open; the fourth has the same place in both cases.
    const PropHint hints[] = {
        {profile->getInvincibleNum() >= 1 && !profile->getIsUsedInvincible(), {w / 2 + 270, 175}, {w / 2 + 270, 435}},
        {profile->getBombNum() >= 1 && !profile->getIsUsedBomb(), {w / 2 + 270, 175}, {w / 2 + 270, 355}},
        {profile->getBaidaNum() >= 1 && !profile->getIsUsedBaida(), {w / 2 + 270, 175}, {w / 2 + 270, 275}},
        {profile->getLineNum() >= 1 && !profile->getIsUsedLine(), {w / 2 + 170, 145}, {w / 2 + 170, 145}},
    };
    for (const PropHint& hint : hints) {
        if (!hint.owned) continue;
        // The swap tip uses the same tag, so a tip or mark still on screen blocks a new one.
        if (getChildByTag(GameLayerTags::kTagHint)) return;
        engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName("maskTime.png");
        if (!mark) return;
        mark->setPosition(open ? hint.openAt : hint.closedAt);
        addChild(mark, 100, GameLayerTags::kTagHint);
        mark->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f)})));
        return;
    }
}

// Starts the ripple at the landed bubble and spreads it over the two rings of cells around it.
// Each bubble gets its own starting angle in radians and then moves by itself in its update;
// without a landed bubble, or once the game is lost, nothing happens.
void GamePlayLayer::BreathEffects(int, float delay) {
    if (VariableCell::sharedBank()->getGameState() == GameStateLost || !landedBubble) return;
    BubbleSprite* L = landedBubble;
    L->breathAngle = 4.712389f;
    L->breathStep = 0.6f;
    L->ChangeState(BubbleStateBreath);
    const board::Cell centre(L->getGridRow(), L->getGridCol());
    if (centre.row >= kBoardRows - 1) return; // the last row ripples alone
    // A cell outside the board reads as empty, so the lookups below cannot index past the array.
    const auto at = [this](board::Cell c) { return board::cellInside(kBoardRows, c.row, c.col) ? board[c.row][c.col] : nullptr; };
    const float deg = board::kPiF / 180;
    const std::vector<board::RippleCell> ring = board::rippleCells(kBoardRows, centre);
    for (const board::RippleCell& e : ring) {
        BubbleSprite* b = at(e.cell);
        // A bubble already rippling keeps its own phase; restarting it would make it jump.
        if (!b || b->getState() == BubbleStateBreath) continue;
        if (e.ring == 2) {
            // The ripple reaches the second ring only through bubbles: one occupied bridge cell is
            // enough, but if all of them are empty the outer bubble stays still.
            bool bridged = false;
            for (const board::Cell& bridge : e.bridges) bridged = bridged || at(bridge);
            if (!bridged) continue;
        }
        b->breathAngle = e.angleDegrees * deg;
        b->ChangeState(BubbleStateBreath);
        b->breathDelay = delay;
        if (e.ring == 1) b->breathStep = 0.6f;
    }
}
