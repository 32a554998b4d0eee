/*
 * Shows the help pages in a scroll window and keeps a bobbing sign at its foot in step with the
 * scrolling. init builds everything and schedules update only when both the window and the sign
 * exist; from then on each update compares the scroll position with a small threshold. Closing
 * removes the layer, whose sheets are then released.
 */
#include "Layers/HelpLayer.h"

#include "Common/VariableCell.h"
#include "Layers/DialogLinks.h"
#include "engine/ActionInterval.h"

using engine::ui::TouchEventType;

namespace {
// The sign goes once the content's foot is this close (design units) to the window's.
constexpr float kEndInSight = 20;
constexpr float kSignRise = 6; // the sign's centre above the window's foot: it sits on the cut edge
} // namespace

HelpLayer* HelpLayer::create() {
    auto* layer = new HelpLayer();
    return engine::finishCreate(layer, layer->init());
}

const char* HelpLayer::helpSheetFor(int language) {
    if (language == 1) return "helpcn";
    if (language == 9) return "helpjp";
    return "helpen";
}

bool HelpLayer::init() {
    if (!DialogLinks::initShade(this)) return false;
    // The background sheet stays: the menus beneath draw from its texture.
    sheets_.load({{"winlose"},
                  {"bglarge"},
                  {"menulayerbgother", false},
                  {helpSheetFor(VariableCell::sharedBank()->getCurrentLanguage())}});
    sheets_.purgeOnRelease(true);
    if (!layout_.load(this, "helplayer.ExportJson", true)) return false;
    layout_.centreRoot();
    layout_.bind<HelpLayer>(this, {{"btnClose", &HelpLayer::CloseCallback}});
    pages_ = layout_.find<engine::ui::ScrollView>("svHelp");
    moreBelow_ = engine::Sprite::createWithSpriteFrameName("scroll_more.png");
    if (pages_ && pages_->getParent() && moreBelow_) {
        // The bounding box is in the coordinates of the window's parent, so the sign is added to
        // that parent; inside the scroll view it would be placed wrongly and move with the pages.
        const engine::Rect window = pages_->boundingBox();
        moreBelow_->setPosition(engine::Point(window.getMidX(), window.getMinY() + kSignRise));
        pages_->getParent()->addChild(moreBelow_);
        // Each cycle goes 6 units up and 6 down in one second, so the sign does not drift from its
        // place.
        moreBelow_->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::MoveBy::create(0.5f, engine::Point(0, 6)), engine::MoveBy::create(0.5f, engine::Point(0, -6))})));
        // Sets the sign's visibility at once, instead of leaving it to the first scheduled update.
        update(0);
        scheduleUpdate();
    } else {
        moreBelow_ = nullptr;
    }
    return true;
}

// Uses both pointers unchecked, relying on init to schedule it only when they are set. The
// content's y rises to 0 at its foot: at -300 the sign shows, at -20 or above it is hidden.
void HelpLayer::update(float) {
    moreBelow_->setVisible(pages_->getInnerContainer()->getPositionY() < -kEndInSight);
}

void HelpLayer::CloseCallback(engine::Ref* sender, TouchEventType type) {
    if (!layers::isTouchEnded(type)) return;
    layers::playClick(sender);
    removeFromParentAndCleanup(true);
}
