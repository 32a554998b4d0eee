/*
 * Sells the four props from a single price table. init() walks the table to fill in stock, name
 * and description, and each buy button's handler passes its own index to buy(). That method takes
 * the coins, raises the stock in the shared profile, and redraws both the dialog's label and the
 * counters of a game layer beside it. Once the close handler has set closed_, further buying and
 * closing are ignored.
 */
#include "Layers/PropLayer.h"

#include <string>

#include "BriagePlatform.h"
#include "Common/SceneTags.h"
#include "Common/VariableBank.h"
#include "Game/GamePlayLayer.h"
#include "Layers/CoinPurse.h"
#include "Layers/DialogLinks.h"
#include "Layers/HelpLayer.h"
#include "Layers/NoCoinLayer.h"

using engine::ui::TouchEventType;

namespace {
constexpr float kTextWidth = 232;         // from the prop's picture to its buy button
constexpr float kDescriptionScale = 0.75f; // what a prop does, under its name
} // namespace

// The row order must follow the Prop enum, because a Prop value is used directly as an index here
// and in stockLabels_. The pointers to VariableBank members let one buy() and one showStock()
// serve all four stocks.
const std::array<PropLayer::Offer, 4>& PropLayer::offers() {
    static const std::array<Offer, 4> table = {{
        {"btnSpecial", 500, "specialNumLabel", &VariableBank::getBaidaNum, &VariableBank::addBaidaNum,
         "blNameSpecial", "PropSpecial", "blDesSpecial", "PropSpecialDes"},
        {"btnLine", 500, "lineNumLabel", &VariableBank::getLineNum, &VariableBank::addLineNum,
         "blNameLine", "PropLine", "blDesLine", "PropLineDes"},
        {"btnBomb", 1000, "bombNumLabel", &VariableBank::getBombNum, &VariableBank::addBombNum,
         "blNameBomb", "PropBomb", "blDesBomb", "PropBombDes"},
        {"btnInvincible", 1500, "invincibleNumLabel", &VariableBank::getInvincibleNum, &VariableBank::addInvincibleNum,
         "blNameInvincible", "PropInvincible", "blDesInvincible", "PropInvincibleDes"},
    }};
    return table;
}

PropLayer* PropLayer::create(int type) {
    auto* layer = new PropLayer();
    layer->setFromType(type);
    return engine::finishCreate(layer, layer->init());
}

bool PropLayer::init() {
    if (!DialogLinks::initShade(this)) return false;
    sheets_.load({{"winlose"}, {layers::languageSheet("other")}});
    if (!layout_.load(this, "proplayer.ExportJson", true)) return false;
    layout_.centreRoot();
    layout_.bind<PropLayer>(this, {{"btnClose", &PropLayer::CloseCallback},
                                   {"btnSpecial", &PropLayer::BuySpecialCallback},
                                   {"btnLine", &PropLayer::BuyLineCallback},
                                   {"btnBomb", &PropLayer::BuyBombCallback},
                                   {"btnInvincible", &PropLayer::BuyInvincibleCallback},
                                   {"btnHelp", &PropLayer::HelpCallback}});
    // Relies on the Prop values running from 0 to 3 without a gap. The label is looked up and
    // stored before showStock(), which writes through the stored pointer.
    for (int prop = Special; prop <= Invincible; ++prop) {
        stockLabels_[static_cast<std::size_t>(prop)] = layout_.find<engine::ui::LabelBMFont>(offers()[static_cast<std::size_t>(prop)].label);
        showStock(static_cast<Prop>(prop));
        showNameAndDescription(static_cast<Prop>(prop));
    }
    layout_.popIn();
    return true;
}

// Reads the stock afresh from the profile each time, so it must be called after a change, not
// before. A label absent from the layout is skipped.
void PropLayer::showStock(Prop prop) {
    const Offer& offer = offers()[static_cast<std::size_t>(prop)];
    if (engine::ui::LabelBMFont* label = stockLabels_[static_cast<std::size_t>(prop)])
        label->setText(std::to_string((VariableBank::sharedBank()->*offer.stock)()));
}

// The texts go in before the fitting, so that the caption actually shown is the one fitted,
// whatever its length in the current language.
void PropLayer::showNameAndDescription(Prop prop) {
    const Offer& offer = offers()[static_cast<std::size_t>(prop)];
    layout_.fillTexts({{offer.nameLabel, "FontName2", offer.nameKey}, {offer.descriptionLabel, "FontName", offer.descriptionKey}});
    // Both stay between the prop's picture and its buy button, the description smaller.
    layers::fitWidth(layout_.find<engine::ui::LabelBMFont>(offer.nameLabel), kTextWidth, 1.0f);
    layers::fitWidth(layout_.find<engine::ui::LabelBMFont>(offer.descriptionLabel), kTextWidth, kDescriptionScale);
}

// Shared by the four buy handlers. With 700 coins, a Bomb at 1000 is refused and opens the
// no-coins dialog, while a Line at 500 goes through and adds one to the line stock.
void PropLayer::buy(Prop prop, TouchEventType type) {
    if (!layers::isTouchEnded(type) || closed_) return;
    const Offer& offer = offers()[static_cast<std::size_t>(prop)];
    VariableBank* bank = VariableBank::sharedBank();
    // The coins are taken first and the stock grows only if that succeeds, so a refused purchase
    // gives nothing away.
    if (!CoinPurse::spend(*bank, offer.price)) {
        BriagePlatform::playSoundEffect("button_click", false, false);
        // The tag lookup keeps repeated taps from stacking several no-coins dialogs.
        if (!layers::runningSceneChild(SceneTags::kTagNoCoinLayer))
            layers::addToRunningScene(NoCoinLayer::create(NoCoinsEnterTypeStore), SceneTags::kZDialog, SceneTags::kTagNoCoinLayer);
    } else {
        BriagePlatform::playSoundEffect("coins", false, false);
        (bank->*offer.addStock)(1);
        showStock(prop);
        // Without a game layer beside the dialog there are no counters to refresh, and the
        // purchase still stands.
        if (GamePlayLayer* game = DialogLinks::gameLayerBeside(this)) {
            game->refreshProp();
            game->showCoins();
        }
    }
    // Reached after a refusal as well as after a purchase, so the profile is written in both
    // cases.
    bank->saveInfoToFile();
}

void PropLayer::BuySpecialCallback(engine::Ref*, TouchEventType type) { buy(Special, type); }
void PropLayer::BuyLineCallback(engine::Ref*, TouchEventType type) { buy(Line, type); }
void PropLayer::BuyBombCallback(engine::Ref*, TouchEventType type) { buy(Bomb, type); }
void PropLayer::BuyInvincibleCallback(engine::Ref*, TouchEventType type) { buy(Invincible, type); }

// closed_ is set before anything else, so a second touch cannot call enterGame() twice. The sender
// is null when the Back key calls this.
void PropLayer::CloseCallback(engine::Ref* sender, TouchEventType type) {
    if (!layers::isTouchEnded(type) || closed_) return;
    closed_ = true;
    layers::playClick(sender);
    if (fromType_ == PropEnterTypeGame)
        if (GamePlayLayer* game = DialogLinks::gameLayerBeside(this)) game->enterGame();
    // Comes last because removal may drop the final reference to the dialog; no member may be used
    // after it.
    removeFromParentAndCleanup(true);
}

// Leaves the store open beneath the help. A second tap while help is open still clicks but adds no
// second dialog.
void PropLayer::HelpCallback(engine::Ref* sender, TouchEventType type) {
    if (!layers::isTouchEnded(type)) return;
    layers::playClick(sender);
    if (layers::runningSceneChild(SceneTags::kTagHelpLayer)) return;
    layers::addToRunningScene(HelpLayer::create(), SceneTags::kZDialog, SceneTags::kTagHelpLayer);
}
