/*
 * One icon layer serves the whole process and is moved from screen to screen. Showing it takes
 * several steps: setDisplay() only remembers the screen and asks the manager for an app, the
 * manager answers through nextRecommendSuccess(), the picture is loaded asynchronously, and
 * refreshViewCallback() finally attaches the layer to the remembered screen. Because of these
 * delays the screen may be gone by the time the picture arrives, so the target is looked at again
 * at that point.
 */
#include "Recommend/RecommendIcon.h"

#include "BriagePlatform.h"
#include "Common/CommonFunction.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrame.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"

namespace {

const char* const kNextAppTimer = "recommend_next_app";

std::string textOf(engine::Dictionary* record, const char* key) {
    const engine::String* text = record ? record->valueForKey(key) : nullptr;
    return text ? text->text() : std::string();
}

} // namespace

RecommendIcon* RecommendIcon::shared() {
    static RecommendIcon* icon = [] {
        auto* layer = new RecommendIcon();
        layer->init(); // a plain layer's set-up cannot fail
        return layer;  // kept for the whole process
    }();
    return icon;
}

bool RecommendIcon::init() {
    if (!engine::Layer::init()) return false;
    setVisible(false);
    setTag(kTagIcon);
    setTouchEnabled(true);
    setTouchPriority(0);
    setSwallowsTouches(false);
    RecommendManage::sharedIcon()->setDelegate(this);
    return true;
}

void RecommendIcon::askForNextApp() {
    // Dropping a pending timer first means that several calls in quick succession restart the 0.1
    // s wait and end in a single request.
    unschedule(kNextAppTimer);
    scheduleOnce(kNextAppTimer, [this](float) {
        RecommendManage::sharedIcon()->nextRecommend(RecommandImageIcon, currentAppInfo.get());
    }, 0.1f);
}

// Attaching the layer to a running screen in refreshViewCallback() comes through here too, so one
// more pick follows 0.1 s later. That does not go round in a loop, because the layer is by then on
// its target and is not attached again.
void RecommendIcon::onEnter() {
    engine::Layer::onEnter();
    askForNextApp();
}

void RecommendIcon::onExit() {
    unschedule(kNextAppTimer);
    engine::Layer::onExit();
}

void RecommendIcon::jsonDownloadSuccess() { askForNextApp(); }

void RecommendIcon::nextRecommendSuccess(RecommandImageType type, engine::Dictionary* app) {
    if (type != RecommandImageIcon || !app) return;
    currentAppInfo = app;
    const std::string file = textOf(app, "iconFileName");
    if (!engine::FileUtils::getInstance().isFileExist(file)) return;
    retain(); // alive until the picture arrives
    engine::TextureCache::getInstance().addImageAsync(file, [this](engine::Texture2D* texture) {
        refreshViewCallback(texture);
        // This balances the retain() above and also runs when the texture is null, where
        // refreshViewCallback() returns early.
        release();
    });
}

void RecommendIcon::refreshViewCallback(engine::Texture2D* texture) {
    if (!texture) return;
    if (!iconSprite || !iconSprite->getParent()) {
        if (iconSprite) iconSprite->removeFromParent();
        iconSprite = engine::Sprite::createWithTexture(texture);
        addChild(iconSprite.get(), kZPicture);
    } else {
        // The sprite node is kept and only its frame changes. The new picture may have another
        // size, so the position is worked out again below.
        iconSprite->setSpriteFrame(engine::SpriteFrame::create(texture));
    }
    iconSprite->setScale(1);
    const engine::Size size = iconSprite->getContentSize();
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // The position is the sprite's centre: a 100 by 100 picture in a window 960 high goes to (50,
    // 910), which puts its edges on the window's left and top borders.
    iconSprite->setPosition(engine::Point(size.width / 2, window.height - size.height / 2));
    if (target && !target->getChildByTag(kTagIcon)) {
        // The extra reference covers the moment between the two parents, when the old one has let
        // go and the new one does not hold the layer yet.
        engine::RefPtr<RecommendIcon> keep(this);
        if (getParent()) removeFromParentAndCleanup(false);
        target->addChild(this, kZOnScreen, kTagIcon);
    }
    setVisible(true);
}

void RecommendIcon::setDisplay(bool show, engine::Node* screen) {
    // Without a network the call changes nothing, and that includes a request to hide.
    if (!CommonFunction::checkNetworking()) return;
    if (!getParent()) {
        if (!show) return;
        if (screen) target = screen;
        RecommendManage::sharedIcon()->nextRecommend(RecommandImageIcon, currentAppInfo.get());
        return;
    }
    if (!show) {
        engine::RefPtr<RecommendIcon> keep(this);
        removeFromParentAndCleanup(false);
        return;
    }
    if (screen) target = screen;
    // Nothing happens if the icon is already on this screen. A null screen keeps the earlier
    // target but still asks for another pick.
    if (getParent() == screen) return;
    RecommendManage::sharedIcon()->nextRecommend(RecommandImageIcon, currentAppInfo.get());
}

void RecommendIcon::removeDisplay(engine::Node* screen) {
    // Only the icon leaves the screen; the screen's own nodes stay where they are.
    (void)screen;
    // Forgetting the target also covers a picture that is still loading: refreshViewCallback()
    // then finds no screen to attach the layer to.
    target = nullptr;
    if (getParent()) {
        engine::RefPtr<RecommendIcon> keep(this);
        removeFromParentAndCleanup(true);
    }
}

bool RecommendIcon::onTouchBegan(engine::Touch* touch) {
    if (!isVisible() || !iconSprite || !currentAppInfo) return false;
    const engine::Point at = convertToNodeSpace(touch->getLocation());
    const engine::Point centre = iconSprite->getPosition();
    // The content size can stand for the drawn size because refreshViewCallback() sets the
    // sprite's scale to 1.
    const engine::Size size = iconSprite->getContentSize();
    if (at.x >= centre.x - size.width / 2 && at.x <= centre.x + size.width / 2 && at.y >= centre.y - size.height / 2 &&
        at.y <= centre.y + size.height / 2) {
        const std::string aid = textOf(currentAppInfo.get(), "aid");
        BriagePlatform::openURL(aid.c_str());
    }
    return false; // never claimed: the screen underneath gets the touch too
}
