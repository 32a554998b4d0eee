/*
 * Shows the no-coins message with a rating offer whose visibility follows the profile's rated
 * flag. init loads the layout, binds the buttons and fills the texts, then HandleRateBtn hides the
 * offer if it no longer applies. RateCallback opens the rating prompt as a sibling and leaves this
 * dialog open beneath it.
 */
#include "Layers/NoCoinLayer.h"

#include "Common/SceneTags.h"
#include "Common/VariableBank.h"
#include "Layers/DialogLinks.h"
#include "Layers/RateLayer.h"

using engine::ui::TouchEventType;

NoCoinLayer* NoCoinLayer::create(int type) {
    auto* layer = new NoCoinLayer();
    layer->setFromType(type);
    return engine::finishCreate(layer, layer->init());
}

bool NoCoinLayer::init() {
    if (!DialogLinks::initShade(this)) return false;
    sheets_.load({{"winlose"}, {layers::languageSheet("other")}});
    sheets_.purgeOnRelease(true);
    if (!layout_.load(this, "nocoinlayer.ExportJson", true)) return false;
    layout_.centreRoot();
    layout_.bind<NoCoinLayer>(this, {{"btnClose", &NoCoinLayer::CloseCallback}, {"btnRate", &NoCoinLayer::RateCallback}});
    rateButton_ = layout_.find<engine::ui::Button>("btnRate");
    rateLabel_ = layout_.find<engine::ui::LabelBMFont>("blRate");
    layout_.fillTexts({{"blRate", "FontNameBtn1", "GetFree"},
                       {"blBuy", "FontNameBtn1", "BuyNow"},
                       {"blContent", "FontName", "NoCoin"}});
    DialogLinks::centreLines(layout_, "blContent");
    HandleRateBtn();
    // Shifts the message down from wherever the layout and the centring left it: a y of 300
    // becomes 250.
    if (auto* content = layout_.find<engine::ui::LabelBMFont>("blContent"))
        content->setPosition(engine::Point(content->getPositionX(), content->getPositionY() - 50));
    // The dialog sells nothing itself.
    if (auto* buy = layout_.find<engine::ui::Button>("btnBuy")) buy->setVisible(false);
    if (auto* buyLabel = layout_.find<engine::ui::LabelBMFont>("blBuy")) buyLabel->setVisible(false);
    layout_.popIn();
    return true;
}

void NoCoinLayer::onEnter() {
    engine::LayerColor::onEnter();
    // The flag may have changed since init, so the offer is checked again each time the dialog
    // enters a scene.
    HandleRateBtn();
}

// One-way: it hides the offer but does not bring it back, so repeated calls are harmless. Either
// pointer may be null if the layout lacks that widget.
void NoCoinLayer::HandleRateBtn() {
    if (!VariableBank::sharedBank()->getIsRated()) return;
    if (rateButton_) {
        rateButton_->setVisible(false);
        rateButton_->setEnabled(false);
    }
    if (rateLabel_) rateLabel_->setVisible(false);
}

void NoCoinLayer::CloseCallback(engine::Ref* sender, TouchEventType type) {
    if (!layers::isTouchEnded(type)) return;
    layers::playClick(sender);
    removeFromParentAndCleanup(true);
}

void NoCoinLayer::RateCallback(engine::Ref* sender, TouchEventType type) {
    if (!layers::isTouchEnded(type)) return;
    layers::playClick(sender);
    // The prompt goes on the parent, not on this dialog, so it outlives a close of this one and
    // the tag check can find it.
    engine::Node* parent = getParent();
    if (!parent || parent->getChildByTag(SceneTags::kTagRateLayer)) return; // one prompt at a time
    if (RateLayer* prompt = RateLayer::create(RatingEnterTypeNoCoin))
        parent->addChild(prompt, SceneTags::kZDialog, SceneTags::kTagRateLayer);
}
