// The frame size maps to the 640 x 960 design resolution (fixed width when h / w >= 1.5, show
// all otherwise, its side areas filled), on a real offscreen SDL frame; mouse input in window pixels
// comes back as one finger in design coordinates, and the keys as Back and Menu.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "DesktopHarness.h"
#include "WindowInput.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/SideAreas.h"
#include "engine/Touch.h"

namespace {

using desktop_test::Rgb;

// Records every touch and key it gets, in design coordinates.
class Recorder : public engine::Layer {
public:
    static Recorder* create() {
        auto* layer = new Recorder();
        return engine::finishCreate(layer, layer->init());
    }
    bool init() override {
        if (!Layer::init()) return false;
        setTouchEnabled(true);
        setKeypadEnabled(true);
        return true;
    }
    // The answer comes from record(), which returns true for each touch; the other three handlers
    // drop it.
    bool onTouchBegan(engine::Touch* touch) override { return record('b', touch); }
    void onTouchMoved(engine::Touch* touch) override { record('m', touch); }
    void onTouchEnded(engine::Touch* touch) override { record('e', touch); }
    void onTouchCancelled(engine::Touch* touch) override { record('c', touch); }
    // One letter is added per key press, so the string shows both the number and the order of the
    // presses.
    void keyBackClicked() override { keys += 'B'; }
    void keyMenuClicked() override { keys += 'M'; }

    struct Event { char phase; engine::Point at; };
    std::vector<Event> events;
    std::string keys;

private:
    bool record(char phase, engine::Touch* touch) {
        events.push_back({phase, touch->getLocation()});
        return true;
    }
};

// The event is zeroed first, so fields not set here, such as the mouse's id, are 0.
SDL_Event mouseButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// The button state stays 0 even for a drag, so the input has to remember the press from the
// earlier button event.
SDL_Event mouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event keyDown(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    return event;
}

// One frame size with the fit expected of it. The visible height is the frame's height divided by
// the scale: 1280 / 1.125 is about 1137.8 design units.
struct FitCase {
    int width, height;
    engine::FitPolicy policy;
    float visibleHeight;
    float scale;          // frame pixels per design unit
    float left;           // frame x of design x = 0 (the letterbox bar's width)
};

class FitPolicies : public ::testing::TestWithParam<FitCase> {};

// Draws a red layer under a recorder, checks the frame's colours at the centre and edges, then
// sends mouse and key events and compares what the recorder got.
TEST_P(FitPolicies, FrameShowsTheDesignAreaAndTouchesMapBack) {
    const FitCase c = GetParam();
    desktop_test::HeadlessRun run(c.width, c.height);
    ASSERT_TRUE(run.ready()) << run.error();
    engine::Director* director = engine::Director::getInstance();
    EXPECT_EQ(director->getFitPolicy(), c.policy);
    EXPECT_NEAR(director->getVisibleSize().width, 640, 0.01);
    EXPECT_NEAR(director->getVisibleSize().height, c.visibleHeight, 0.1);

    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B(200, 40, 40, 255)));
    Recorder* recorder = Recorder::create();
    scene->addChild(recorder);
    ASSERT_TRUE(run.run(scene, 2));

    // The visible area is red; show-all leaves side areas, plain for a screen without a backdrop.
    const int middleRow = c.height / 2;
    const Rgb centre = run.framePixel(c.width / 2, middleRow);
    EXPECT_EQ(centre.r, 200);
    const Rgb leftEdge = run.framePixel(0, middleRow), rightEdge = run.framePixel(c.width - 1, middleRow);
    // Only the 768 x 1024 case has bars: its scale is 1024 / 960, the design is 682.67 pixels
    // wide, and 42.67 remain on each side.
    if (c.left > 1) {
        for (const Rgb& edge : {leftEdge, rightEdge}) {
            EXPECT_EQ(edge.r, engine::kSideAreaPlain.r);
            EXPECT_EQ(edge.g, engine::kSideAreaPlain.g);
            EXPECT_EQ(edge.b, engine::kSideAreaPlain.b);
        }
        // The bar ends inside column 42, so the checks step past that shared column: 44 on the
        // left and 723 on the right are fully red.
        EXPECT_EQ(run.framePixel(static_cast<int>(c.left) + 2, middleRow).r, 200);
        EXPECT_EQ(run.framePixel(c.width - static_cast<int>(c.left) - 3, middleRow).r, 200);
    } else {
        EXPECT_EQ(leftEdge.r, 200);
        EXPECT_EQ(rightEdge.r, 200);
    }
    // Neither policy leaves bars above or below, so the top and bottom rows are red in each case.
    EXPECT_EQ(run.framePixel(c.width / 2, 0).r, 200);
    EXPECT_EQ(run.framePixel(c.width / 2, c.height - 1).r, 200);

    desktop::WindowInput input;
    const int px = c.width / 4, py = c.height / 4;
    // No frame is run from here on, so touches and keys have to reach the recorder within handle()
    // itself.
    EXPECT_TRUE(input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, px, py)));
    EXPECT_TRUE(input.handle(mouseMotion(px + 8, py)));
    EXPECT_TRUE(input.handle(mouseButton(SDL_MOUSEBUTTONUP, px + 8, py + 4)));
    EXPECT_TRUE(input.handle(mouseMotion(0, 0))); // no button held: no touch
    // Four mouse events make three touches, as the last motion came after the release. The loop
    // below indexes three entries, so a wrong count stops the test.
    ASSERT_EQ(recorder->events.size(), 3u);
    const char phases[] = {'b', 'm', 'e'};
    const int xs[] = {px, px + 8, px + 8}, ys[] = {py, py, py + 4};
    for (int i = 0; i < 3; ++i) {
        // Half a pixel is added to aim at the pixel's centre, and y is flipped because window rows
        // count downwards. For 768 x 1024 the press at (192, 256) gives x = (192.5 - 42.67) /
        // 1.0667, about 140.5, and y = (1024 - 256.5) / 1.0667, about 719.5.
        const float wantX = (xs[i] + 0.5f - c.left) / c.scale;
        const float wantY = (c.height - (ys[i] + 0.5f)) / c.scale;
        EXPECT_EQ(recorder->events[i].phase, phases[i]);
        EXPECT_NEAR(recorder->events[i].at.x, wantX, 0.05) << i;
        EXPECT_NEAR(recorder->events[i].at.y, wantY, 0.05) << i;
    }
    // Five keys give four letters: Escape and Backspace are Back, Menu and F1 are Menu, and A
    // leaves no mark. handle() still returns true for A; of the events sent here only SDL_QUIT
    // makes it return false.
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_MENU, SDLK_F1, SDLK_a})
        EXPECT_TRUE(input.handle(keyDown(key)));
    EXPECT_EQ(recorder->keys, "BBMM");
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(input.handle(quit));
}

// The sizes cover both policies and their border: 1280 / 720 is above 1.5, 1024 / 768 is below it,
// and 960 / 640 is exactly 1.5, which still counts as fixed width. The lambda names each case by
// its size, such as 720x1280.
INSTANTIATE_TEST_SUITE_P(
    Frames, FitPolicies,
    ::testing::Values(FitCase{720, 1280, engine::FitPolicy::FixedWidth, 1280 / 1.125f, 1.125f, 0},
                      FitCase{768, 1024, engine::FitPolicy::ShowAll, 960, 1024 / 960.f, (768 - 640 * 1024 / 960.f) / 2},
                      FitCase{640, 960, engine::FitPolicy::FixedWidth, 960, 1, 0}),
    [](const auto& test) { return std::to_string(test.param.width) + "x" + std::to_string(test.param.height); });

} // namespace
