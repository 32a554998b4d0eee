/*
 * Shows the help screen over the menus until its button is released: init() loads the sheets,
 * among them the one for the current language, and binds the button to CloseCallback(), which
 * removes the layer.
 */
#include "Layers/HelpLayer.h"

#include "Common/VariableCell.h"
#include "Layers/DialogLinks.h"

using engine::ui::TouchEventType;

HelpLayer* HelpLayer::create() {
    auto* layer = new HelpLayer();
    return engine::finishCreate(layer, layer->init());
}

// Languages 1 and 9 have sheets of their own; any other value gets "helpen", so an unknown
// language still has one.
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
    return true;
}

void HelpLayer::CloseCallback(engine::Ref* sender, TouchEventType type) {
    if (!layers::isTouchEnded(type)) return;
    layers::playClick(sender);
    removeFromParentAndCleanup(true);
}
