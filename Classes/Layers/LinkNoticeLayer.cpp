/*
 * Builds a dialog that shows an address the device failed to open. show() clears an earlier notice
 * from the running scene, then create() and initWithAddress() build the new one from its layout
 * file, and CloseCallback() takes it away again. A failed shade or layout ends the set-up with
 * false.
 */
#include "Layers/LinkNoticeLayer.h"

#include "Common/SceneTags.h"
#include "Layers/DialogLinks.h"

using engine::ui::TouchEventType;

namespace {
const engine::Color3B kAddressTint(255, 236, 150); // the address, apart from the words around it
} // namespace

LinkNoticeLayer* LinkNoticeLayer::create(const std::string& address, bool copied) {
    auto* layer = new LinkNoticeLayer();
    return engine::finishCreate(layer, layer->initWithAddress(address, copied));
}

bool LinkNoticeLayer::show(const std::string& address, bool copied) {
    // The old notice goes before the new one is added, so a single node carries the tag that the
    // Back key looks for.
    if (engine::Node* shown = layers::runningSceneChild(SceneTags::kTagLinkNoticeLayer)) shown->removeFromParentAndCleanup(true);
    return layers::addToRunningScene(create(address, copied), SceneTags::kZLinkNotice, SceneTags::kTagLinkNoticeLayer);
}

bool LinkNoticeLayer::initWithAddress(const std::string& address, bool copied) {
    if (!DialogLinks::initShade(this)) return false;
    sheets_.load({{"winlose"}});
    if (!layout_.load(this, "linknotice.ExportJson", true)) return false;
    layout_.centreRoot();
    layout_.bind<LinkNoticeLayer>(this, {{"btnClose", &LinkNoticeLayer::CloseCallback}});
    layout_.fillTexts({{"blMessage", "FontName", "LinkNotOpened"},
                       {"blAddress", "FontName", nullptr},
                       {"blCopied", "FontName", copied ? "LinkCopied" : nullptr}});
    // This text comes from the caller and not from the language table, so fillTexts() gets no key
    // for it.
    layout_.setText("blAddress", address);
    if (auto* shown = layout_.find<engine::ui::LabelBMFont>("blAddress")) shown->setColor(kAddressTint);
    // The widths are fitted last because they depend on the texts set above.
    layers::fitWidth(layout_.find<engine::ui::LabelBMFont>("blMessage"), kAddressWidth, 1.0f);
    layers::fitWidth(layout_.find<engine::ui::LabelBMFont>("blAddress"), kAddressWidth, 1.0f);
    layers::fitWidth(layout_.find<engine::ui::LabelBMFont>("blCopied"), kAddressWidth, 0.8f);
    layout_.popIn();
    return true;
}

void LinkNoticeLayer::CloseCallback(engine::Ref* sender, TouchEventType type) {
    if (!layers::isTouchEnded(type)) return;
    layers::playClick(sender);
    removeFromParentAndCleanup(true);
}
