/*
 * Sends synthetic touches and key presses through a headless engine and checks which menu items
 * and keypad layers react, in which order and with which picture showing. The menu tests share a
 * fixture that puts one item at a known rectangle in a running scene and counts its callbacks, so
 * a test compares touch points with that rectangle and reads the count. The key tests let several
 * layers write to one log, whose order shows who was asked first. The scene has to be run and
 * stepped before input is sent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessEngine.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// Every byte is 255, which makes an opaque white picture. The cast comes first so that the whole
// product is computed in size_t, not int.
Sprite* block(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<std::size_t>(width) * height * 4, 255);
    return Sprite::createWithTexture(Texture2D::create(image));
}

// All layers of a test share one log. `log` has no default target, so it must be set before a key
// can reach the layer.
struct KeyLayer : Layer {
    std::vector<std::string>* log = nullptr;
    std::string name;
    bool removeOnBack = false;
    void keyBackClicked() override {
        log->push_back(name + " back");
        // Removal comes last, so the layer uses none of its members after leaving its parent.
        if (removeOnBack) removeFromParent();
    }
    void keyMenuClicked() override { log->push_back(name + " menu"); }
};

// Creation follows the engine's two steps, init() and then autorelease(). The caller owns no
// reference and must add the layer to a scene to keep it beyond the current frame.
KeyLayer* keyLayer(std::vector<std::string>* log, const std::string& name) {
    auto* layer = new KeyLayer();
    layer->init();
    layer->autorelease();
    layer->log = log;
    layer->name = name;
    layer->setKeypadEnabled(true);
    return layer;
}

class Menus : public testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        engine.step(0);
        // The lambda reads `item` when it fires, not when it is created, so it sees the pointer
        // assigned by this statement.
        item = MenuItemSprite::create(block(100, 40), block(100, 40), block(100, 40), [this](Ref* sender) {
            ++fired;
            EXPECT_EQ(sender, item);
        });
        menu = Menu::create({item});
        // With the menu at the origin, item positions are also screen positions.
        menu->setPosition(Point(0, 0));
        item->setPosition(Point(200, 100)); // covers x 150..250, y 80..120
        scene->addChild(menu);
    }
    // The pointers below own nothing: the scene keeps the nodes alive, and a node taken out of it
    // must not be used after the frame ends.
    bubble_test::HeadlessEngine engine;
    Scene* scene = nullptr;
    Menu* menu = nullptr;
    MenuItemSprite* item = nullptr;
    int fired = 0;
};

} // namespace

TEST_F(Menus, CallbackOnlyForATouchThatBeganAndEndedOnTheItem) {
    struct Case {
        Point down, up;
        bool fires;
    };
    // Both ends of the touch must hit: sliding off before release cancels the callback, and
    // sliding on from outside never starts one. The last case uses two opposite corners of the
    // item, which belong to it.
    const Case cases[] = {{{200, 100}, {210, 110}, true},
                          {{200, 100}, {400, 400}, false},
                          {{400, 400}, {200, 100}, false},
                          {{150, 80}, {250, 120}, true}}; // edges count
    for (const Case& c : cases) {
        fired = 0;
        engine.touchDown(c.down);
        engine.touchMove(c.up);
        engine.touchUp(c.up);
        EXPECT_EQ(fired, c.fires ? 1 : 0) << c.down.x << "," << c.down.y << " -> " << c.up.x << "," << c.up.y;
    }
    // Disabling takes effect on the picture at once, without a touch or a step.
    item->setEnabled(false);
    fired = 0;
    engine.tap(Point(200, 100));
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(item->getDisabledImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
}

TEST_F(Menus, SelectedImageWhilePressedAndMenuGoesBeforeLayers) {
    struct Greedy : Layer {
        int began = 0;
        // Counts the touch and claims it, so any touch the menu lets through is recorded here.
        bool onTouchBegan(Touch*) override { return ++began > 0; }
    };
    auto* layer = new Greedy();
    layer->init();
    layer->autorelease();
    layer->setTouchEnabled(true);
    scene->addChild(layer, 10); // drawn above, but menus ask first

    engine.touchDown(Point(200, 100));
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    // Leaving the item only drops the pressed look. The menu keeps the touch, so coming back
    // selects the item again and the release still fires.
    engine.touchMove(Point(500, 500));
    EXPECT_FALSE(item->getSelectedImage()->isVisible());
    engine.touchMove(Point(201, 101));
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    engine.touchUp(Point(201, 101));
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(layer->began, 0); // the menu swallowed it
    // No item lies here, so the menu declines the touch and the layer below it in the asking order
    // gets it.
    engine.tap(Point(500, 500));
    EXPECT_EQ(layer->began, 1);
}

TEST_F(Menus, CallbackMayRemoveTheMenu) {
    item->setCallback([this](Ref*) {
        ++fired;
        // The menu leaves the scene while it is still delivering the end of the touch, so it has
        // to survive until its own handler has returned.
        menu->removeFromParent();
    });
    engine.tap(Point(200, 100));
    engine.step();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // The same point now finds no menu, and the count stays at 1.
    engine.tap(Point(200, 100));
    EXPECT_EQ(fired, 1);
}

TEST_F(Menus, ItemsAlignInAColumnOrARowAroundTheMenuOrigin) {
    MenuItemSprite* second = MenuItemSprite::create(block(60, 20), nullptr, nullptr);
    menu->addChild(second);
    menu->addChild(Node::create()); // not an item: refused
    EXPECT_EQ(menu->getChildrenCount(), 2u);
    // The total of 70 is centred on 0, so the column starts at 35. The first item is centred at 35
    // - 20 = 15 and ends at -5; after the gap the second starts at -15 and is centred at -25.
    menu->alignItemsVertically(10); // 40 + 10 + 20 high
    EXPECT_EQ(item->getPosition(), Point(0, 15));
    EXPECT_EQ(second->getPosition(), Point(0, -25));
    // The row of 160 starts at -80: centres at -80 + 50 = -30 and 20 + 30 = 50. The vertical
    // offsets of the column are reset to 0.
    menu->alignItemsHorizontally(0); // 100 + 60 wide
    EXPECT_EQ(item->getPosition(), Point(-30, 0));
    EXPECT_EQ(second->getPosition(), Point(50, 0));
    // Without a selected image the normal one stays while pressed.
    menu->setPosition(Point(320, 480));
    // The second item sits 50 right of the menu, at x 370, and covers 340..400; the first ends at
    // 340.
    engine.touchDown(Point(370, 480));
    EXPECT_TRUE(second->getNormalImage()->isVisible());
    engine.touchUp(Point(370, 480));
}

TEST(Keys, BackAndMenuGoToKeypadLayersTopMostFirst) {
    bubble_test::HeadlessEngine engine;
    std::vector<std::string> log;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    engine.step(0);
    KeyLayer* bottom = keyLayer(&log, "bottom");
    KeyLayer* top = keyLayer(&log, "top");
    auto* quiet = new KeyLayer();
    quiet->init();
    quiet->autorelease();
    quiet->log = &log;
    quiet->name = "quiet"; // keypad not enabled
    scene->addChild(bottom);
    scene->addChild(quiet);
    scene->addChild(top);
    top->removeOnBack = true;
    // One press reaches one layer. The top one logs it and removes itself, so the next two presses
    // go to the bottom layer even though no frame has passed; the quiet layer in between is
    // skipped.
    engine.pressBack();
    engine.pressMenu();
    engine.pressBack();
    EXPECT_EQ(log, (std::vector<std::string>{"top back", "bottom back", "bottom menu", "bottom back"}));
    engine.step(); // the removed layer is released at the end of the frame
    bottom->setKeypadEnabled(false);
    // No layer listens any more, so the log keeps its four entries.
    engine.pressBack();
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(Menus, ItemShrunkToNothingTakesNoTouch) {
    // A squashed item (a pop-in starting from scale 0) covers no point of the screen, not even
    // the screen's own corner that its size would cover without the squash.
    for (const Point scale : {Point(0, 0), Point(0, 1), Point(1, 0)}) {
        item->setScaleX(scale.x);
        item->setScaleY(scale.y);
        // (50, 20) is the middle of an unscaled 100 by 40 box at the screen's corner; (200, 100)
        // is where the item itself stands.
        for (const Point at : {Point(50, 20), Point(200, 100)}) {
            engine.tap(at);
            EXPECT_EQ(fired, 0) << "scale " << scale.x << "x" << scale.y << ", tap at " << at.x << "," << at.y;
        }
    }
    item->setScale(1);
    engine.tap(Point(200, 100));
    EXPECT_EQ(fired, 1);
}

TEST_F(Menus, TouchesSwitchedOffMidPressCancelThePressAndTheMenuWorksAgainLater) {
    // A screen switches its buttons menu off when a dialog opens over it, even while a finger
    // holds one of its items, and back on when the dialog closes.
    engine.touchDown(Point(200, 100));
    ASSERT_TRUE(item->isSelected());
    // The finger is still down. Switching off must end the press here, since the later release no
    // longer reaches the menu.
    menu->setTouchEnabled(false);
    EXPECT_FALSE(item->isSelected()) << "the pressed look goes with the touch";
    engine.touchUp(Point(200, 100));
    EXPECT_EQ(fired, 0);
    menu->setTouchEnabled(true);
    // A press left over from before would disturb this tap; exactly one callback shows that the
    // menu started afresh.
    engine.tap(Point(200, 100));
    EXPECT_EQ(fired, 1);
}
