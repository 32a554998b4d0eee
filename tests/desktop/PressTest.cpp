// Scripted presses by widget name or #tag through the program's frame loop and the real touch
// dispatcher, over a small layout (press_layout.ExportJson): nested panels, two buttons of one
// name, a tag, hidden and disabled buttons, a scroll view with a child outside its window.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FrameLoop.h"
#include "HeadlessEngine.h"
#include "InputScript.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TouchGroup.h"
#include "FileText.h"

namespace {

using bubble_test::readFile;

// Each test gets a fresh scene whose widgets record touches in `began` and `tapped`, while log
// lines are kept for comparison. Tests drive it through `run` alone, then read those lists.
class PressTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink holds `this`, so TearDown has to take it off before the fixture is destroyed.
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        scene = engine::Scene::create();
        engine::ui::TouchGroup* group = engine::ui::TouchGroup::create();
        scene->addChild(group);
        root = engine::ui::loadLayoutFromText(readFile(BUBBLE_SOURCE_DIR "/tests/desktop/press_layout.ExportJson"),
                                              "press_layout");
        ASSERT_NE(root, nullptr);
        group->addWidget(root);
        // A tag missing from the layout stops the set-up here, before the scene runs. Widgets
        // meant to be unreachable need listeners too: only then does an empty tap list prove that
        // nothing got through.
        for (int tag : {1, 2, 3, 5, 6, 7, 8, 42}) {
            engine::ui::Widget* widget = engine::ui::seekWidgetByTag(root, tag);
            ASSERT_NE(widget, nullptr) << tag;
            // The tag is copied into each listener, while `framesDone` is read when the touch
            // arrives. An event handled before frame 3 is updated therefore records 2.
            widget->addTouchEventListener([this, tag](engine::Ref*, engine::ui::TouchEventType type) {
                if (type == engine::ui::TouchEventType::Began) began.push_back({tag, framesDone});
                if (type == engine::ui::TouchEventType::Ended) tapped.push_back({tag, framesDone});
            });
        }
        // Counts once per scene update and is not reset between runs, so its values match script
        // frames only in a test's first run.
        scene->schedule("count", [this](float) { ++framesDone; });
        engine::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { engine::setLogSink(nullptr); }

    // Runs the script's frames (and one more) through the program's loop.
    void run(const std::string& script) {
        // A script that doesn't parse ends only this function; the caller goes on and fails on its
        // own expectations.
        const desktop::ParsedScript parsed = desktop::parseInputScript(script);
        ASSERT_TRUE(parsed.ok) << parsed.error;
        desktop::LoopSettings loop;
        loop.window = false;
        loop.events = parsed.events;
        // Events come sorted by frame, so the last one has the highest number. For `2 press
        // btnDeep` the lift is at frame 3 and the loop runs 4 frames. The script must hold at
        // least one event, as `back()` on an empty list is undefined.
        loop.frames = parsed.events.back().frame + 1;
        desktop::runFrameLoop(loop);
    }

    // Drops the frame numbers and keeps the order of the taps, so a case can check sequence as
    // well as target.
    std::vector<int> tappedTags() const {
        std::vector<int> tags;
        for (const auto& tap : tapped) tags.push_back(tap.first);
        return tags;
    }

    // Declared before the other members, so it is built before them and destroyed after them.
    bubble_test::HeadlessEngine engine;
    engine::Scene* scene = nullptr;
    engine::ui::Widget* root = nullptr;
    int framesDone = 0;
    std::vector<std::pair<int, int>> began, tapped; // tag, frames finished when it came
    std::vector<std::string> logLines;
};

} // namespace

TEST_F(PressTest, PressFindsTheTopmostReachableWidgetByNameOrTagOrSaysWhatIsMissing) {
    // The failing presses below all stand at frame 2, so one prefix serves them. Frame numbers
    // start again with each run.
    const std::string missing = "press: frame 2: no visible, touch-enabled widget ";
    struct Case {
        const char* script;
        std::vector<int> taps;
        std::vector<std::string> log;
    };
    // An unreachable target is logged and skipped, not fatal: in the last case the presses at
    // frames 4 and 6 still land, giving tags 1 and 42.
    const Case cases[] = {
        {"2 press btnDeep", {1}, {}},                      // inside two panels
        {"2 press btnTwin", {3}, {}},                      // the later of two, drawn on top
        {"2 press #42", {42}, {}},
        {"2 press btnSeen", {7}, {}},                      // inside the scroll view's window
        {"2 press btnClipped", {}, {missing + "\"btnClipped\" in reach"}}, // scrolled out of it
        {"2 press btnHidden", {}, {missing + "\"btnHidden\" in reach"}},
        {"2 press btnOff", {}, {missing + "\"btnOff\" in reach"}},
        {"2 press imgLogo", {}, {missing + "\"imgLogo\" in reach"}}, // takes no touches
        {"2 press #99", {}, {missing + "with tag 99 in reach"}},
        {"2 press nothing\n4 press btnDeep\n6 press #42", {1, 42}, {missing + "\"nothing\" in reach"}},
    };
    // The cases share one scene, so both compared lists are emptied before each run. `began` keeps
    // growing, but nothing here reads it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        tapped.clear();
        logLines.clear();
        run(c.script);
        EXPECT_EQ(tappedTags(), c.taps);
        // An exact comparison: a press that succeeds must log nothing at all.
        EXPECT_EQ(logLines, c.log);
    }
}

// Like "tap X Y": the finger goes down before frame 3 is updated and lifts before frame 4.
TEST_F(PressTest, PressGoesDownAtItsFrameAndLiftsAtTheNext) {
    run("3 press btnDeep");
    ASSERT_EQ(began.size(), 1u);
    // The pair is tag 1 and two finished frames. The lift below comes one frame later, with three
    // finished.
    EXPECT_EQ(began[0], std::make_pair(1, 2));
    ASSERT_EQ(tapped.size(), 1u);
    EXPECT_EQ(tapped[0], std::make_pair(1, 3));
}

TEST(PressScript, BadPressLinesNameTheirLine) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"1 press", "1: expected FRAME press NAME (or press #TAG)"},
        {"1 press a b", "1: expected FRAME press NAME (or press #TAG)"},
        {"# walk\n2 press #start", "2: tag \"#start\" is not a whole number"},
        {"2 press #", "1: tag \"#\" is not a whole number"},
        {"1000000000 press btnPlay", "1: a press needs a following frame"},
    };
    for (const Case& c : cases) {
        const desktop::ParsedScript parsed = desktop::parseInputScript(c.script);
        EXPECT_FALSE(parsed.ok) << c.script;
        EXPECT_EQ(parsed.error, c.error) << c.script;
    }
    // A `#` that begins the target marks a tag, which may be negative, while the one after
    // `btnPlay` begins a comment.
    const desktop::ParsedScript good = desktop::parseInputScript("5 press #-3\n2 press btnPlay # the menu");
    ASSERT_TRUE(good.ok) << good.error;
    // Each press becomes two events, down and up. Sorted, they fall on frames 2, 3, 5 and 6, so
    // the second script line comes first.
    ASSERT_EQ(good.events.size(), 4u);
    EXPECT_EQ(good.events[0].target, "btnPlay");
    EXPECT_EQ(good.events[1].kind, desktop::ScriptedEvent::Kind::PressUp);
    EXPECT_EQ(good.events[1].frame, 3);
    EXPECT_EQ(good.events[2].target, "#-3");
}

TEST(KeyScript, KeyAndHoverLinesTakeKnownKeysAndPoints) {
    struct Case {
        const char* script;
        const char* error;
    };
    // Key names are case-sensitive, so `left` is refused. In the resize messages `0x100` means
    // width 0 by height 100, not a hexadecimal number.
    const Case cases[] = {
        {"1 key", "1: expected FRAME key NAME"},
        {"1 keyup Left Right", "1: expected FRAME keyup NAME"},
        {"3 key Jump",
         "1: unknown key \"Jump\" (Left, Right, Up, Down, A, D, X, P, Space, Return, Tab, Escape, Backspace, 1-4, F1, Menu)"},
        {"3 key left", "1: unknown key \"left\" (Left, Right, Up, Down, A, D, X, P, Space, Return, Tab, Escape, Backspace, 1-4, F1, Menu)"},
        {"1 hover 3", "1: expected FRAME hover X Y"},
        {"1 hover 3 x", "1: coordinates \"3 x\" are not numbers"},
        {"1 resize 0 100", "1: a frame of \"0x100\" pixels: each side a whole number from 1 to 16384"},
        {"1 resize 100.5 100", "1: a frame of \"100.5x100\" pixels: each side a whole number from 1 to 16384"},
        {"1 resize 100 20000", "1: a frame of \"100x20000\" pixels: each side a whole number from 1 to 16384"},
    };
    for (const Case& c : cases) {
        const desktop::ParsedScript parsed = desktop::parseInputScript(c.script);
        EXPECT_FALSE(parsed.ok) << c.script;
        EXPECT_EQ(parsed.error, c.error) << c.script;
    }
    // Lines written for frames 4, 1 and 2 come back in frame order: key, hover, keyup. Hover takes
    // fractions, unlike resize.
    const desktop::ParsedScript good = desktop::parseInputScript("4 keyup Left\n1 key Left\n2 hover 5 6.5 # aim");
    ASSERT_TRUE(good.ok) << good.error;
    ASSERT_EQ(good.events.size(), 3u);
    EXPECT_EQ(good.events[0].kind, desktop::ScriptedEvent::Kind::Key);
    EXPECT_EQ(good.events[0].target, "Left");
    EXPECT_EQ(good.events[1].kind, desktop::ScriptedEvent::Kind::Hover);
    EXPECT_FLOAT_EQ(good.events[1].y, 6.5f);
    EXPECT_EQ(good.events[2].kind, desktop::ScriptedEvent::Kind::KeyUp);
}
