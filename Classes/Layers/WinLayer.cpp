/*
 * Records a won round and plays the dialog that shows it. init saves the win through recordWin
 * before it builds anything, then starts a chain in which each star's landing triggers its burst
 * and, after a pause, the next star, as far as the count in stars allows. The three buttons share
 * beginLeaving, so only the first one pressed acts. They then either replace the scene or restart
 * the running game beneath the dialog and slide the dialog away.
 */
#include "Layers/WinLayer.h"

#include <algorithm>
#include <string>

#include "Board/BoardGeometry.h"
#include "BriagePlatform.h"
#include "Common/Effect/CoinSprite.h"
#include "Common/Effect/ShakeAction.h"
#include "Common/SceneTags.h"
#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "Game/GamePlayLayer.h"
#include "Layers/LevelSelectLayer.h"
#include "Layers/ResultDialog.h"
#include "Layers/SceneSelectLayer.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/ParticleSystem.h"
#include "engine/TextureCache.h"

using engine::Point;
using engine::ui::TouchEventType;

WinLayer* WinLayer::create() {
    auto* layer = new WinLayer();
    return engine::finishCreate(layer, layer->init());
}

// Both borders are inclusive. Against a target of 1000, a score of 250 gives one star, 251 and 999
// give two and 1000 gives three. The low test comes first, so a score of 0 against a target of 0
// gives one star.
int WinLayer::starsFor(int score, int target) {
    const float s = static_cast<float>(score), t = static_cast<float>(target);
    if (s <= t * 0.25f) return 1;
    if (s >= t) return 3;
    return 2;
}

// Starts from the border, rounds it up to a whole hundred and steps on until starsFor agrees. For
// two stars a target of 1000 gives 250, rounded to 300; a target of 2000 gives 500, which still
// earns one star, so the loop moves on to 600. Asking for more than three stars is cut to three,
// or the loop would never end.
int WinLayer::leastScoreFor(int stars, int target) {
    constexpr int kScoreStep = 100;
    if (stars <= 1) return 0;
    int score = stars >= 3 ? target : target / 4;
    score = score > 0 ? (score + kScoreStep - 1) / kScoreStep * kScoreStep : 0;
    while (starsFor(score, target) < std::min(stars, 3)) score += kScoreStep;
    return score;
}

// The upper borders belong to the lower band: place 20 pays 100 per star and place 21 pays 200.
int WinLayer::rewardPerStar(int level) {
    const int m = level % board::kLevelsPerWorld;
    if (m <= 5) return 50;
    if (m <= 20) return 100;
    if (m <= 40) return 200;
    return 500;
}

WinLayer::Record WinLayer::recordWin(int level, int score, int target) {
    VariableBank* bank = VariableBank::sharedBank();
    Record record;
    if (bank->getBestScoreInLevel(level) < score) bank->setBestScoreInLevel(score, level);
    // The stars returned are those of this round, even when the profile keeps a better count.
    record.stars = starsFor(score, target);
    if (bank->getBestStarsInLevel(level) < record.stars) bank->setBestStarsInLevel(record.stars, level);
    // Holds only while this level is the furthest one reached. Raising the maximum makes the test
    // fail for the same level next time, which is what stops a second payment.
    if (level >= bank->getMaxLevel()) {
        bank->setMaxLevel(level + 1);
        // The first star pays nothing, so a one-star clear unlocks the next level with 0 coins.
        // Three stars at place 30 pay 200 * 2 = 400.
        record.coinsAdded = rewardPerStar(level) * (record.stars - 1);
        bank->addCoins(record.coinsAdded);
    }
    bank->saveInfoToFile();
    return record;
}

bool WinLayer::init() {
    if (!initWithColor(engine::Color4B(0, 0, 0, 100), 0, 0)) return false;
    VariableCell* session = VariableCell::sharedBank();
    VariableBank* bank = VariableBank::sharedBank();
    const int score = session->getScoreLevel(), n = session->getLevel();

    // A round whose cleared board was saved while it waited for this dialog is recorded
    // already: the dialog shows what it was paid then.
    GamePlayLayer* game = GamePlayLayer::running();
    // For such a round recordWin finds the level already passed and returns 0 coins, so the sum
    // kept by the game replaces it.
    Record record = recordWin(n, score, session->getTotalBubbleScore());
    if (game && game->clearRewardPaid) record.coinsAdded = *game->clearRewardPaid;
    stars = record.stars;
    addedCoins_ = record.coinsAdded;

    sheets_.load({{"winlose", true}, {layers::languageSheet("other"), true}});
    // starBurst fetches this texture by itself, apart from the two sheets, so it has to be named
    // here to be released with them.
    sheets_.dropTextureOnRelease("star_win_pr.png");
    layout_.load(this, "winlayer.ExportJson", true);
    layout_.centreRoot();

    layout_.fillTexts({{"blScoreTitle", "FontNameBtn", "Score"},
                       {"blBestTitle", "FontNameBtn", "BestScore"},
                       {"blScore", "FontNameBtn", nullptr},
                       {"blBest", "FontNameBtn", nullptr},
                       {"blCoinsTitle", "FontNameBtn", "Coins"},
                       {"blAddCoins", "FontNameBtn", nullptr}});
    layout_.setText("blScore", std::to_string(score));
    // Read after recordWin, so a new best score shows as the best at once.
    layout_.setText("blBest", std::to_string(bank->getBestScoreInLevel(n)));

    leftStar = layout_.find<engine::ui::ImageView>("imgStarLeft");
    middleStar = layout_.find<engine::ui::ImageView>("imgStarMiddle");
    rightStar = layout_.find<engine::ui::ImageView>("imgStarRight");
    // The first star lands after 0.15 s and the next link starts 0.3 s later. A full chain
    // therefore lands its stars at about 0.15, 0.6 and 1.05 s.
    if (leftStar) {
        leftStar->setScale(20);
        leftStar->runAction(engine::Sequence::create({engine::ScaleTo::create(0.15f, 0.6f),
                                                      engine::CallFunc::create([this] { star1EffectCallback(); }),
                                                      engine::DelayTime::create(0.3f),
                                                      engine::CallFunc::create([this] { star2Callback(); })}));
    }
    // Hidden until their turn; a star that was not earned stays that way.
    if (middleStar) middleStar->setVisible(false);
    if (rightStar) rightStar->setVisible(false);
    showStarTargets(session->getTotalBubbleScore());
    if (auto* light = layout_.find<engine::ui::ImageView>("imgLight"))
        light->runAction(engine::RepeatForever::create(engine::RotateBy::create(60, 4000)));

    layout_.bind(this, {{"btnMenu", &WinLayer::MenuCallback},
                        {"btnNext", &WinLayer::NextLevelCallback},
                        {"btnRetry", &WinLayer::RePlayCallback}});

    // Two stars drop 10 coins and three drop 20, whatever the sum paid. They start above the
    // screen and wait one to two seconds, so they fall in a loose stream.
    if (addedCoins_ > 0) {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        for (int i = 0; i < (stars - 1) * 10; ++i) {
            CoinSprite* coin = CoinSprite::create();
            coin->setCoins(1);
            coin->setPosition(Point(layers::looksRandom(0, 640), visible.height + 100));
            addChild(coin, 99);
            coin->runAction(engine::Sequence::create({engine::DelayTime::create(layers::looksRandom(1.0f, 2.0f)),
                                                      engine::MoveTo::create(1, Point(visible.width / 2 - 250, 175)),
                                                      engine::CallFuncN::create([this](engine::Node* node) { RemoveNode(node); })}));
        }
        if (game) game->showCoins();
    }
    layout_.setText("blAddCoins", std::to_string(addedCoins_));
    layers::requestInterstitial(30);
    return true;
}

// For a target of 1000 the numbers are 300 and 1000. They hang on the back images because the
// stars themselves are hidden at first and change their scale.
void WinLayer::showStarTargets(int target) {
    constexpr float kGap = 6;        // between a star and its number
    constexpr float kNumberScale = 0.75f;
    const struct {
        const char* star;
        int stars;
    } targets[] = {{"imgStarMiddleBack", 2}, {"imgStarRightBack", 3}};
    for (const auto& t : targets) {
        engine::ui::ImageView* star = layout_.find<engine::ui::ImageView>(t.star);
        if (!star || !star->getParent()) continue;
        engine::LabelBMFont* number = engine::LabelBMFont::create(std::to_string(leastScoreFor(t.stars, target)), "score.fnt");
        if (!number) continue;
        number->setScale(kNumberScale);
        number->setAnchorPoint(Point(0.5f, 1));
        // Half the star's height as drawn, plus the gap. The number is anchored at its top edge,
        // so it hangs down from this point.
        const float below = star->getContentSize().height * star->getScaleY() / 2 + kGap;
        number->setPosition(star->getPosition() - Point(0, below));
        // Added to the star's own parent, since the position was worked out in that parent's
        // space. The tags come out as 42 and 43.
        star->getParent()->addChild(number, star->getZOrder(), kStarTargetTag + t.stars);
    }
}

void WinLayer::starBurst(engine::Node* star) {
    if (!star) return;
    engine::ParticleSystem* burst = engine::ParticleSystem::create("winstar.plist");
    if (!burst) return;
    if (engine::Texture2D* texture = engine::TextureCache::getInstance().addImage("star_win_pr.png")) burst->setTexture(texture);
    burst->setPositionType(engine::ParticlePositionType::Free);
    // The star's place in the dialog's own space (the dialog layer spans the screen from 0, 0).
    burst->setPosition(convertToNodeSpace(star->getParent()->convertToWorldSpace(star->getPosition())) + Point(0, 80));
    // Nothing here keeps a pointer to the burst, so it has to remove itself when its particles are
    // done.
    burst->setAutoRemoveOnFinish(true);
    addChild(burst, 1);
}

void WinLayer::star1EffectCallback() {
    // The sound is picked by the final count, star1 to star3, and played only here; the later
    // stars land without one of their own.
    BriagePlatform::playSoundEffect(("star" + std::to_string(stars)).c_str(), false, false);
    starBurst(leftStar);
    shakeScreen();
}

// The chain ends here for a one-star win, leaving the middle star hidden.
void WinLayer::star2Callback() {
    if (stars < 2 || !middleStar) return;
    middleStar->setVisible(true);
    middleStar->setScale(20);
    middleStar->runAction(engine::Sequence::create({engine::ScaleTo::create(0.15f, 1.0f),
                                                    engine::CallFunc::create([this] { star2EffectCallback(); }),
                                                    engine::DelayTime::create(0.3f),
                                                    engine::CallFunc::create([this] { star3Callback(); })}));
}

void WinLayer::star2EffectCallback() {
    starBurst(middleStar);
    shakeScreen();
}

// Reached only through the middle star's sequence, so a two-star win stops at this test.
void WinLayer::star3Callback() {
    if (stars != 3 || !rightStar) return;
    rightStar->setVisible(true);
    rightStar->setScale(20);
    rightStar->runAction(engine::Sequence::create({engine::ScaleTo::create(0.15f, 0.6f),
                                                   engine::CallFunc::create([this] { star4Callback(); })}));
}

// The landing effect of the third star; there is no fourth.
void WinLayer::star4Callback() {
    shakeScreen();
    starBurst(rightStar);
}

// The whole running scene is shaken, so the game behind the dialog moves with it.
void WinLayer::shakeScreen() {
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) scene->runAction(ShakeAction::create(0.28f, 5));
}

void WinLayer::RemoveNode(engine::Node* node) {
    BriagePlatform::playSoundEffect("coins", false, false);
    node->removeFromParent();
}

// True for the first caller only. leaving_ is not reset, as the dialog is on its way out from then
// on.
bool WinLayer::beginLeaving() {
    if (leaving_) return false;
    leaving_ = true;
    if (layout_.group()) layout_.group()->setTouchEnabled(false);
    return true;
}

void WinLayer::MenuCallback(engine::Ref* sender, TouchEventType type) {
    // The touch test must stay first: the start or move of a touch would otherwise use up the
    // single go of beginLeaving, and the end of that touch would do nothing.
    if (!layers::isTouchEnded(type) || !beginLeaving()) return;
    layers::playClick(sender);
    VariableBank::sharedBank()->saveInfoToFile();
    if (engine::Scene* levels = LevelSelectLayer::scene()) engine::Director::getInstance()->replaceScene(levels);
}

void WinLayer::RePlayCallback(engine::Ref* sender, TouchEventType type) {
    if (!layers::isTouchEnded(type) || !beginLeaving()) return;
    layers::playClick(sender);
    // The session's level is left alone, so the round is played again. The game restarts while the
    // dialog is still sliding out above it.
    if (GamePlayLayer* game = GamePlayLayer::running()) {
        game->StartLevel();
        game->enterGame();
    }
    removeSelf();
}

void WinLayer::NextLevelCallback(engine::Ref* sender, TouchEventType type) {
    if (!layers::isTouchEnded(type) || !beginLeaving()) return;
    layers::playClick(sender);
    VariableCell* session = VariableCell::sharedBank();
    const int n = session->getLevel();
    // Set before any way out is chosen, so both the restarted game and the scenes opened below
    // find the new level in the session.
    session->setLevel(n + 1);
    const int k = board::levelInWorld(n + 1, session->getCurrentScene()); // the next level's in-world number
    engine::Scene* next = nullptr;
    // True for places 11, 21 and so on. The first bound is there for place 1, which would also
    // pass the remainder test, and the last keeps out numbers beyond the world.
    if (k >= 2 && (k - 1) % 10 == 0 && k <= board::kLevelsPerWorld) {
        next = LevelSelectLayer::scene(); // coin-locked: paid for on the level list
    } else if (k > 80) {
        next = SceneSelectLayer::scene();
    }
    // The dialog goes with the scene that is replaced, so it needs no slide of its own.
    if (next) {
        engine::Director::getInstance()->replaceScene(next);
        return;
    }
    if (GamePlayLayer* game = GamePlayLayer::running()) {
        game->StartLevel();
        game->enterGame();
    }
    removeSelf();
}

// The removal waits for the end of the slide; removing the dialog here would cut the movement off.
void WinLayer::removeSelf() {
    layers::slideOut(this, [this] { ActionCallback(); });
}

void WinLayer::ActionCallback() { removeFromParent(); }
