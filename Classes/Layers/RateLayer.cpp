/*
 * Shows one of two rating prompts, chosen in init() by the entry type. Rating from either goes
 * through RateUsCallback(), which pays the reward if it is due, opens the store page, marks the
 * profile as rated and closes the prompt. done_ is set by rating or closing and blocks every
 * handler from then on, while sending feedback leaves it unset.
 */
#include "Layers/RateLayer.h"

#include "BriagePlatform.h"
#include "Common/SceneTags.h"
#include "Common/VariableBank.h"
#include "Game/GamePlayLayer.h"
#include "Layers/CoinPurse.h"
#include "Layers/DialogLinks.h"
#include "Layers/NoCoinLayer.h"
#include "engine/UserDefault.h"

using engine::ui::TouchEventType;

// The type has to be stored before init() runs, because init() picks the layout by it.
RateLayer* RateLayer::create(int type) {
    auto* layer = new RateLayer();
    layer->setFromType(type);
    return engine::finishCreate(layer, layer->init());
}

bool RateLayer::init() {
    if (!DialogLinks::initShade(this)) return false;
    sheets_.load({{"winlose"}, {layers::languageSheet("other")}});
    sheets_.purgeOnRelease(true);
    engine::UserDefault& defaults = engine::UserDefault::getInstance();
    // Written and flushed only the first time a prompt is set up; later prompts find the flag
    // already set.
    if (!defaults.getBoolForKey(kEnteredKey, false)) {
        defaults.setBoolForKey(kEnteredKey, true);
        defaults.flush();
    }
    if (!isRewardFace()) {
        if (!layout_.load(this, "ratelayer.ExportJson", true)) return false;
        layout_.centreRoot();
        layout_.bind<RateLayer>(this, {{"btnClose", &RateLayer::RateWaitCallback},
                                       {"btnRate", &RateLayer::RateUsCallback},
                                       {"btnFeedback", &RateLayer::RateNoCallback}});
        layout_.fillTexts({{"blRate", "FontNameBtn1", "Ratingyes1"}, {"blFeedback", "FontNameBtn1", "Ratingno1"}});
    } else {
        if (!layout_.load(this, "rate1layer.ExportJson", true)) return false;
        layout_.centreRoot();
        // This face has no feedback button, so RateNoCallback() is bound only in the plain prompt.
        layout_.bind<RateLayer>(this, {{"btnClose", &RateLayer::RateWaitCallback}, {"btnRate", &RateLayer::RateUsCallback}});
        layout_.fillTexts({{"blContent", "FontName", "RatingMessagePop"}, {"blRate", "FontNameBtn1", "Ratingyes"}});
        DialogLinks::centreLines(layout_, "blContent");
    }
    layout_.popIn();
    return true;
}

// The rated flag is read before it is set further down; the other way round, the reward would
// never be paid. A first rating from a reward prompt adds 1000 coins, a later one adds 0.
void RateLayer::RateUsCallback(engine::Ref* sender, TouchEventType type) {
    if (!layers::isTouchEnded(type) || done_) return;
    done_ = true;
    layers::playClick(sender);
    VariableBank* bank = VariableBank::sharedBank();
    // The reward goes with the first rating only: a second prompt (two were open, or the
    // store page was left unrated and the prompt came again) pays nothing more.
    if (isRewardFace() && !bank->getIsRated()) {
        CoinPurse::earn(*bank, kReward);
        // Only the prompt opened from the no-coins dialog refreshes the game's counters here.
        if (fromType_ == RatingEnterTypeNoCoin) {
            if (GamePlayLayer* game = DialogLinks::gameLayerBeside(this)) {
                game->refreshProp();
                game->showCoins();
            }
        }
    }
    BriagePlatform::rateUs();
    bank->setIsRated(true);
    // The no-coins dialog beneath no longer offers free coins: rating pays only once.
    if (engine::Node* parent = getParent())
        if (auto* noCoins = dynamic_cast<NoCoinLayer*>(parent->getChildByTag(SceneTags::kTagNoCoinLayer)))
            noCoins->HandleRateBtn();
    // Holds the layer until the handler returns, since removal drops the parent's reference to it.
    engine::RefPtr<RateLayer> keep(this);
    removeFromParentAndCleanup(true);
    bank->saveInfoToFile();
}

// The prompt stays open after the mail call, so the player can still rate or close it.
void RateLayer::RateNoCallback(engine::Ref* sender, TouchEventType type) {
    if (!layers::isTouchEnded(type) || done_) return;
    layers::playClick(sender);
    BriagePlatform::sendContactMail();
}

void RateLayer::RateWaitCallback(engine::Ref* sender, TouchEventType type) {
    if (!layers::isTouchEnded(type) || done_) return;
    done_ = true;
    layers::playClick(sender);
    removeFromParentAndCleanup(true);
}
