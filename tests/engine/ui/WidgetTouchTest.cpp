// Touches reaching widgets through the director's touch dispatcher: buttons (inside, outside,
// disabled, hidden, covered), their pictures by state, and slider percent events.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "UiFixture.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Slider.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Puts one button with three distinct pictures on the screen and records each event with its
// sender, so tests can compare whole event sequences.
class WidgetTouchTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The texture keys are separate from the frame names; the widgets below load by frame
        // name.
        makePicture("n", 100, 50, {200, 0, 0, 255}, "btn.png");
        makePicture("p", 100, 50, {0, 200, 0, 255}, "btnOn.png");
        makePicture("d", 100, 50, {90, 90, 90, 255}, "btnOff.png");
        makePicture("bar", 200, 20, {50, 50, 50, 255}, "bar.png");
        makePicture("fill", 200, 20, {250, 250, 0, 255}, "fill.png");
        makePicture("ball", 30, 30, {255, 255, 255, 255}, "ball.png");
        button = Button::create();
        button->loadTextures("btn.png", "btnOn.png", "btnOff.png", TextureSource::Frame);
        button->setPosition(Point(320, 480)); // covers x 270..370, y 455..505
        button->addTouchEventListener([this](Ref* sender, TouchEventType type) {
            events.push_back(type);
            senders.push_back(sender);
        });
        group->addWidget(button);
    }

    // Returns the cache's own pointer, so comparing it with getShownFrame checks for the very same
    // frame, not for one that looks alike.
    static SpriteFrame* frame(const char* name) { return SpriteFrameCache::getInstance().spriteFrameByName(name); }

    Button* button = nullptr;
    std::vector<TouchEventType> events;
    std::vector<Ref*> senders;
};

using T = TouchEventType;

TEST_F(WidgetTouchTest, PressAndReleaseInsideEndsAndShowsThePressedPicture) {
    // The press alone must send Began and switch the picture, before any frame is stepped.
    down(300, 470);
    EXPECT_EQ(events, (std::vector<T>{T::Began}));
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(button->getShownFrame(), frame("btnOn.png"));
    move(340, 490);
    up(340, 490);
    EXPECT_EQ(events, (std::vector<T>{T::Began, T::Moved, T::Ended}));
    EXPECT_EQ(senders.back(), button);
    EXPECT_EQ(button->getShownFrame(), frame("btn.png"));
}

TEST_F(WidgetTouchTest, ReleaseOutsideCancels) {
    down(300, 470);
    // Leaving the button still reports Moved, not Canceled. The highlight follows the finger,
    // while the outcome is decided at release.
    move(500, 700);
    EXPECT_FALSE(button->isHighlighted()) << "the finger left the button";
    EXPECT_EQ(button->getShownFrame(), frame("btn.png"));
    move(300, 470);
    EXPECT_TRUE(button->isHighlighted()) << "and came back";
    // The last move was inside, yet the release point is what counts: (600, 900) is outside, so
    // the touch ends as Canceled.
    up(600, 900);
    EXPECT_EQ(events, (std::vector<T>{T::Began, T::Moved, T::Moved, T::Canceled}));
}

TEST_F(WidgetTouchTest, DisabledOrHiddenDuringTheTouchCancels) {
    // The unary plus turns each lambda into a plain function pointer, giving both the one type
    // that the initializer list needs.
    for (auto change : {+[](Button* b) { b->setEnabled(false); }, +[](Button* b) { b->setVisible(false); }}) {
        events.clear();
        down(320, 480);
        // The change comes while the finger is down. The release is at the button's centre, so
        // only the new state can be what turns Ended into Canceled.
        change(button);
        up(320, 480);
        EXPECT_EQ(events, (std::vector<T>{T::Began, T::Canceled}));
        // Both states are restored whichever one was changed, so the second pass starts with a
        // touchable button.
        button->setEnabled(true);
        button->setVisible(true);
    }
}

TEST_F(WidgetTouchTest, DispatcherCancelReachesTheButton) {
    down(300, 470);
    // No release follows: the cancel alone must end the touch and clear the highlight.
    Director::getInstance()->getTouchDispatcher().cancelCurrentTouch();
    EXPECT_EQ(events, (std::vector<T>{T::Began, T::Canceled}));
    EXPECT_FALSE(button->isHighlighted());
}

TEST_F(WidgetTouchTest, TouchesThatMissOrMayNotReachTheButtonDoNothing) {
    // Each case changes one condition and then taps one point. The tap must leave no event at all,
    // not even a Canceled.
    struct Case {
        const char* what;
        std::function<void(Button*)> setUp;
        Point at;
    };
    // The button's right edge is at 320 + 100 / 2 = 370, so x 371 is the nearest whole unit that
    // misses.
    const Case cases[] = {
        {"outside", [](Button*) {}, {100, 100}},
        {"just outside the edge", [](Button*) {}, {371, 480}},
        {"disabled", [](Button* b) { b->setEnabled(false); }, {320, 480}},
        {"hidden", [](Button* b) { b->setVisible(false); }, {320, 480}},
        {"not touch-enabled", [](Button* b) { b->setTouchEnabled(false); }, {320, 480}},
        {"parent hidden", [this](Button*) { group->getRootWidget()->setVisible(false); }, {320, 480}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp(button);
        down(c.at.x, c.at.y);
        up(c.at.x, c.at.y);
        EXPECT_TRUE(events.empty());
        // Undoes what any of the cases may have changed, the root widget included, so each case
        // tests its own condition alone and the final tap finds a working button.
        button->setEnabled(true);
        button->setVisible(true);
        button->setTouchEnabled(true);
        group->getRootWidget()->setVisible(true);
    }
    down(370, 505); // the corner itself counts
    up(370, 505);
    EXPECT_EQ(events, (std::vector<T>{T::Began, T::Ended}));
}

TEST_F(WidgetTouchTest, AMissedTouchPassesOnToOtherHandlers) {
    int othersBegan = 0;
    // Only the address of this variable matters: it identifies the handler when adding and
    // removing it.
    int owner = 0;
    TouchHandler counting;
    counting.began = [&](Touch*) {
        ++othersBegan;
        return true;
    };
    // Lower numbers are asked first, so at 100 this handler comes after the touch group. It sees
    // the first touch because the group did not claim it, and misses the second, hence a count of
    // 1.
    Director::getInstance()->getTouchDispatcher().addTargetedHandler(&owner, 100, true, counting);
    down(100, 100);
    up(100, 100);
    down(320, 480); // the button claims and swallows this one
    up(320, 480);
    // The handler captures a local by reference and must be gone before the test returns.
    Director::getInstance()->getTouchDispatcher().removeHandler(&owner);
    EXPECT_EQ(othersBegan, 1);
}

TEST_F(WidgetTouchTest, TheTopMostWidgetTakesTheTouch) {
    Button* cover = Button::create();
    cover->loadTextureNormal("btn.png", TextureSource::Frame);
    // Covers x 280..380, so the tap at x 320 lies within both buttons and only their order
    // decides. With equal z-order, the one added later is on top.
    cover->setPosition(Point(330, 480));
    std::vector<T> coverEvents;
    cover->addTouchEventListener([&](Ref*, T type) { coverEvents.push_back(type); });
    group->addWidget(cover);
    down(320, 480);
    up(320, 480);
    EXPECT_EQ(coverEvents, (std::vector<T>{T::Began, T::Ended}));
    EXPECT_TRUE(events.empty());

    cover->setZOrder(-1); // now below the first button
    down(320, 480);
    up(320, 480);
    EXPECT_EQ(events, (std::vector<T>{T::Began, T::Ended}));
}

// Each group that enters the scene gets a lower priority number than those already there, and the
// lower number is asked first. A group that isn't modal passes on the touches that miss its
// widgets.
TEST_F(WidgetTouchTest, AGroupOpenedLaterTakesTouchesFirst) {
    engine::ui::TouchGroup* dialog = engine::ui::TouchGroup::create();
    Button* close = Button::create();
    close->loadTextureNormal("btn.png", TextureSource::Frame);
    close->setPosition(Point(330, 480)); // over the screen's button
    std::vector<T> closeEvents;
    close->addTouchEventListener([&](Ref*, T type) { closeEvents.push_back(type); });
    dialog->addWidget(close);
    scene->addChild(dialog);
    EXPECT_LT(dialog->getTouchPriority(), group->getTouchPriority());
    down(320, 480);
    up(320, 480);
    EXPECT_EQ(closeEvents, (std::vector<T>{T::Began, T::Ended}));
    EXPECT_TRUE(events.empty());

    // The dialog's button starts at x 280 and the screen's at x 270, so x 275 hits only the
    // latter.
    down(275, 480); // beside the dialog's button: the screen's button still answers
    up(275, 480);
    EXPECT_EQ(events, (std::vector<T>{T::Began, T::Ended}));

    // Removing a group must free its place: the next one gets the number just below the first
    // group's, not one lower still.
    dialog->removeFromParent();
    engine::ui::TouchGroup* again = engine::ui::TouchGroup::create();
    scene->addChild(again);
    EXPECT_EQ(again->getTouchPriority(), group->getTouchPriority() - 1) << "priorities do not drift";
}

TEST_F(WidgetTouchTest, AModalGroupKeepsEveryTouchFromWhatLiesBeneath) {
    int othersBegan = 0;
    int owner = 0;
    TouchHandler counting; // a game layer below the dialog, registered like one (not swallowing)
    counting.began = [&](Touch*) {
        ++othersBegan;
        return true;
    };
    // At priority 0 and without swallowing, this handler counts the touches that the groups ahead
    // of it let through.
    Director::getInstance()->getTouchDispatcher().addTargetedHandler(&owner, 0, false, counting);

    // Hiding this parent, not the group itself, checks that a modal group stops blocking when an
    // ancestor is invisible.
    Node* holder = Node::create(); // the dialog layer that owns the group
    engine::ui::TouchGroup* dialog = engine::ui::TouchGroup::create();
    dialog->setModal(true);
    Button* close = Button::create();
    close->loadTextureNormal("btn.png", TextureSource::Frame);
    close->setPosition(Point(100, 100));
    std::vector<T> closeEvents;
    close->addTouchEventListener([&](Ref*, T type) { closeEvents.push_back(type); });
    dialog->addWidget(close);
    holder->addChild(dialog);
    scene->addChild(holder);

    struct Case {
        const char* what;
        bool holderVisible;
        Point at;
        // Running totals, as nothing is reset between cases. The dialog's button gets Began and
        // Ended in the third case, so its count stays 2 in the rows after it. In the fourth case
        // the screen's button swallows the touch, so othersBegan rises only in the fifth.
        int screenEvents, othersBegan, closeEvents;
    };
    const Case cases[] = {
        {"a miss over the screen's button", true, {320, 480}, 0, 0, 0},
        {"a miss over empty ground", true, {600, 900}, 0, 0, 0},
        {"the dialog's own button", true, {100, 100}, 0, 0, 2},
        {"a hidden dialog lets the button answer", false, {320, 480}, 2, 0, 2},
        {"a hidden dialog lets the layer beneath answer", false, {600, 900}, 2, 1, 2},
    };
    for (const Case& c : cases) {
        holder->setVisible(c.holderVisible);
        down(c.at.x, c.at.y);
        move(c.at.x + 1, c.at.y);
        up(c.at.x + 1, c.at.y);
        // The one-unit move may add a Moved event. Dropping those leaves Began and Ended, so a
        // full tap counts as 2.
        events.erase(std::remove(events.begin(), events.end(), T::Moved), events.end());
        closeEvents.erase(std::remove(closeEvents.begin(), closeEvents.end(), T::Moved), closeEvents.end());
        EXPECT_EQ(static_cast<int>(events.size()), c.screenEvents) << c.what;
        EXPECT_EQ(othersBegan, c.othersBegan) << c.what;
        EXPECT_EQ(static_cast<int>(closeEvents.size()), c.closeEvents) << c.what;
    }
    Director::getInstance()->getTouchDispatcher().removeHandler(&owner);
}

TEST_F(WidgetTouchTest, NotBrightShowsTheDisabledPictureAndTexturesSwapAtRunTime) {
    // Brightness affects the picture without setEnabled being called.
    button->setBright(false);
    EXPECT_EQ(button->getShownFrame(), frame("btnOff.png"));
    button->setBright(true);
    button->loadTextureNormal("ball.png", TextureSource::Frame);
    EXPECT_EQ(button->getShownFrame(), frame("ball.png"));
    EXPECT_EQ(button->getSize(), Size(30, 30)) << "without a size of its own the button follows its picture";
    // From here the explicit size wins: the 100 x 50 picture loaded next does not change it.
    button->setSize(Size(120, 60));
    button->loadTextureNormal("btn.png", TextureSource::Frame);
    EXPECT_EQ(button->getSize(), Size(120, 60));
}

TEST_F(WidgetTouchTest, AListenerMayRemoveItsButton) {
    // This replaces the fixture's listener instead of joining it; with both active, each event
    // would be recorded twice.
    button->addTouchEventListener([this](Ref*, T type) {
        events.push_back(type);
        // The button leaves the tree while its own callback is still running. Its pointer may be
        // invalid afterwards, so the checks below use only the group and the recorded events.
        if (type == T::Ended) group->removeWidget(button);
    });
    down(320, 480);
    up(320, 480);
    EXPECT_EQ(events, (std::vector<T>{T::Began, T::Ended}));
    EXPECT_EQ(group->getRootWidget()->getChildrenCount(), 0u);
    // Lets a frame run without the button before the same spot is touched again; the count staying
    // at 2 shows that nothing answers there.
    step();
    down(320, 480);
    EXPECT_EQ(events.size(), 2u);
}

// Clearing a widget's children (a screen emptying a slot or a button before refilling it)
// removes what was added to it and keeps the pictures and texts the widget draws itself.
TEST_F(WidgetTouchTest, RemovingAllChildrenKeepsTheWidgetsOwnParts) {
    // The title is set before counting, so whatever the button creates for it is included in its
    // own parts.
    button->setTitleText("Go");
    button->addChild(Node::create());
    // Everything except the one node just added. Working the number out keeps the test independent
    // of how many parts a button has.
    const std::size_t ownParts = button->getChildrenCount() - 1;
    button->removeAllChildren();
    EXPECT_EQ(button->getChildrenCount(), ownParts);
    // Changing title and picture after the clearing, then tapping, shows that the kept parts are
    // still connected to the button.
    button->setTitleText("Again");
    button->loadTextureNormal("ball.png", TextureSource::Frame);
    EXPECT_EQ(button->getShownFrame(), frame("ball.png"));
    step();
    down(320, 480);
    up(320, 480);
    EXPECT_EQ(events, (std::vector<T>{T::Began, T::Ended}));
}

// Adds a slider well below the inherited button, so touches on the one do not meet the other.
class SliderTest : public WidgetTouchTest {
protected:
    void SetUp() override {
        WidgetTouchTest::SetUp();
        slider = Slider::create();
        slider->loadBarTexture("bar.png", TextureSource::Frame);
        slider->loadProgressBarTexture("fill.png", TextureSource::Frame);
        slider->loadSlidBallTextures("ball.png", "", "", TextureSource::Frame);
        slider->setPosition(Point(320, 200)); // bar x 220..420, y 190..210
        slider->addEventListenerSlider([this](Ref* sender, SliderEventType) {
            EXPECT_EQ(sender, slider);
            // The percentage is read inside the callback, which shows that the slider has already
            // been updated when the event is sent.
            percents.push_back(slider->getPercent());
        });
        group->addWidget(slider);
    }
    Slider* slider = nullptr;
    std::vector<int> percents;
};

TEST_F(SliderTest, TouchAndDragSetThePercentAndReportEachChange) {
    EXPECT_EQ(slider->getSize(), Size(200, 20));
    // The bar starts at x 220 and is 200 wide: (270 - 220) / 200 = 25 %. The press itself sets the
    // value and sends an event.
    down(270, 200); // a quarter along
    EXPECT_EQ(slider->getPercent(), 25);
    // 50.4 / 200 is 25.2 %, which is still 25 as a whole number, so nothing is reported.
    move(270.4f, 205); // same percentage: no event
    move(320, 200);
    // Positions beyond the bar are limited to 100 and 0. The release at x 100 leaves the value at
    // 0 and so adds no fifth event.
    move(999, 200);     // past the end
    move(100, 200);     // before the start
    up(100, 200);
    EXPECT_EQ(percents, (std::vector<int>{25, 50, 100, 0}));
}

TEST_F(SliderTest, PercentPlacesTheBallAndTheProgress) {
    slider->setPercent(60);
    EXPECT_TRUE(percents.empty()) << "setting the percentage sends no event";
    // 60 % of the 200-wide bar is 120. The ball's position is relative to the bar's left end, not
    // to the screen.
    EXPECT_FLOAT_EQ(slider->getBallPosition().x, 120);
    EXPECT_FLOAT_EQ(slider->getProgressWidth(), 120);
    // Values set from code are limited to 0..100 as well: 250 becomes 100 and -4 becomes 0.
    slider->setPercent(250);
    EXPECT_EQ(slider->getPercent(), 100);
    slider->setPercent(-4);
    EXPECT_EQ(slider->getPercent(), 0);
    EXPECT_FLOAT_EQ(slider->getProgressWidth(), 0);
}

} // namespace
