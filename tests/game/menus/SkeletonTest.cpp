// The screens' skeleton: checked look-ups that name what is missing, binding and text tables,
// the Back-key table and the release of shared sheets.
#include <gtest/gtest.h>

#include "MenuHarness.h"
#include "Layers/LayerSkeleton.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace menutest {
namespace {

using layers::ScreenLayout;
using layers::SheetLoan;

// A layer built on the skeleton from the fixture layout, counting its handlers' events.
class ProbeLayer : public engine::Layer {
public:
    static ProbeLayer* create() {
        auto* layer = new ProbeLayer();
        return engine::finishCreate(layer, layer->init());
    }
    // Touch events other than the end are ignored, so a complete tap adds one entry. The stored
    // senders are plain pointers, kept for comparing identity.
    void okCallback(engine::Ref* sender, engine::ui::TouchEventType type) {
        if (layers::isTouchEnded(type)) okSenders.push_back(sender);
    }
    void otherCallback(engine::Ref*, engine::ui::TouchEventType type) {
        if (layers::isTouchEnded(type)) ++others;
    }
    // Declared before layout and therefore destroyed after it, so the sheets are held for as long
    // as the layout exists.
    SheetLoan sheets;
    ScreenLayout layout;
    std::vector<engine::Ref*> okSenders;
    int others = 0;
};

class SkeletonTest : public MenuTest {
protected:
    // The base set-up runs first because it creates the engine and sets the search paths to which
    // the fixture folder is added.
    void SetUp() override {
        MenuTest::SetUp();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.prependResourceRoot(std::string(BUBBLE_SOURCE_DIR) + "/tests/game/menus/fixtures");
        // Purged after the new root is in place, so that file look-ups from here on take the
        // fixtures into account.
        files.purgeCachedEntries();
        scene = engine::Scene::create();
        probe = ProbeLayer::create();
        scene->addChild(probe);
        // The sheet is loaded ahead of the layout so its frames are available when the widgets are
        // built. A failed ASSERT inside SetUp makes the framework skip the test body, so the tests
        // can rely on both loads.
        ASSERT_TRUE(probe->sheets.load({{"menulayer"}}));
        ASSERT_TRUE(probe->layout.load(probe, "skeleton.ExportJson", false));
        // Running the scene is what lets widget() and tapWidget() find the probe's buttons.
        show(scene);
    }
    engine::Scene* scene = nullptr;
    // Not owned here: the probe lives as a child of the scene.
    ProbeLayer* probe = nullptr;
};

TEST_F(SkeletonTest, LookUpsFindTheirKindOrLogTheNameAndTheKindExpected) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        bool (*lookUp)(const ScreenLayout&, const char*);
        const char* log; // "" when found
    };
    using namespace engine::ui;
    auto asButton = [](const ScreenLayout& l, const char* n) { return l.find<Button>(n) != nullptr; };
    auto asImage = [](const ScreenLayout& l, const char* n) { return l.find<ImageView>(n) != nullptr; };
    auto asAny = [](const ScreenLayout& l, const char* n) { return l.find(n) != nullptr; };
    auto asScroll = [](const ScreenLayout& l, const char* n) { return l.find<ScrollView>(n) != nullptr; };
    // Covers three outcomes: found, missing, and present but of another kind. imgIcon appears
    // twice for the last one: it is found as an ImageView and refused as a Button.
    const Case cases[] = {
        {"btnOk", asButton, ""},
        {"imgIcon", asImage, ""},
        {"plRoot", asAny, ""},
        {"btnMissing", asButton, "skeleton.ExportJson: no Button named \"btnMissing\""},
        {"svLevels", asScroll, "skeleton.ExportJson: no ScrollView named \"svLevels\""},
        {"imgIcon", asButton, "skeleton.ExportJson: the widget named \"imgIcon\" is not a Button"},
    };
    for (const Case& c : cases) {
        // Cleared for each row, since the comparison below is with the whole log.
        logLines.clear();
        // An empty expected log means the look-up must succeed; a text means it must return null.
        // One column thus states both expectations.
        EXPECT_EQ(c.lookUp(probe->layout, c.name), *c.log == 0) << c.name;
        if (*c.log)
            EXPECT_EQ(logLines, std::vector<std::string>{c.log}) << c.name;
        else
            EXPECT_TRUE(logLines.empty()) << c.name;
    }
}

TEST_F(SkeletonTest, BindingTableWiresEveryButtonFoundAndReportsTheRest) {
    // The missing button sits between two that exist, so the taps below also show that binding
    // goes on past a failure even though the result is false.
    EXPECT_FALSE(probe->layout.bind(probe, {{"btnOk", &ProbeLayer::okCallback},
                                            {"btnGone", &ProbeLayer::okCallback},
                                            {"btnOther", &ProbeLayer::otherCallback}}));
    EXPECT_EQ(logLines, std::vector<std::string>{"skeleton.ExportJson: no Button named \"btnGone\""});
    tapWidget("btnOk");
    tapWidget("btnOther");
    tapWidget("btnOk");
    // ASSERT, because the next line indexes the list. The two taps on btnOk are split by one on
    // btnOther, so a handler wired to the wrong button would upset the counts.
    ASSERT_EQ(probe->okSenders.size(), 2u);
    EXPECT_EQ(probe->okSenders[0], widget("btnOk"));
    EXPECT_EQ(probe->others, 1);
}

TEST_F(SkeletonTest, TextTableTakesFontAndTextFromTheStringTable) {
    EXPECT_TRUE(probe->layout.fillTexts({{"blTitle", "FontNameBtn", "Score"}}));
    auto* label = probe->layout.find<engine::ui::LabelBMFont>("blTitle");
    ASSERT_NE(label, nullptr);
    // For codes 1 and 9 the font file and text are not compared; the check that a renderer exists
    // still runs for them.
    const bool english = processLanguage() != 1 && processLanguage() != 9;
    if (english) {
        EXPECT_EQ(label->getFntFile(), "en_button.fnt");
        EXPECT_EQ(label->getText(), "Score");
    }
    EXPECT_NE(label->getRenderer(), nullptr) << "the font loads";
    EXPECT_TRUE(probe->layout.setText("blTitle", "1234"));
    EXPECT_EQ(label->getText(), "1234");
    EXPECT_FALSE(probe->layout.fillTexts({{"blNone", "FontName", "Score"}}));
    // The log was not cleared on the way, so this single line also proves that the successful
    // calls above logged nothing.
    EXPECT_EQ(logLines, std::vector<std::string>{"skeleton.ExportJson: no LabelBMFont named \"blNone\""});
}

TEST_F(SkeletonTest, BackTableRunsTheFirstDialogPresentInTableOrder) {
    std::vector<int> ran;
    // The handlers capture ran by reference and the same routes serve all the cases. The handler
    // for 16 removes its own node, so routeBack must cope with a dialog that disappears during the
    // call.
    const std::vector<layers::BackRoute> routes = {
        {15, [&](engine::Node* d) { ran.push_back(d->getTag()); }},
        {16, [&](engine::Node* d) { ran.push_back(d->getTag()); d->removeFromParent(); }},
        {7, [&](engine::Node* d) { ran.push_back(d->getTag()); }},
    };
    struct Case {
        // Tags are added to the scene in this order. In {7, 16} the node tagged 7 comes first, yet
        // 16 runs, so the table's order decides and not the children's.
        std::vector<int> open;
        std::vector<int> ran;
        bool routed;
    };
    const Case cases[] = {
        {{}, {}, false},
        {{7}, {7}, true},
        {{7, 16}, {16}, true}, // help over settings: help first
        {{22}, {}, false},     // a tag the table does not name
    };
    for (const Case& c : cases) {
        // Each case gets its own scene, so no dialog is left over from the previous one. It is not
        // shown, because routeBack receives it directly.
        engine::Scene* s = engine::Scene::create();
        for (int tag : c.open) s->addChild(engine::Node::create(), 4, tag);
        ran.clear();
        EXPECT_EQ(layers::routeBack(s, routes), c.routed);
        EXPECT_EQ(ran, c.ran);
    }
}

TEST_F(SkeletonTest, ReleasedSheetsKeepTheirFramesAndDropTheirTextures) {
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    {
        // The inner scope ends the loan, and its destruction releases the sheets. The flag beside
        // each name decides what happens to the texture: levelselect, marked true, is dropped,
        // while menulayerbgother, marked false, stays.
        SheetLoan loan;
        ASSERT_TRUE(loan.load({{"levelselect", true}, {"menulayerbgother", false}}));
        ASSERT_NE(textures.textureForKey("levelselect.pvr.ccz"), nullptr);
    }
    EXPECT_EQ(textures.textureForKey("levelselect.pvr.ccz"), nullptr);
    EXPECT_NE(textures.textureForKey("menulayerbgother.pvr.ccz"), nullptr) << "not marked for removal";
    EXPECT_NE(frames.spriteFrameByName("icoLock.png"), nullptr) << "frames stay for the next screen";
    EXPECT_NE(frames.spriteFrameByName("bg.png"), nullptr);

    SheetLoan failing;
    // The missing sheet comes first, so the load must continue after a failure. levelselect's
    // texture was dropped above, so finding it again proves that this call loaded it.
    EXPECT_FALSE(failing.load({{"nosuchsheet"}, {"levelselect"}}));
    EXPECT_NE(textures.textureForKey("levelselect.pvr.ccz"), nullptr) << "the others still load";
    logLines.clear();
}

} // namespace
} // namespace menutest
