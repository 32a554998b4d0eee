// Round flow of the game screen: entering and leaving, the frame update's dispatch on the game
// state, the intro scroll and the Ready/Go banners, the won and lost ends, pausing and the
// Back key.
#include <functional>
#include <vector>

#include "BriagePlatform.h"
#include "Common/SceneTags.h"
#include "Common/VariableCell.h"
#include "Game/GamePlayLayer.h"
#include "Layers/GameOverLayer.h"
#include "Layers/HelpLayer.h"
#include "Layers/LinkNoticeLayer.h"
#include "Layers/MaskLayer.h"
#include "Layers/NoCoinLayer.h"
#include "Layers/PauseLayer.h"
#include "Layers/PropLayer.h"
#include "Layers/RateLayer.h"
#include "Layers/WinLayer.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Menu.h"
#include "engine/SpriteBatchNode.h"
#include "Common/Effect/ScoreSprite.h"

namespace {

// Seconds that stateTimer must pass in the intro before the board starts to move.
constexpr float kIntroDelay = 0.5f;
// Height that the session's levelMinY is brought up to by the intro scroll; the banners start from
// the same y.
constexpr float kScrollTargetY = 613;
constexpr float kWonWait = 1.5f;
constexpr float kLostWait = 1.0f;

// One banner: grows while it drops from the scroll line, then shrinks while it fades.
engine::FiniteTimeAction* bannerActions(float w, std::function<void(engine::Node*)> done) {
    using namespace engine;
    // Both spawns last 0.5 s, so `done` runs one second after the start and receives the banner
    // that ran the sequence. Ready and Go together therefore take about two seconds.
    return Sequence::create({Spawn::create({MoveTo::create(0.5f, Point(w / 2, 400)), ScaleTo::create(0.5f, 2.0f)}),
                             Spawn::create({FadeOut::create(0.5f), ScaleTo::create(0.5f, 0.3f)}),
                             CallFuncN::create(std::move(done))});
}

// A row of the Back key's table: when the scene holds a child with `tag`, `handler` runs.
struct BackRoute {
    int tag;
    std::function<void(engine::Node* dialog)> handler;
};

// The dialogs' rows, in the order they are looked for: an address that could not be opened, pause,
// first-advance explanation, help, rating, no-coins, props store, won, lost.
std::vector<BackRoute> backRoutes() {
    using engine::ui::TouchEventType;
    // The order matters because keyBackClicked stops at the first tag it finds. Each handler casts
    // with static_cast on the strength of the tag alone, so a tag must stay reserved for its own
    // dialog class. The handlers pass a null sender with the Ended event, so the callbacks called
    // here must accept one.
    return {
        {SceneTags::kTagLinkNoticeLayer,
         [](engine::Node* d) { static_cast<LinkNoticeLayer*>(d)->CloseCallback(nullptr, TouchEventType::Ended); }},
        {SceneTags::kTagPauseLayer,
         [](engine::Node* d) { static_cast<PauseLayer*>(d)->PlayCallback(nullptr, TouchEventType::Ended); }},
        {SceneTags::kTagMaskLayer, [](engine::Node* d) { static_cast<MaskLayer*>(d)->onTouchEnded(nullptr); }},
        {SceneTags::kTagHelpLayer,
         [](engine::Node* d) { static_cast<HelpLayer*>(d)->CloseCallback(nullptr, TouchEventType::Ended); }},
        {SceneTags::kTagRateLayer,
         [](engine::Node* d) { static_cast<RateLayer*>(d)->RateWaitCallback(nullptr, TouchEventType::Ended); }},
        {SceneTags::kTagNoCoinLayer,
         [](engine::Node* d) { static_cast<NoCoinLayer*>(d)->CloseCallback(nullptr, TouchEventType::Ended); }},
        {SceneTags::kTagPropLayer,
         [](engine::Node* d) { static_cast<PropLayer*>(d)->CloseCallback(nullptr, TouchEventType::Ended); }},
        {SceneTags::kTagWinLayer,
         [](engine::Node* d) { static_cast<WinLayer*>(d)->NextLevelCallback(nullptr, TouchEventType::Ended); }},
        {SceneTags::kTagGameOverLayer,
         [](engine::Node* d) { static_cast<GameOverLayer*>(d)->RePlayCallback(nullptr, TouchEventType::Ended); }},
    };
}

} // namespace

void GamePlayLayer::onEnter() {
    engine::Layer::onEnter();
    setKeypadEnabled(true);
    enterGame();
}

void GamePlayLayer::onExit() {
    exitGame();
    engine::Layer::onExit();
}

// Counterpart of exitGame: it turns touches, the frame update and the menu back on. The game state
// is left as it was, so play resumes in whatever state update() last dispatched on.
void GamePlayLayer::enterGame() {
    setTouchPriority(0);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    scheduleUpdate();
    if (buttonsMenu) buttonsMenu->setEnabled(true);
}

void GamePlayLayer::exitGame() {
    closeTips();
    unscheduleUpdate();
    setTouchEnabled(false);
    if (buttonsMenu) buttonsMenu->setEnabled(false);
}

void GamePlayLayer::closeTips() {
    removeChildByTag(GameLayerTags::kTagHint);
    removeChildByTag(GameLayerTags::kTagHintMask);
}

// The dialog becomes a sibling of this layer under the scene, which is where keyBackClicked looks
// for it by tag. The game is halted first so that the board does not advance underneath.
void GamePlayLayer::openDialog(engine::Node* dialog, int z, int tag) {
    exitGame();
    if (dialog && getParent()) getParent()->addChild(dialog, z, tag);
}

// Ready needs no work per frame: the banners' own callbacks carry it on, and PlayGoOver switches
// the state to playing.
void GamePlayLayer::update(float dt) {
    switch (VariableCell::sharedBank()->getGameState()) {
    case GameStateIntro: updateIntro(dt); break;
    case GameStateReady: break;
    case GameStatePlaying: UpdatePlaying(dt); break;
    case GameStateLost: updateLost(dt); break;
    }
}

void GamePlayLayer::updateIntro(float dt) {
    VariableCell* session = VariableCell::sharedBank();
    stateTimer += dt;
    if (stateTimer <= kIntroDelay) return;
    // Phase 3 means there is no scroll, so the banner starts from here. Moving to GameStateReady
    // at once keeps the next frame from adding a second banner. On the scrolling path
    // getMovedDistance starts the banner instead, and the state stays at intro until PlayGoOver.
    if (easePhase == 3) {
        Ready();
        session->setGameState(GameStateReady);
        return;
    }
    if (session->getLevelMinY() >= kScrollTargetY) return; // in place: the banner is on its way
    float d = getMovedDistance(dt);
    // Distances are negative while levelMinY rises, and the last step is cut to land exactly on
    // the target. At levelMinY 600 with d = -20 the result would be 620, so d becomes -13 and the
    // scroll ends at 613.
    if (!(session->getLevelMinY() - d < kScrollTargetY)) d = session->getLevelMinY() - kScrollTargetY;
    // Stock rows, board rows and the session's two heights must all move by the same d, or the
    // bubbles drift away from the positions the session keeps for them.
    for (auto& row : stockRows)
        for (BubbleSprite* b : row)
            if (b) b->minusPosY(d);
    for (auto& row : board)
        for (BubbleSprite* b : row)
            if (b) b->minusPosY(d);
    session->addPopStarPosY(-d);
    session->addLevelMinY(-d);
}

// T is the length of one phase, not of the whole movement, and the sign of `a` sets the direction.
// Speeding up covers aT²/2, the steady part aT² and slowing down aT²/2: with T = 1 and a = -100
// that is -50, -100 and -50.
void GamePlayLayer::initEaseInOut(float T, float a) {
    easeTime = 0;
    easePhaseDuration = T;
    easeAcceleration = a;
    easeTopSpeed = T * a;
    easePhase = 0;
}

// Returns the distance for this frame and advances the phase, so it must be called once per frame.
// The phases run 0 (speeding up), 2 (steady), 1 (slowing down). No phase follows 1; the target
// check in updateIntro is what ends the scroll.
float GamePlayLayer::getMovedDistance(float dt) {
    const float T = easePhaseDuration, a = easeAcceleration, v = easeTopSpeed;
    const float t = easeTime, t2 = t + dt;
    float d = 0;
    switch (easePhase) {
    case 0:
        if (t2 > T) {
            easePhase = 2;
            // Crossing the end of the phase counts distance up to T, and the rest of the frame is
            // dropped. Within the phase, a = -100, t = 0.5 and dt = 0.1 give -50 * (0.36 - 0.25) =
            // -5.5.
            d = 0.5f * a * (T * T - t * t);
            easeTime = 0;
        } else {
            d = 0.5f * a * (t2 * t2 - t * t);
            easeTime = t2;
        }
        break;
    case 2:
        if (t2 > T) {
            d = (T - t) * v;
            easePhase = 1;
            // The banner starts as the slowing down begins, so it overlaps the end of the scroll.
            // Leaving phase 2 in the same step makes this happen once per scroll.
            Ready();
            easeTime = 0;
        } else {
            d = dt * v;
            easeTime = t2;
        }
        break;
    case 1:
        if (t2 > T) {
            d = dt * v - 0.5f * a * (T * T - t * t);
            easeTime = 0;
        } else {
            d = dt * v - 0.5f * a * (t2 * t2 - t * t);
            easeTime = t2;
        }
        break;
    default: break;
    }
    return d;
}

// First link of the chain Ready, PlayReadOver, PlayGoOver. A missing frame is replaced by an empty
// sprite because the banner's action must still run: its callback is what leads to play.
void GamePlayLayer::Ready() {
    engine::Sprite* banner = engine::Sprite::createWithSpriteFrameName("ready.png");
    if (!banner) banner = engine::Sprite::create();
    banner->setPosition(engine::Point(w / 2, 613));
    banner->setScale(0.2f);
    addChild(banner, GameLayerTags::kZBanner, GameLayerTags::kTagReady);
    banner->runAction(bannerActions(w, [this](engine::Node* n) { PlayReadOver(n); }));
    BriagePlatform::playSoundEffect("ready", false, false);
}

void GamePlayLayer::PlayReadOver(engine::Node* node) {
    if (node) node->removeFromParentAndCleanup(true);
    engine::Sprite* banner = engine::Sprite::createWithSpriteFrameName("go.png");
    if (!banner) banner = engine::Sprite::create();
    banner->setPosition(engine::Point(w / 2, 613));
    banner->setScale(0.2f);
    addChild(banner, GameLayerTags::kZBanner, GameLayerTags::kTagGo);
    banner->runAction(bannerActions(w, [this](engine::Node* n) { PlayGoOver(n); }));
    BriagePlatform::playSoundEffect("go", false, false);
}

void GamePlayLayer::PlayGoOver(engine::Node* node) {
    if (node) node->removeFromParentAndCleanup(true);
    VariableCell::sharedBank()->setGameState(GameStatePlaying);
}

// Stopping the actions also cancels the callback waiting at their end, so a removed banner neither
// brings up the next one nor sets the state to playing.
void GamePlayLayer::RemoveReadyGo() {
    for (int tag : {GameLayerTags::kTagReady, GameLayerTags::kTagGo}) {
        if (engine::Node* banner = getChildByTag(tag)) {
            banner->stopAllActions();
            banner->removeFromParentAndCleanup(true);
        }
    }
}

void GamePlayLayer::updateWonBoard(float dt) {
    if (nextBubble) {
        removeBubbleNode(nextBubble);
        nextBubble = nullptr;
    }
    // The wait counts frames in which nothing is falling, being removed or showing a score, so the
    // dialog does not cover an effect still in progress.
    if (!fallingBubbles.empty() || !removingBubbles.empty() || !scoreSprites.empty()) return;
    winTimer += dt;
    if (winTimer <= kWonWait) return;
    winTimer = -1e9f; // opens once, even if the dialog is slow to take over
    if (aimDotsBatch) aimDotsBatch->setVisible(false);
    openDialog(WinLayer::create(), SceneTags::kZGameDialog, SceneTags::kTagWinLayer);
}

void GamePlayLayer::updateLost(float dt) {
    updateScoreSprites(dt);
    // Walking backwards keeps the indexes still to be visited valid when an entry is erased.
    for (std::size_t i = fallingBubbles.size(); i-- > 0;) {
        BubbleSprite* b = fallingBubbles[i].get();
        b->update(dt);
        // A bubble that has landed stays in the list until it is also hidden, and so holds back
        // the lost dialog.
        if (b->getState() == BubbleStateFallen && !b->isVisible()) {
            b->removeFromParentAndCleanup(true);
            fallingBubbles.erase(fallingBubbles.begin() + static_cast<long>(i));
        }
    }
    if (!fallingBubbles.empty() || !scoreSprites.empty()) return;
    stateTimer += dt;
    if (stateTimer <= kLostWait) return;
    // Keeps the dialog from opening again: floats near 1e9 lie 64 apart, so adding a frame's dt
    // leaves the value unchanged. The timer has to be set anew before its next use.
    stateTimer = -1e9f;
    openDialog(GameOverLayer::create(), SceneTags::kZGameDialog, SceneTags::kTagGameOverLayer);
}

void GamePlayLayer::menuPauseCallback(engine::Node* sender) {
    // A cleared board waits for its won dialog: pausing now would leave the level unrecorded.
    VariableCell* session = VariableCell::sharedBank();
    // The check covers stage mode alone; in endless mode the level-up flag does not block pausing.
    if (session->getCurrentGameMode() == GameModeStage && session->getLevelUp()) return;
    // The Back key passes a null sender, so it pauses without the click sound.
    if (sender) BriagePlatform::playSoundEffect("button_click", false, false);
    openDialog(PauseLayer::create(), SceneTags::kZGameDialog, SceneTags::kTagPauseLayer);
}

void GamePlayLayer::keyBackClicked() {
    engine::Node* scene = getParent();
    if (!scene) return;
    // The open dialog nearest the player's attention goes first; with none, the game pauses.
    for (const BackRoute& route : backRoutes()) {
        if (engine::Node* dialog = scene->getChildByTag(route.tag)) {
            route.handler(dialog);
            return;
        }
    }
    menuPauseCallback(nullptr);
}

void GamePlayLayer::keyMenuClicked() {}

void GamePlayLayer::HideNode(engine::Node* node) {
    if (node) node->setVisible(false);
}

void GamePlayLayer::RemoveNode(engine::Node* node) {
    if (node) node->removeFromParentAndCleanup(true);
}

void GamePlayLayer::StopTonado(engine::Node* node) { RemoveNode(node); }

// Ends the running actions but leaves the image on screen as they last set it.
void GamePlayLayer::StopNode() {
    if (shootButtonImage) shootButtonImage->stopAllActions();
}
