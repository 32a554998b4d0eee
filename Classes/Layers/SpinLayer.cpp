/*
 * Runs the wheel dialog from the button touch to the end of the prize display. SpinCallback
 * settles the money at once and keeps the drawn segment in result_; the later steps only read it,
 * startSpin turning the wheel there and stopSpinAni showing that segment's sound, words, picture
 * and amount. isSpinning_ is set by the touch and cleared by stopSpinAni after a losing segment or
 * by initSpinState after a winning one, and until then further spins are refused. Widgets taken
 * from the layout may be null, so each use checks for that.
 */
#include "Layers/SpinLayer.h"

#include <algorithm>
#include <climits>
#include <string>

#include "BriagePlatform.h"
#include "Common/CommonFunction.h"
#include "Common/Effect/CoinSprite.h"
#include "Common/LocalizedString.h"
#include "Common/VariableBank.h"
#include "Layers/CoinPurse.h"
#include "Layers/DialogLinks.h"
#include "Layers/SpinRules.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/Sprite.h"

using engine::ui::TouchEventType;

namespace {
constexpr int kMaxFlyingCoins = 10;
constexpr float kCaptionDrop = 125; // the prize's words under the hub, over the wheel's lower half
// Kept free on both sides of the words, which is why showPrizeCaption takes it off the plate's
// width twice.
constexpr float kCaptionMargin = 24;

// The string key of a prop prize's name: the store's name of that prop.
const char* propNameKey(SpinRules::PrizeKind kind) {
    switch (kind) {
    case SpinRules::PrizeKind::Baida: return "PropSpecial";
    case SpinRules::PrizeKind::Line: return "PropLine";
    case SpinRules::PrizeKind::Bomb: return "PropBomb";
    // Nothing and Coins have no prop name; prizeCaption returns for both before it asks for one.
    default: return nullptr;
    }
}
} // namespace

std::string SpinLayer::prizeCaption(int segment) {
    const SpinRules::Prize& prize = SpinRules::prizeOf(segment);
    if (prize.kind == SpinRules::PrizeKind::Nothing) return LocalizedString("PrizeNothing", nullptr);
    if (prize.kind == SpinRules::PrizeKind::Coins) return DialogLinks::formatNumber(LocalizedString("PrizeCoins", nullptr), prize.amount);
    std::string text = LocalizedString("PrizeProp", nullptr);
    const std::size_t name = text.find("%s");
    // The name goes in first, so that only the amount is left for formatNumber. A text without %s
    // is used as it stands.
    if (name != std::string::npos) text.replace(name, 2, LocalizedString(propNameKey(prize.kind), nullptr));
    return DialogLinks::formatNumber(text, prize.amount);
}

// Speaks of the segment in result_, so the draw must have been made. The plate lives for
// holdSeconds plus one second of fading: 3.5 s after a win, 2.5 s after a loss.
void SpinLayer::showPrizeCaption(engine::Point at, float holdSeconds) {
    engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("spin_prize_plate.png");
    if (!plate) return;
    plate->setPosition(at);
    // The words are a child of the plate and fade with it only because the plate passes its
    // opacity on.
    plate->setCascadeOpacityEnabled(true);
    plate->setOpacity(0);
    addChild(plate, kPrizeZ, kPrizeCaptionTag);
    if (engine::LabelBMFont* words = engine::LabelBMFont::create(prizeCaption(result_), LocalizedString("FontName", nullptr))) {
        const engine::Size room = plate->getContentSize();
        layers::fitWidth(words, room.width - 2 * kCaptionMargin, 1.0f);
        words->setAnchorPoint(engine::Point(0.5f, 0.5f));
        words->setPosition(engine::Point(room.width / 2, room.height / 2));
        plate->addChild(words);
    }
    plate->runAction(engine::Sequence::create({engine::FadeIn::create(0.5f), engine::DelayTime::create(holdSeconds), engine::FadeOut::create(0.5f),
                                               engine::RemoveSelf::create()}));
}

SpinLayer* SpinLayer::create() {
    auto* layer = new SpinLayer();
    return engine::finishCreate(layer, layer->init());
}

// The music is tied to the object's lifetime: the destructor starts it again, so no way of closing
// the dialog has to remember it.
SpinLayer::SpinLayer() { BriagePlatform::stopBackgroundMusic("bggame"); }

SpinLayer::~SpinLayer() { BriagePlatform::playBackgroundMusic("bggame", true); }

bool SpinLayer::init() {
    if (!DialogLinks::initShade(this)) return false;
    sheets_.load({{"spin", false}, {layers::languageSheet("spin"), false}});
    sheets_.purgeOnRelease(true);
    if (!layout_.load(this, "spinscreen.ExportJson", true)) return false;
    layout_.centreRoot();
    layout_.bind<SpinLayer>(this, {{"btnClose", &SpinLayer::CloseCallback}, {"btnStartSpin", &SpinLayer::SpinCallback}});
    costLabel_ = layout_.find<engine::ui::LabelBMFont>("blSpinCoins");
    coinsLabel_ = layout_.find<engine::ui::LabelBMFont>("blCoins");
    runImage_ = layout_.find<engine::ui::ImageView>("imgSpinBtnRun");
    winLight1_ = layout_.find<engine::ui::ImageView>("imgWinLight1");
    winLight2_ = layout_.find<engine::ui::ImageView>("imgWinLight2");
    wheel_ = layout_.find<engine::ui::ImageView>("imgWheel");
    spinLight_ = layout_.find<engine::ui::ImageView>("imgSpinLight");
    if (costLabel_) costLabel_->setText(std::to_string(getSpinCost()));
    showBalance(VariableBank::sharedBank()->getCoins());
    // These stay hidden for good: the prize is shown by sprites and labels that stopSpinAni and
    // showPrizeCaption build.
    for (const char* name : {"blLine", "blBomb", "blBaida", "imgBomb", "imgLine", "imgBaida"})
        if (engine::ui::Widget* widget = layout_.find(name)) widget->setVisible(false);
    // The running face appears in startSpin, the two lights only when a winning segment is
    // reached.
    for (engine::ui::Widget* widget : {runImage_, winLight1_, winLight2_})
        if (widget) widget->setVisible(false);
    return true;
}

int SpinLayer::getSpinCost() const { return SpinRules::spinCost(VariableBank::sharedBank()->getSpinTimes()); }

void SpinLayer::showBalance(int coins) {
    if (coinsLabel_) coinsLabel_->setText(std::to_string(coins));
}

void SpinLayer::SpinCallback(engine::Ref*, TouchEventType type) {
    if (!layers::isTouchEnded(type)) return;
    VariableBank* bank = VariableBank::sharedBank();
    const int cost = getSpinCost();
    // A touch during a spin gets the same refusal sound as a purse that is too small, and nothing
    // is charged or counted.
    if (isSpinning_ || bank->getCoins() < cost) {
        BriagePlatform::playSoundEffect("nocoins", false, false);
        return;
    }
    BriagePlatform::playSoundEffect("spinstart", false, false);
    isSpinning_ = true;
    const bool free = cost < 1;
    // One flying coin for each 100 of the price: 400 gives 4, while 1200 asks for 12 and
    // generateCoins cuts that to 10.
    if (!free) generateCoins(cost / 100);

    // Settle the whole spin now: charge, count, draw and pay, saved as one change.
    CoinPurse::spend(*bank, cost);
    // Read between the charge and the payment: the label must not give away a coin prize while the
    // wheel still turns.
    const int balanceAfterCharge = bank->getCoins();
    // The count stops at the largest int instead of overflowing.
    if (bank->getSpinTimes() < INT_MAX) bank->setSpinTimes(bank->getSpinTimes() + 1);
    // The draw takes the count after the increment, so the day's first spin draws as number 1, not
    // 0.
    result_ = SpinRules::drawSegment(bank->getSpinTimes());
    SpinRules::payPrize(*bank, result_);
    bank->saveInfoToFile();
    showBalance(balanceAfterCharge);

    // A free spin has no coins to wait for and turns at once. A paid one starts a second later,
    // when the coins have landed; the sound follows one second after the start in both cases.
    if (free) {
        scheduleOnce("spinGoSound", [this](float dt) { PlaySpinGoSound(dt); }, 1);
        startSpin(0);
    } else {
        scheduleOnce("startSpin", [this](float dt) { startSpin(dt); }, 1);
        scheduleOnce("spinGoSound", [this](float dt) { PlaySpinGoSound(dt); }, 2);
    }
}

void SpinLayer::PlaySpinGoSound(float) { BriagePlatform::playSoundEffect("spingo", false, false); }

// Only for show, as SpinCallback makes the charge itself. The coins start near the bottom of the
// wheel area, 240 to 260 below the middle, and fly to the middle of the screen.
void SpinLayer::generateCoins(int count, int) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    count = std::min(count, kMaxFlyingCoins);
    for (int i = 0; i < count; ++i) {
        CoinSprite* coin = CoinSprite::create();
        if (!coin) continue;
        coin->setCoins(0);
        const float x = 320 + static_cast<float>(CommonFunction::random(-100, 100));
        const float y = visible.height / 2 - 250 + static_cast<float>(CommonFunction::random(-10, 10));
        coin->setPosition(engine::Point(x, y));
        addChild(coin, kCoinZ);
        // Between 0.3 and 0.7 s, so with the 0.3 s dip before it a coin is there within the second
        // that a paid spin waits.
        const float flight = 0.5f - static_cast<float>(CommonFunction::random(-2, 2)) / 10;
        coin->runAction(engine::Sequence::create({engine::MoveBy::create(0.3f, engine::Point(0, -3)),
                                                  engine::MoveTo::create(flight, engine::Point(visible.width / 2, visible.height / 2)),
                                                  engine::CallFuncN::create([this](engine::Node* node) { coinReached(node); })}));
    }
}

void SpinLayer::coinReached(engine::Node* coin) {
    BriagePlatform::playSoundEffect("coins", false, false);
    if (coin) coin->removeFromParentAndCleanup(true);
}

void SpinLayer::startSpin(float) {
    if (runImage_) runImage_->setVisible(true);
    removeChildByTag(kPrizeCaptionTag, true); // the last spin's words go with the new spin
    // Without a wheel to turn, the result is shown straight away; otherwise isSpinning_ would stay
    // set and block further spins.
    if (!wheel_) {
        stopSpinAni();
        return;
    }
    const float a = wheel_->getRotation();
    // Takes off the eight full turns of the last spin, which leaves the wheel looking the same.
    // After segment 1 it rests at 3225 and is set to 345.
    const float b = a > 0 ? a - 2880 : 0;
    wheel_->setRotation(b);
    // Whatever b is, the wheel ends at 3255 - 30 * result_. For segment 4 that is 3135; from b =
    // 345 the turn is 2790.
    const float turn = (2880 - b) + (375 - 30 * static_cast<float>(result_));
    wheel_->runAction(engine::Sequence::create({engine::EaseSineInOut::create(engine::RotateBy::create(kTurnSeconds, turn)),
                                                engine::CallFunc::create([this] { stopSpinAni(); })}));
    // The light jumps on by 30 degrees, one segment's width, about every half second until
    // stopSpinAni stops it.
    if (spinLight_)
        spinLight_->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::DelayTime::create(0.5f), engine::RotateBy::create(0.01f, 30)})));
}

// Runs when the wheel has come to rest. The prize is in the profile already, so this only brings
// the labels up to date and shows it.
void SpinLayer::stopSpinAni() {
    setCostedCoins();
    // The repeating action has no end of its own; left running, it would be joined by a second one
    // on the next spin.
    if (spinLight_) spinLight_->stopAllActions();
    const SpinRules::Prize& prize = SpinRules::prizeOf(result_);
    BriagePlatform::playSoundEffect(prize.sound, false, false);
    showBalance(VariableBank::sharedBank()->getCoins());
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Point at(visible.width / 2, visible.height / 2 + 20);
    removeChildByTag(kPrizeCaptionTag, true);
    showPrizeCaption(engine::Point(at.x, at.y - kCaptionDrop), SpinRules::isWinning(result_) ? 2.5f : 1.5f);
    // A loss frees the button at once, while its words may still be fading; startSpin clears them
    // if the next spin comes sooner.
    if (!SpinRules::isWinning(result_)) {
        if (runImage_) runImage_->setVisible(false);
        isSpinning_ = false;
        return;
    }
    // The prize shows on the hub: the plain running face stays over the SPIN button until the
    // prize has gone, so the button's word does not show through the prize.
    for (engine::ui::Widget* light : {winLight1_, winLight2_}) {
        if (!light) continue;
        light->setVisible(true);
        light->runAction(engine::RotateBy::create(4, light == winLight1_ ? 180.f : -180.f));
    }
    if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(prize.frame)) {
        picture->setPosition(at);
        picture->setScale(0.8f);
        picture->setOpacity(0);
        addChild(picture, kPrizeZ, kPrizePictureTag);
        // The picture's four seconds set the length of the win display, and its last step resets
        // the dialog. The lights and the amount run for the same four seconds.
        picture->runAction(engine::Sequence::create({engine::FadeIn::create(1), engine::DelayTime::create(2), engine::FadeOut::create(1),
                                                     engine::CallFunc::create([this] { initSpinState(); })}));
    } else {
        // With no picture to carry the reset, a timer of the same length does it, so the button
        // still comes free.
        scheduleOnce("initSpinState", [this](float) { initSpinState(); }, 4);
    }
    if (engine::LabelBMFont* amount = engine::LabelBMFont::create(prize.amountText, "numberSpin.fnt")) {
        amount->setScale(0.8f);
        amount->setAnchorPoint(engine::Point(0.5f, 0.5f));
        amount->setPosition(engine::Point(at.x, at.y - 45));
        amount->setOpacity(0);
        addChild(amount, kPrizeZ, kPrizeAmountTag);
        amount->runAction(engine::Sequence::create({engine::FadeIn::create(1), engine::DelayTime::create(2), engine::FadeOut::create(1)}));
    }
}

// The text changes while the label is shrunk to nothing, so the swap is not seen; it then swells
// to 0.9 and settles at 0.6.
void SpinLayer::setCostedCoins() {
    if (!costLabel_) return;
    costLabel_->runAction(engine::Sequence::create({engine::ScaleTo::create(0.3f, 0), engine::CallFunc::create([this] { setCostedCoinsOver(); }),
                                                    engine::ScaleTo::create(0.3f, 0.9f), engine::ScaleTo::create(0.3f, 0.6f)}));
}

// SpinCallback has counted the spin already, so this is the price of the next one.
void SpinLayer::setCostedCoinsOver() {
    if (costLabel_) costLabel_->setText(std::to_string(getSpinCost()));
}

// Ends the display of a win. Its widgets are hidden for reuse, while the picture, amount and
// caption are removed, as the next win builds new ones.
void SpinLayer::initSpinState() {
    isSpinning_ = false;
    if (runImage_) runImage_->setVisible(false);
    removeChildByTag(kPrizePictureTag, true);
    removeChildByTag(kPrizeAmountTag, true);
    removeChildByTag(kPrizeCaptionTag, true);
    for (engine::ui::Widget* light : {winLight1_, winLight2_})
        if (light) light->setVisible(false);
}

void SpinLayer::CloseCallback(engine::Ref* sender, TouchEventType type) {
    if (!layers::isTouchEnded(type)) return;
    layers::playClick(sender);
    removeFromParentAndCleanup(true);
}
