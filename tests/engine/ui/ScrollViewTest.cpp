// The vertical scroll view: jumps, drag limits with and without bounce, flicks, spring-back,
// buttons inside it, and clipping of touches.
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/RefPtr.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

using namespace engine;
using namespace engine::ui;

namespace {

class ScrollViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        makePicture("cell", 100, 100, {0, 120, 240, 255}, "cell.png");
        view = ScrollView::create();
        view->setSize(Size(400, 300));            // the window: x 100..500, y 100..400
        view->setInnerContainerSize(Size(400, 1300));
        view->setPosition(Point(100, 100));
        group->addWidget(view);
        button = Button::create();
        button->loadTextureNormal("cell.png", TextureSource::Frame);
        button->setPosition(Point(200, 1200)); // top of the content: world y 1200 - 1000 + 100 = 300
        button->addTouchEventListener([this](Ref*, TouchEventType type) { buttonEvents.push_back(type); });
        view->addChild(button);
        step();
    }

    float innerY() const { return view->getInnerContainer()->getPositionY(); }

    // Steps frames until the content rests; the bound keeps a broken spring from hanging.
    int settle() {
        int frames = 0;
        while (view->isAutoScrolling() && frames < 600) {
            step();
            ++frames;
        }
        EXPECT_FALSE(view->isAutoScrolling());
        return frames;
    }

    ScrollView* view = nullptr;
    Button* button = nullptr;
    std::vector<TouchEventType> buttonEvents;
};

TEST_F(ScrollViewTest, StartsAtTheTopAndJumpsToAVerticalPercentage) {
    EXPECT_FLOAT_EQ(view->getMinInnerY(), -1000);
    EXPECT_FLOAT_EQ(innerY(), -1000);
    const std::pair<float, float> jumps[] = {{0, -1000}, {50, -500}, {90, -100}, {100, 0}, {-20, -1000}, {300, 0}};
    for (auto [percent, y] : jumps) {
        view->jumpToPercentVertical(percent);
        EXPECT_FLOAT_EQ(innerY(), y) << percent;
    }
    EXPECT_EQ(button->getParent(), view->getInnerContainer());
}

// A wheel's steps: the view under the pointer scrolls, never past either end; a point outside
// every window, or a hidden view, finds none.
TEST_F(ScrollViewTest, TheViewUnderThePointerScrollsByWheelStepsWithinItsEnds) {
    Node* root = scene;
    EXPECT_EQ(scrollViewAt(root, Point(300, 250)), view);
    EXPECT_EQ(scrollViewAt(root, Point(50, 250)), nullptr);
    EXPECT_EQ(scrollViewAt(root, Point(300, 450)), nullptr);
    const std::pair<float, float> steps[] = {{-60, -1000}, {300, -700}, {-120, -820}, {5000, 0}, {-9999, -1000}};
    for (auto [distance, y] : steps) {
        scrollViewAt(root, Point(300, 250))->scrollBy(distance);
        EXPECT_FLOAT_EQ(innerY(), y) << distance;
    }
    view->setVisible(false);
    EXPECT_EQ(scrollViewAt(root, Point(300, 250)), nullptr);
}

TEST_F(ScrollViewTest, DraggingWithoutBounceStopsAtBothEnds) {
    down(300, 200);
    move(300, 260);
    EXPECT_FLOAT_EQ(innerY(), -940) << "content follows the finger";
    move(300, 2000);
    EXPECT_FLOAT_EQ(innerY(), 0) << "the bottom end";
    move(300, -3000);
    EXPECT_FLOAT_EQ(innerY(), -1000) << "the top end";
    up(300, -3000);
    settle();
    EXPECT_FLOAT_EQ(innerY(), -1000);
}

TEST_F(ScrollViewTest, BounceLetsTheDragOvershootAndSpringsBack) {
    view->setBounceEnabled(true);
    down(300, 200);
    move(300, 100); // from the end itself: full speed, past it
    EXPECT_FLOAT_EQ(innerY(), -1100);
    move(300, 50); // beyond the end: half speed
    EXPECT_FLOAT_EQ(innerY(), -1125);
    move(300, -5000);
    EXPECT_FLOAT_EQ(innerY(), -1150) << "at most half the view's height";
    up(300, -5000);
    EXPECT_TRUE(view->isAutoScrolling());
    settle();
    EXPECT_FLOAT_EQ(innerY(), -1000);
}

TEST_F(ScrollViewTest, AFlickGlidesOnAndStopsWithinTheLimits) {
    view->jumpToPercentVertical(50);
    down(300, 200);
    step();
    move(300, 240); // 40 units in one frame: a fast flick upwards
    up(300, 240);
    EXPECT_TRUE(view->isAutoScrolling());
    const int frames = settle();
    EXPECT_GT(frames, 1);
    EXPECT_GT(innerY(), -460) << "the content moved on after the finger left";
    EXPECT_LE(innerY(), 0);

    view->jumpToPercentVertical(50);
    down(300, 200);
    move(300, 240);
    step(30); // the finger rests: no flick
    up(300, 240);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_FLOAT_EQ(innerY(), -460);
}

TEST_F(ScrollViewTest, ATapOnAButtonInsideReachesTheButton) {
    down(300, 300);
    move(304, 305); // less than the drag threshold
    up(304, 305);
    EXPECT_EQ(buttonEvents, (std::vector<TouchEventType>{TouchEventType::Began, TouchEventType::Moved,
                                                         TouchEventType::Ended}));
    EXPECT_FLOAT_EQ(innerY(), -1000);
}

TEST_F(ScrollViewTest, ADragStartingOnAButtonScrollsAndCancelsTheButton) {
    down(300, 300);
    move(300, 330); // past the threshold: the view takes over from here
    move(300, 380);
    up(300, 380);
    EXPECT_EQ(buttonEvents, (std::vector<TouchEventType>{TouchEventType::Began, TouchEventType::Canceled}));
    EXPECT_FLOAT_EQ(innerY(), -950);
}

TEST_F(ScrollViewTest, ContentScrolledOutOfTheWindowCannotBeTouched) {
    view->jumpToPercentVertical(50); // the button is now at world y 800, above the window
    EXPECT_EQ(group->widgetAt(Point(300, 800)), nullptr);
    down(300, 800);
    up(300, 800);
    EXPECT_TRUE(buttonEvents.empty());
    view->jumpToTop();
    EXPECT_EQ(group->widgetAt(Point(300, 300)), button);
}

} // namespace

namespace {

// The view's content is managed through the view itself, also through a plain node pointer,
// as screens reach their widgets by name: look-ups and removals go to the content, and
// clearing the content keeps the view's own parts.
TEST_F(ScrollViewTest, ChildrenAreFoundAndRemovedThroughTheViewByAnyPointer) {
    button->setTag(7);
    RefPtr<Button> kept(button); // the view no longer keeps it once removed
    Node* asNode = view;
    EXPECT_EQ(asNode->getChildByTag(7), button);
    asNode->removeChildByTag(7);
    EXPECT_EQ(button->getParent(), nullptr) << "a child of the content is removed by tag";

    Button* again = Button::create();
    view->addChild(again);
    asNode->removeChild(again, true);
    EXPECT_EQ(again->getParent(), nullptr) << "and by pointer";

    view->addChild(Button::create());
    asNode->removeAllChildren();
    EXPECT_EQ(view->getInnerContainer()->getParent(), view) << "the content container stays";
    EXPECT_TRUE(view->getInnerContainer()->getChildren().size() <= 2) << "only its own background parts remain";
    down(300, 200);
    move(300, 260);
    up(300, 260);
    step(5); // the view keeps scrolling and updating without its former children
    view->setInnerContainerSize(Size(400, 600));
    view->jumpToBottom();
    EXPECT_FLOAT_EQ(innerY(), 0);
}

} // namespace
