/*
 * Drives the engine's Director through a headless device and checks when scene changes, pauses and
 * queued tasks take effect, how frame pixels map to design units, and how the pixels outside the
 * shown area are split up. Most scene tests follow one path: ask the singleton director for a
 * change, run frames with step, then compare what the scenes wrote into a log the test owns.
 * Requests alone change nothing visible, so each check depends on the step before it. The fitting
 * tests instead set sizes and read the resulting transforms directly, without running a frame.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "HeadlessEngine.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/SideAreas.h"

using namespace engine;

namespace {

// Writes each lifecycle call as a line in a log shared by several scenes, so one vector shows the
// order across scenes. The scene keeps a bare pointer, so the log must outlive every scene that
// uses it.
class LoggingScene : public Scene {
public:
    static LoggingScene* create(std::vector<std::string>* log, std::string name) {
        LoggingScene* scene = new LoggingScene(log, std::move(name));
        return finishCreate(scene, scene->init());
    }
    // Entering is logged after the base class has done its work, while exit and cleanup are logged
    // before it.
    void onEnter() override {
        Scene::onEnter();
        log_->push_back("enter " + name_);
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        log_->push_back("entered " + name_);
    }
    void onExit() override {
        log_->push_back("exit " + name_);
        Scene::onExit();
    }
    void cleanup() override {
        log_->push_back("cleanup " + name_);
        Scene::cleanup();
    }

private:
    LoggingScene(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    std::vector<std::string>* log_;
    std::string name_;
};

} // namespace

TEST(Director, SceneStackChangesAtTheFrameWithExitBeforeEnter) {
    bubble_test::HeadlessEngine engine;
    Director* director = Director::getInstance();
    std::vector<std::string> log;
    director->runWithScene(LoggingScene::create(&log, "A"));
    // The scene is only queued here; it becomes the running one during the next step.
    EXPECT_EQ(director->getRunningScene(), nullptr);
    engine.step();
    EXPECT_EQ(log, (std::vector<std::string>{"enter A", "entered A"}));

    log.clear();
    director->pushScene(LoggingScene::create(&log, "B"));
    EXPECT_TRUE(log.empty());
    engine.step();
    // A is covered, not dropped: it exits but gets no cleanup, so popScene can bring it back
    // later.
    EXPECT_EQ(log, (std::vector<std::string>{"exit A", "enter B", "entered B"}));
    EXPECT_EQ(director->sceneCount(), 2u);

    log.clear();
    director->replaceScene(LoggingScene::create(&log, "C"));
    engine.step();
    // Unlike a push, a replace drops the old scene, so B is cleaned up as well, before C enters.
    EXPECT_EQ(log, (std::vector<std::string>{"exit B", "cleanup B", "enter C", "entered C"}));

    log.clear();
    director->popScene();
    engine.step();
    EXPECT_EQ(log, (std::vector<std::string>{"exit C", "cleanup C", "enter A", "entered A"}));
    EXPECT_EQ(director->sceneCount(), 1u);

    log.clear();
    director->popScene();
    engine.step();
    // Popping the last scene leaves nothing to enter, which ends the director.
    EXPECT_EQ(log, (std::vector<std::string>{"exit A", "cleanup A"}));
    EXPECT_TRUE(director->hasEnded());
    EXPECT_EQ(director->getRunningScene(), nullptr);
}

TEST(Director, PausedScenesKeepTheirActionsButTouchesStillArrive) {
    bubble_test::HeadlessEngine engine;
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    // A zero-length frame makes the scene the running one without using up any of the action's
    // time.
    engine.step(0);
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1, Point(10, 0)));
    int updates = 0;
    node->schedule("count", [&](float) { ++updates; });
    struct TouchLayer : Layer {
        int began = 0;
        // The count is at least 1 after the increment, so this returns true for every touch.
        bool onTouchBegan(Touch*) override { return ++began > 0; }
    };
    auto* layer = new TouchLayer();
    layer->init();
    layer->autorelease();
    layer->setTouchEnabled(true);
    scene->addChild(layer);

    engine.step(0.5f);
    director->pause();
    // Three half-second frames would be more than enough to finish the one-second move if pausing
    // did not hold it.
    engine.step(0.5f, 3);
    engine.tap(Point(5, 5));
    EXPECT_FLOAT_EQ(node->getPositionX(), 5);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(layer->began, 1);
    director->resume();
    engine.step(0.5f);
    // The move resumes from 5 and its second half brings it to 10. The paused frames are not made
    // up for: the timer has run once in each of the two unpaused frames.
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(updates, 2);
}

TEST(Director, TasksFromOtherThreadsRunInTheNextFrameInOrder) {
    bubble_test::HeadlessEngine engine;
    std::vector<int> ran;
    std::thread worker([&] {
        // Each task copies i, because the worker's loop is over by the time the tasks run; ran is
        // captured by reference and outlives them.
        for (int i = 0; i < 3; ++i) Director::getInstance()->runOnMainThread([&ran, i] { ran.push_back(i); });
    });
    // Joining first means all three tasks are already queued, so the empty vector shows that
    // queuing runs nothing on the worker thread.
    worker.join();
    EXPECT_TRUE(ran.empty());
    Director::getInstance()->runOnMainThread([&] {
        // Queued while draining: waits for the following frame.
        Director::getInstance()->runOnMainThread([&] { ran.push_back(99); });
    });
    engine.step();
    // 99 is missing although its outer task ran in this frame too.
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    engine.step();
    EXPECT_EQ(ran.back(), 99);
}

// One frame size with the results it should give. The two points name the same spot: frame y runs
// down from the top, design y runs up from the bottom.
struct FitCase {
    float frameW, frameH;
    FitPolicy policy;
    Size visible;
    Point framePixel;  // a pixel of the frame
    Point designPoint; // where it lands in design units
};

class DirectorFit : public testing::TestWithParam<FitCase> {};

TEST_P(DirectorFit, PolicyVisibleSizeAndTouchConversion) {
    const FitCase& c = GetParam();
    bubble_test::HeadlessEngine engine(c.frameW, c.frameH);
    Director* director = Director::getInstance();
    director->setDesignResolutionSize(640, 960);
    // No policy was passed, so the director picked one from the frame's shape: height to width of
    // 1.5 and 1.78 give FixedWidth, 1.33 gives ShowAll.
    EXPECT_EQ(director->getFitPolicy(), c.policy);
    EXPECT_NEAR(director->getVisibleSize().width, c.visible.width, 0.01);
    EXPECT_NEAR(director->getVisibleSize().height, c.visible.height, 0.01);
    const Point design = director->convertFrameToDesign(c.framePixel);
    EXPECT_NEAR(design.x, c.designPoint.x, 0.01);
    EXPECT_NEAR(design.y, c.designPoint.y, 0.01);
    // The device gets the same mapping back the other way.
    const Point pixel = engine.renderDevice().viewTransform().apply(c.designPoint);
    EXPECT_NEAR(pixel.x, c.framePixel.x, 0.01);
    EXPECT_NEAR(pixel.y, c.framePixel.y, 0.01);
}

// The phone's scale is 1080 / 640 = 1.6875, so x 540 lands on 320 and 1920 pixels show about
// 1137.8 units. The tablet's scale is 1024 / 960, which makes 640 units about 682.7 pixels wide
// and leaves a bar of about 42.7 on each side.
INSTANTIATE_TEST_SUITE_P(
    Frames, DirectorFit,
    testing::Values(
        // Exactly 1.5: fixed width, one pixel per unit, y flipped.
        FitCase{640, 960, FitPolicy::FixedWidth, Size(640, 960), Point(0, 0), Point(0, 960)},
        // Taller phone: the width fills, more height is visible.
        FitCase{1080, 1920, FitPolicy::FixedWidth, Size(640, 1920 / 1.6875f), Point(540, 1920), Point(320, 0)},
        // 4:3 tablet: show all, 1024/960 scale, bars left and right.
        FitCase{768, 1024, FitPolicy::ShowAll, Size(640, 960),
                Point((768 - 640 * 1024.f / 960) / 2, 1024), Point(0, 0)}));

TEST(Director, ChosenPolicyStaysWhenTheFrameChanges) {
    bubble_test::HeadlessEngine engine(640, 1136);
    Director* director = Director::getInstance();
    director->setDesignResolutionSize(640, 960, FitPolicy::ShowAll);
    director->setFrameSize(640, 1136);
    EXPECT_EQ(director->getFitPolicy(), FitPolicy::ShowAll);
    EXPECT_EQ(director->getVisibleSize(), Size(640, 960));
    // Bars above and below: the design area's bottom edge sits 88 pixels above the frame's.
    EXPECT_NEAR(director->convertFrameToDesign(Point(0, 1136 - 88)).y, 0, 1e-3);
    // Leaving the policy out drops the earlier explicit choice: 1136 / 640 is taller than 1.5, so
    // the width is fixed and the full 1136 units show.
    director->setDesignResolutionSize(640, 960);
    EXPECT_EQ(director->getFitPolicy(), FitPolicy::FixedWidth);
    EXPECT_EQ(director->getVisibleSize(), Size(640, 1136));
}

// A window's new size keeps the visible area the screens were laid out for, shown as large as
// fits and centred; the pixels beyond it are side areas. Setting the frame size chooses anew.
TEST(Director, AResizedFrameShowsTheLaidOutAreaAsLargeAsFits) {
    bubble_test::HeadlessEngine engine(540, 960);
    Director* director = Director::getInstance();
    director->setDesignResolutionSize(640, 960);
    const Size laidOut = director->getVisibleSize(); // 640 x 1137.8: fixed width
    struct Case {
        int width, height;
        PixelRect shown; // the frame pixels of the visible area
    };
    // For 1280 x 720 the height limits the scale to 720 / 1137.8, about 0.633, so 640 units take
    // 405 pixels, starting at 437.5, rounded to 438. At 300 x 300 the edges 65.6 and 234.4 round
    // to 66 and 234, hence a width of 168. The last case returns to the starting size, after three
    // resizes of the same director.
    for (const Case& c : {Case{1280, 720, {438, 0, 405, 720}}, Case{1080, 2400, {0, 240, 1080, 1920}},
                          Case{300, 300, {66, 0, 168, 300}}, Case{540, 960, {0, 0, 540, 960}}}) {
        SCOPED_TRACE(c.width);
        director->resizeFrame(c.width, c.height);
        EXPECT_EQ(director->getFrameSize(), Size(float(c.width), float(c.height)));
        EXPECT_EQ(director->getVisibleSize(), laidOut);
        EXPECT_EQ(director->visibleFrameRect(), c.shown);
        // The visible area's corner lands on the shown rectangle's, within half a pixel.
        const Point bottomLeft = director->convertFrameToDesign(Point(float(c.shown.x), float(c.shown.bottom())));
        // Dividing by the scale turns pixels into design units. The 1280 case is off by exactly
        // half a pixel, so 0.51 leaves room for float error.
        const float halfPixel = 0.51f / director->designToFrameTransform().a;
        EXPECT_NEAR(bottomLeft.x, 0, halfPixel);
        EXPECT_NEAR(bottomLeft.y, 0, halfPixel);
        EXPECT_EQ(engine.renderDevice().viewTransform().a, director->designToFrameTransform().a);
    }
    director->setFrameSize(1280, 720);
    // The wide frame now gets ShowAll, so the visible size is the design size again and no longer
    // the laid-out 1137.8 units.
    EXPECT_EQ(director->getVisibleSize(), Size(640, 960));
}

// The frame pixels beyond the shown area, as up to four rectangles that cover them exactly once.
TEST(SideAreas, CoverTheFrameOutsideTheShownAreaOnce) {
    struct Case {
        PixelRect shown;
        std::size_t count;
    };
    const PixelRect frame{0, 0, 1280, 720};
    // The fifth area lies wholly outside the frame, so one rectangle covers the whole frame. The
    // last one sticks out on the left; clipped, it spans 0 to 450 and leaves a single strip on the
    // right.
    for (const Case& c : {Case{{400, 0, 480, 720}, 2}, Case{{0, 100, 1280, 520}, 2}, Case{{10, 20, 30, 40}, 4},
                          Case{{0, 0, 1280, 720}, 0}, Case{{2000, 0, 100, 100}, 1}, Case{{-50, 0, 500, 720}, 1}}) {
        SCOPED_TRACE(c.shown.x);
        const std::vector<PixelRect> sides = sideAreas(frame, c.shown);
        EXPECT_EQ(sides.size(), c.count);
        const PixelRect inside = c.shown.intersection(frame);
        uint64_t area = inside.area();
        for (std::size_t i = 0; i < sides.size(); ++i) {
            EXPECT_FALSE(sides[i].empty());
            EXPECT_TRUE(frame.contains(sides[i]));
            EXPECT_FALSE(sides[i].intersects(inside));
            for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(sides[i].intersects(sides[j]));
            area += sides[i].area();
        }
        // The pieces lie inside the frame and overlap neither each other nor the shown part, so
        // equal areas prove there is no gap.
        EXPECT_EQ(area, frame.area());
    }
}

// The backdrop the side areas show is the last one drawn among the visible nodes.
TEST(SideAreas, ShowTheTopmostVisibleBackdrop) {
    bubble_test::HeadlessEngine engine(640, 960);
    // This tree is never run as a scene, so the test holds the reference that keeps it alive.
    RefPtr<Node> scene(Node::create());
    EXPECT_EQ(topmostBackdrop(scene.get()), nullptr);
    Node* behind = Node::create();
    Node* screen = Node::create();
    Node* dialog = Node::create();
    Node* dialogBackdrop = Node::create();
    scene->addChild(behind, -1);
    scene->addChild(screen, 0);
    scene->addChild(dialog, 4);
    dialog->addChild(dialogBackdrop);
    behind->setBackdrop(true);
    EXPECT_EQ(topmostBackdrop(scene.get()), behind);
    screen->setBackdrop(true);
    EXPECT_EQ(topmostBackdrop(scene.get()), screen);
    dialogBackdrop->setBackdrop(true);
    // A nested node counts by its parent's place in the order: dialog has z 4, above screen at 0.
    EXPECT_EQ(topmostBackdrop(scene.get()), dialogBackdrop);
    // Only the parent is hidden, yet its child no longer counts, so the choice falls back to
    // screen.
    dialog->setVisible(false);
    EXPECT_EQ(topmostBackdrop(scene.get()), screen);
}

// Scenes dropped from the stack stop their timers and actions, whichever way they leave.
TEST(Director, ScenesDroppedFromTheStackAreCleanedUp) {
    struct Case {
        const char* what;
        std::function<void(Director*, std::vector<std::string>*)> drop;
        std::vector<std::string> expected;
        std::vector<bool> keepTheirTimers; // A, B, C: still on the stack or not
    };
    // Only C is running, so only C logs an exit; covered scenes are cleaned up without one. D is
    // replaced before any frame runs it, so it is cleaned up without ever entering, and the plain
    // Scene that follows logs nothing.
    const Case cases[] = {
        {"pop to the root", [](Director* d, std::vector<std::string>*) { d->popToRootScene(); },
         {"exit C", "cleanup C", "cleanup B", "enter A", "entered A"}, {true, false, false}},
        {"replaced twice before a frame",
         [](Director* d, std::vector<std::string>* log) {
             d->replaceScene(LoggingScene::create(log, "D"));
             d->replaceScene(Scene::create());
         },
         {"exit C", "cleanup C", "cleanup D"}, {true, true, false}},
        {"end", [](Director* d, std::vector<std::string>*) { d->end(); },
         {"exit C", "cleanup C", "cleanup A", "cleanup B"}, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log outlives the engine, whose reset at the end still cleans the remaining scenes up.
        std::vector<std::string> log;
        bubble_test::HeadlessEngine engine;
        Director* director = Director::getInstance();
        // These references keep dropped scenes alive, so their timers can still be asked about
        // after the drop.
        std::vector<RefPtr<Scene>> scenes;
        for (const char* name : {"A", "B", "C"}) {
            Scene* scene = LoggingScene::create(&log, name);
            scene->schedule("tick", [](float) {}, 0.5f);
            director->pushScene(scene);
            // A step after each push lets every scene really run and be covered in turn, leaving C
            // on top of B and A.
            engine.step();
            scenes.emplace_back(scene);
        }
        // Forgets the entries from building the stack, so only the drop is compared.
        log.clear();
        c.drop(director, &log);
        engine.step();
        EXPECT_EQ(log, c.expected);
        for (std::size_t i = 0; i < scenes.size(); ++i)
            EXPECT_EQ(scenes[i]->isScheduled("tick"), c.keepTheirTimers[i]) << "scene " << i;
    }
}
