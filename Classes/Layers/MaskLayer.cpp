/*
 * Lays a picture and a text image over the game and holds all touches until one is released.
 * init() builds the pictures and saves that the explanation was shown, onEnter() puts the layer
 * ahead of the game for touches, and onTouchEnded() resumes play and removes it.
 */
#include "Layers/MaskLayer.h"

#include <string>

#include "Common/VariableBank.h"
#include "Game/GamePlayLayer.h"
#include "Layers/DialogLinks.h"
#include "Layers/LayerSkeleton.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

namespace {
// Asked before every touch group and layer of the game (the dialogs' groups count down from 0).
constexpr int kMaskTouchPriority = -100000;
constexpr const char* kBackground = "mask2bg.png";
} // namespace

MaskLayer* MaskLayer::create() {
    auto* layer = new MaskLayer();
    return engine::finishCreate(layer, layer->init());
}

MaskLayer::~MaskLayer() { engine::TextureCache::getInstance().removeUnusedTextures(); }

void MaskLayer::decodePicturesAhead() {
    layers::decodePicturesAhead({kBackground, layers::languagePicture("mask2", ".png")});
}

bool MaskLayer::init() {
    // Alpha 0 leaves the shade itself invisible, so any darkening has to come from the picture.
    if (!DialogLinks::initShade(this, engine::Color4B{0, 0, 0, 0})) return false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (engine::Sprite* background = engine::Sprite::create(kBackground)) {
        background->setAnchorPoint(engine::Point(0, 0));
        background->setPosition(engine::Point(0, 0));
        addChild(background);
    }
    if (engine::Sprite* text = engine::Sprite::create(layers::languagePicture("mask2", ".png"))) {
        text->setAnchorPoint(engine::Point(0, 0));
        // The anchor is the lower left corner, so a window 640 wide puts the text's left edge at
        // 100.
        text->setPosition(engine::Point(visible.width / 2 - 220, 350));
        addChild(text);
    }
    VariableBank* bank = VariableBank::sharedBank();
    // Saved while building and not on closing, so leaving the app with the explanation open still
    // counts as shown.
    bank->setIsFstMovedown(false);
    bank->saveInfoToFile();
    return true;
}

void MaskLayer::onEnter() {
    engine::LayerColor::onEnter();
    setTouchPriority(kMaskTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
}

bool MaskLayer::onTouchBegan(engine::Touch*) { return !closed_; }

void MaskLayer::onTouchMoved(engine::Touch*) {}

void MaskLayer::onTouchCancelled(engine::Touch*) {}

void MaskLayer::onTouchEnded(engine::Touch*) {
    // A second finger's release, or Back after a touch, must not call enterGame() twice.
    if (closed_) return;
    closed_ = true;
    // Removal from the parent may drop the last reference; this one keeps the object alive until
    // the method returns.
    engine::RefPtr<MaskLayer> keep(this);
    setTouchEnabled(false);
    // The game layer is looked up beside this one, so this must come before the removal.
    if (GamePlayLayer* game = DialogLinks::gameLayerBeside(this)) game->enterGame();
    removeFromParentAndCleanup(true);
}
