/*
 * Tests when scheduled callbacks run: by priority, by interval, repeat and delay, during edits
 * made from inside a callback, and across a pause. The tests share runningScene, which gives them
 * a scene already running with no time elapsed, and then step frames of known length and compare
 * counters or logs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessEngine.h"
#include "engine/Director.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// The log pointer has to be set before the first update, which uses it unchecked; counted() does
// so before handing the node out.
struct Counted : Node {
    std::vector<std::string>* log = nullptr;
    std::string name;
    void update(float) override { log->push_back(name); }
};

Counted* counted(std::vector<std::string>* log, const std::string& name) {
    auto* node = new Counted();
    node->log = log;
    node->name = name;
    node->autorelease();
    return node;
}

Scene* runningScene(bubble_test::HeadlessEngine& engine) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    // Timers and updates wait until their node is in a running scene, so the scene is brought in
    // here with a step of zero length.
    engine.step(0);
    return scene;
}

} // namespace

// Lower numbers run first. The node with priority 5 is scheduled before the others and still runs
// last, so order of scheduling only settles the tie at 0.
TEST(Scheduler, UpdatesRunByPriorityThenOrderOfScheduling) {
    bubble_test::HeadlessEngine engine;
    Scene* scene = runningScene(engine);
    std::vector<std::string> log;
    const std::pair<const char*, int> nodes[] = {{"late", 5}, {"first", -3}, {"zeroA", 0}, {"zeroB", 0}};
    for (const auto& [name, priority] : nodes) {
        Counted* node = counted(&log, name);
        scene->addChild(node);
        node->scheduleUpdateWithPriority(priority);
    }
    engine.step();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "zeroA", "zeroB", "late"}));
}

// The repeat count is the number of calls after the first one, so a finite timer fires repeat + 1
// times in all.
struct TimerCase {
    float interval;
    unsigned repeat;
    float delay;
    int framesOfQuarterSecond;
    int expectedCalls;
};

class SchedulerTimers : public testing::TestWithParam<TimerCase> {};

TEST_P(SchedulerTimers, IntervalRepeatAndDelay) {
    const TimerCase& c = GetParam();
    bubble_test::HeadlessEngine engine;
    Scene* scene = runningScene(engine);
    int calls = 0;
    scene->schedule("timer", [&](float) { ++calls; }, c.interval, c.repeat, c.delay);
    engine.step(0.25f, c.framesOfQuarterSecond);
    EXPECT_EQ(calls, c.expectedCalls);
    // A finite timer removes itself with its last call. With repeat 2 it is gone after 3 calls; in
    // the case where the delay has not yet passed, 0 calls are still within repeat 0 and it stays
    // scheduled.
    EXPECT_EQ(scene->isScheduled("timer"), c.repeat == Node::kRepeatForever || calls <= static_cast<int>(c.repeat));
}

INSTANTIATE_TEST_SUITE_P(Cases, SchedulerTimers,
                         testing::Values(TimerCase{0, Node::kRepeatForever, 0, 5, 5},  // every frame
                                         TimerCase{0.5f, Node::kRepeatForever, 0, 8, 4},
                                         TimerCase{0.5f, 2, 0, 20, 3},                 // first + 2 more
                                         TimerCase{1, Node::kRepeatForever, 1.5f, 8, 1}, // after the delay
                                         TimerCase{0, 0, 0.75f, 12, 1},                // once
                                         TimerCase{0, 0, 0.75f, 2, 0}));

TEST(Scheduler, EditsDuringATickAreSafe) {
    bubble_test::HeadlessEngine engine;
    Scene* scene = runningScene(engine);
    std::vector<std::string> log;
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    a->schedule("a", [&](float) {
        log.push_back("a");
        b->unschedule("b");                                        // b does not run in this tick
        a->schedule("c", [&](float) { log.push_back("c"); });      // c starts in the next tick
        a->unschedule("a");                                        // a removes itself
    });
    b->schedule("b", [&](float) { log.push_back("b"); });
    engine.step();
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    engine.step();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));

    // A callback that removes and so destroys its own node stops its other schedules too.
    log.clear();
    Node* doomed = Node::create();
    scene->addChild(doomed);
    doomed->schedule("first", [&, doomed](float) {
        log.push_back("first");
        doomed->removeFromParent();
    });
    doomed->schedule("second", [&](float) { log.push_back("second"); });
    engine.step();
    engine.step();
    // The timer c from the first half is still active and runs in both frames, while second never
    // gets its turn.
    EXPECT_EQ(log, (std::vector<std::string>{"c", "first", "c"}));
}

TEST(Scheduler, CallbacksKeepTheirOwnStateBetweenTicks) {
    bubble_test::HeadlessEngine engine;
    Scene* scene = runningScene(engine);
    std::vector<int> seen;
    // The counter lives inside the callback itself; running a fresh copy on each tick would give
    // 1, 1, 1.
    scene->schedule("count", [&seen, n = 0](float) mutable { seen.push_back(++n); });
    engine.step(1.0f / 60, 3);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST(Scheduler, PausedTargetsWaitAndResumeWhereTheyWere) {
    bubble_test::HeadlessEngine engine;
    Scene* scene = runningScene(engine);
    int calls = 0;
    scene->schedule("t", [&](float) { ++calls; }, 1);
    // Three quarters of the interval pass before the pause. The 3 paused seconds add nothing, so
    // the quarter after resuming completes it for exactly one call.
    engine.step(0.75f);
    scene->pauseSchedulerAndActions();
    engine.step(0.75f, 4);
    EXPECT_EQ(calls, 0);
    scene->resumeSchedulerAndActions();
    engine.step(0.25f);
    EXPECT_EQ(calls, 1);
    // Nodes outside a running scene are paused until they enter.
    Node* waiting = Node::create();
    int waited = 0;
    // The node has no parent during the next step and would be released at the end of that frame
    // without this reference.
    RefPtr<Node> keep(waiting);
    waiting->schedule("w", [&](float) { ++waited; });
    engine.step();
    EXPECT_EQ(waited, 0);
    scene->addChild(waiting);
    engine.step();
    EXPECT_EQ(waited, 1);
}
