// Every dialog of the meta-game, built in the process's language over the screen it opens on:
// nothing logged, every widget its handlers and texts need, modal, and the Back key reaching
// its close handler through that screen's Back order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Common/SceneTags.h"
#include "DialogHarness.h"
#include "Game/GamePlayLayer.h"
#include "Layers/HelpLayer.h"
#include "Layers/NoCoinLayer.h"
#include "Layers/PauseLayer.h"
#include "Layers/PropLayer.h"
#include "Layers/RateLayer.h"
#include "Layers/SettingLayer.h"
#include "Layers/SpinLayer.h"
#include "engine/Director.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TouchGroup.h"

namespace dialogtest {
namespace {

using namespace SceneTags;
using engine::ui::Widget;

enum class Kind { Button, Label, Slider, Image };
struct Part {
    const char* name;
    Kind kind;
};

// A null widget gives false for each kind, because dynamic_cast on a null pointer yields null.
bool isKind(Widget* w, Kind kind) {
    switch (kind) {
    case Kind::Button: return dynamic_cast<engine::ui::Button*>(w) != nullptr;
    case Kind::Label: return dynamic_cast<engine::ui::LabelBMFont*>(w) != nullptr;
    case Kind::Slider: return dynamic_cast<engine::ui::Slider*>(w) != nullptr;
    case Kind::Image: return dynamic_cast<engine::ui::ImageView*>(w) != nullptr;
    }
    // Reached only for a value outside the four enumerators.
    return false;
}

// One dialog and the way it is opened. make is a factory and not a finished node, so that the
// dialog is built after the frame cache has been refilled and the screen beneath is running.
struct Row {
    const char* name;
    // Picks the game screen or the main menu as the screen beneath, and adds the check that Back
    // did not pause the game.
    bool overGame;
    int tag, z;
    std::function<engine::Node*()> make;
    std::vector<Part> parts;
    std::vector<const char*> texts; // labels that must show a text from the table
};

// The widgets that the pause and settings dialogs have in common.
const std::vector<Part> kShootAndVolume = {{"btnLineBtnUse", Kind::Button}, {"blUseLine", Kind::Label},
                                           {"blUseContent", Kind::Label},   {"imgAim", Kind::Image},
                                           {"sldMusic", Kind::Slider},      {"sldSound", Kind::Slider}};

// The first list is taken by value, so the shared list appended to it stays unchanged for the next
// row.
std::vector<Part> with(std::vector<Part> a, const std::vector<Part>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A label listed among the parts but not among the texts only has to exist; blBuy of the no-coins
// dialog is one. The three rating rows share a tag and differ in the enter type: the menu type
// must have btnFeedback, the other two blContent.
std::vector<Row> rows() {
    return {
        {"pause", true, kTagPauseLayer, kZGameDialog, [] { return PauseLayer::create(); },
         with({{"btnMenu", Kind::Button}, {"btnPlay", Kind::Button}, {"btnRetry", Kind::Button}}, kShootAndVolume),
         {"blUseLine", "blUseContent"}},
        {"settings", false, kTagSettingLayer, kZDialog, [] { return SettingLayer::create(); },
         with({{"btnClose", Kind::Button}, {"btnRate", Kind::Button}, {"btnMail", Kind::Button}, {"btnHelp", Kind::Button},
               {"btnWechat", Kind::Button}},
              kShootAndVolume),
         {"blUseLine", "blUseContent"}},
        {"help over the menu", false, kTagHelpLayer, kZDialog, [] { return HelpLayer::create(); }, {{"btnClose", Kind::Button}}, {}},
        {"help over the game", true, kTagHelpLayer, kZDialog, [] { return HelpLayer::create(); }, {{"btnClose", Kind::Button}}, {}},
        {"wheel", false, kTagSpinLayer, kZDialog, [] { return SpinLayer::create(); },
         {{"btnClose", Kind::Button}, {"btnStartSpin", Kind::Button}, {"btnShop", Kind::Button}, {"blSpinCoins", Kind::Label},
          {"blCoins", Kind::Label}, {"imgSpinBtnRun", Kind::Image}, {"imgWinLight1", Kind::Image}, {"imgWinLight2", Kind::Image},
          {"imgWheel", Kind::Image}, {"imgSpinLight", Kind::Image}, {"blLine", Kind::Label}, {"blBomb", Kind::Label},
          {"blBaida", Kind::Label}, {"imgBomb", Kind::Image}, {"imgLine", Kind::Image}, {"imgBaida", Kind::Image}},
         {}},
        {"props store", true, kTagPropLayer, kZDialog, [] { return PropLayer::create(PropEnterTypeGame); },
         {{"btnClose", Kind::Button}, {"btnSpecial", Kind::Button}, {"btnLine", Kind::Button}, {"btnBomb", Kind::Button},
          {"btnInvincible", Kind::Button}, {"btnHelp", Kind::Button}, {"specialNumLabel", Kind::Label},
          {"lineNumLabel", Kind::Label}, {"bombNumLabel", Kind::Label}, {"invincibleNumLabel", Kind::Label}},
         {}},
        {"no coins", true, kTagNoCoinLayer, kZDialog, [] { return NoCoinLayer::create(NoCoinsEnterTypeStore); },
         {{"btnClose", Kind::Button}, {"btnRate", Kind::Button}, {"btnBuy", Kind::Button}, {"blRate", Kind::Label},
          {"blBuy", Kind::Label}, {"blContent", Kind::Label}},
         {"blRate", "blContent"}},
        {"plain rating over the menu", false, kTagRateLayer, kZDialog, [] { return RateLayer::create(RatingEnterTypeMenu); },
         {{"btnClose", Kind::Button}, {"btnRate", Kind::Button}, {"btnFeedback", Kind::Button}, {"blRate", Kind::Label},
          {"blFeedback", Kind::Label}},
         {"blRate", "blFeedback"}},
        {"reward rating over the menu", false, kTagRateLayer, kZDialog, [] { return RateLayer::create(RatingEnterTypeLaunch); },
         {{"btnClose", Kind::Button}, {"btnRate", Kind::Button}, {"blRate", Kind::Label}, {"blContent", Kind::Label}},
         {"blRate", "blContent"}},
        {"reward rating over the game", true, kTagRateLayer, kZDialog, [] { return RateLayer::create(RatingEnterTypeNoCoin); },
         {{"btnClose", Kind::Button}, {"btnRate", Kind::Button}, {"blRate", Kind::Label}, {"blContent", Kind::Label}},
         {"blRate", "blContent"}},
    };
}

// The dialog's own touch group.
engine::ui::TouchGroup* groupOf(engine::Node* dialog) {
    // Looks at direct children only and takes the first touch group among them.
    for (engine::Node* c : dialog->getChildren())
        if (auto* g = dynamic_cast<engine::ui::TouchGroup*>(c)) return g;
    return nullptr;
}

// A layer beneath the dialog that counts the touches reaching it.
class TouchProbe : public engine::Layer {
public:
    // The creating reference goes to the autorelease pool, so the probe has to be added to a scene
    // soon after this call.
    static TouchProbe* create() {
        auto* probe = new TouchProbe();
        probe->init();
        probe->autorelease();
        return probe;
    }
    // The count rises for each touch offered to the probe, whatever is done with the touch
    // afterwards.
    bool onTouchBegan(engine::Touch*) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

class DialogTable : public DialogTest {};

// Each row goes through the same course: refill the frame cache, show the screen, put a probe
// beneath, open the dialog, check its widgets, tap outside them, then press Back. An ASSERT that
// fails ends the test with the remaining rows not run, while a failed EXPECT lets the row go on.
TEST_F(DialogTable, EachDialogBuildsBindsIsModalAndClosesOnBack) {
    for (const Row& row : rows()) {
        // Adds the row's name to each failure message raised within this pass.
        SCOPED_TRACE(row.name);
        // Each dialog finds its frames in what it loads itself and in the two sheets the game
        // keeps loaded, not in what an earlier dialog left in the cache.
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("bubbles.plist");
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("game.plist");
        // Cleared after the sheets are loaded and before the screen is shown, so lines logged
        // while the screen itself is built count against the row too.
        logLines.clear();
        engine::Node* beneath = row.overGame ? static_cast<engine::Node*>(showGame()) : showMenu();
        ASSERT_NE(beneath, nullptr);
        engine::Scene* scene = running();
        // The dialog is added directly and not through the game, so exitGame has to be called by
        // hand first. Over the menu the cast gives null and nothing is called.
        if (auto* game = dynamic_cast<GamePlayLayer*>(beneath)) game->exitGame();
        TouchProbe* probe = TouchProbe::create();
        // The probe has to come after the dialog in the order of dispatch, or it would count the
        // touch before the dialog could keep it.
        probe->setTouchPriority(1);
        // Without swallowing, the probe does not take touches away from the screen it shares the
        // scene with.
        probe->setSwallowsTouches(false);
        probe->setTouchEnabled(true);
        scene->addChild(probe, -1);
        engine::Node* dialog = open(row.make(), row.z, row.tag);
        ASSERT_NE(dialog, nullptr);
        // The message streamed after the macro is evaluated only on failure, that is when there is
        // a line to show. Calling front on an empty log would be undefined.
        EXPECT_TRUE(logLines.empty()) << logLines.front();

        engine::ui::TouchGroup* group = groupOf(dialog);
        ASSERT_NE(group, nullptr);
        EXPECT_TRUE(group->isModal());
        // EXPECT is used here so that one run reports each missing or mistyped widget by name.
        for (const Part& part : row.parts) {
            Widget* w = group->getWidgetByName(part.name);
            EXPECT_TRUE(w && isKind(w, part.kind)) << part.name;
        }
        for (const char* name : row.texts) {
            auto* label = dynamic_cast<engine::ui::LabelBMFont*>(group->getWidgetByName(name));
            ASSERT_NE(label, nullptr) << name;
            EXPECT_FALSE(label->getText().empty()) << name;
            // Text and renderer are checked apart, because a label can hold its string and still
            // have nothing to draw it with.
            EXPECT_NE(label->getRenderer(), nullptr) << name << " has no font";
        }

        // A touch on the screen's corner, outside every widget, stays with the dialog.
        tap(3, 3);
        step();
        EXPECT_EQ(probe->touches, 0) << "a touch reached the screen beneath";
        EXPECT_EQ(running(), scene);
        // The same pointer under the tag shows that the corner tap neither closed the dialog nor
        // replaced it.
        EXPECT_EQ(child(row.tag), dialog);

        pressBack();
        step();
        EXPECT_EQ(running(), scene) << "Back left the screen";
        EXPECT_EQ(child(row.tag), nullptr) << "Back left the dialog open";
        if (row.overGame) {
            // With no dialog open, Back pauses the game, so a pause layer here would mean that the
            // key had passed the dialog by. For the pause row this is the same tag as in the check
            // above.
            EXPECT_EQ(child(kTagPauseLayer), nullptr) << "Back paused instead of closing";
        }
        EXPECT_TRUE(logLines.empty()) << logLines.front();
    }
}

}  // namespace
}  // namespace dialogtest
