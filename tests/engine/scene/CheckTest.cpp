/*
 * Provokes misuse of nodes and scenes and verifies that the engine's checks refuse it. The first
 * test switches aborting off, so that each refused call returns and both the unchanged state and
 * the logged lines can be examined. The death test leaves the default in place and expects the
 * process to end at the first failed check.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HeadlessEngine.h"
#include "engine/Check.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine_testing/TestHooks.h"

using namespace engine;

namespace {

// Lets failed checks return instead of aborting, and collects the log, for one test.
class CheckedRefusals {
public:
    // setChecksAbort returns the previous setting, which is kept so that the destructor can
    // restore it.
    CheckedRefusals() : abortBefore_(hooks::setChecksAbort(false)) {
        setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~CheckedRefusals() {
        // The sink captures this object, so it must be removed before the object goes away.
        setLogSink(nullptr);
        hooks::setChecksAbort(abortBefore_);
    }
    std::vector<std::string> lines;

private:
    bool abortBefore_;
};

struct Misuse {
    // Doubles as the text that the first logged line must contain, so it has to match the wording
    // of the check.
    const char* name;
    std::function<bool()> act; // does the wrong thing; true when nothing changed
};

} // namespace

// Each programmer error is refused, changes nothing and logs one "check failed" line that
// names the fault.
TEST(EngineCheck, ProgrammerErrorsAreLoggedAndRefused) {
    bubble_test::HeadlessEngine engine;
    const std::vector<Misuse> misuses = {
        {"a node that already has a parent",
         [] {
             Node* first = Node::create();
             Node* second = Node::create();
             Node* child = Node::create();
             first->addChild(child);
             // The z order and tag are passed so that a refusal that comes too late, after the tag
             // is stored, is noticed.
             second->addChild(child, 3, 7);
             return second->getChildrenCount() == 0 && child->getParent() == first && child->getTag() != 7;
         }},
        {"to itself or its own descendant",
         [] {
             Node* top = Node::create();
             Node* middle = Node::create();
             Node* bottom = Node::create();
             top->addChild(middle);
             middle->addChild(bottom);
             // Accepting this would close a loop of parents: top, middle, bottom and top again.
             bottom->addChild(top);
             top->addChild(top);
             return bottom->getChildrenCount() == 0 && top->getChildrenCount() == 1 && !top->getParent();
         }},
        {"addChild of a null node",
         [] {
             Node* parent = Node::create();
             parent->addChild(nullptr);
             parent->addChild(nullptr, 1, 2);
             return parent->getChildrenCount() == 0;
         }},
        {"null scene",
         [] {
             Director* director = Director::getInstance();
             Scene* running = Scene::create();
             director->runWithScene(running);
             director->stepFrame(1.f / 60);
             director->replaceScene(nullptr);
             director->pushScene(nullptr);
             // Another frame gives a scene change that was wrongly queued the chance to take
             // effect before the running scene is compared.
             director->stepFrame(1.f / 60);
             return director->getRunningScene() == running;
         }},
    };
    for (const Misuse& misuse : misuses) {
        SCOPED_TRACE(misuse.name);
        CheckedRefusals checks;
        EXPECT_TRUE(misuse.act());
        // Must stop the test here, since front() on an empty vector is undefined.
        ASSERT_FALSE(checks.lines.empty());
        // rfind with position 0 can match only at the start of the line, so this is a prefix test.
        for (const std::string& line : checks.lines) EXPECT_EQ(line.rfind("check failed: ", 0), 0u) << line;
        EXPECT_NE(checks.lines.front().find(misuse.name), std::string::npos) << checks.lines.front();
    }
}

// The dev and sanitizer builds (the ones the test suite runs in) stop at the first failed check.
TEST(EngineCheckDeathTest, AbortsInTestedBuilds) {
    if (!hooks::checksAbortByDefault()) GTEST_SKIP() << "a release build only logs failed checks";
    // This style runs the test binary afresh for the child process, which avoids forking while
    // other threads may hold locks.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            Node* parent = Node::create();
            Node* child = Node::create();
            parent->addChild(child);
            Node::create()->addChild(child);
        },
        "check failed: !child->parent_");
}
