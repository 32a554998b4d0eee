// SDL's key events and a virtual game controller (SDL_JoystickAttachVirtual) drive a game in
// play through the window's input: held keys aim, key repeats do nothing more, Space fires,
// the stick aims, A fires, B is Back (the pause dialog), and unplugging lets go of the stick.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <string>

#include "Common/SceneTags.h"
#include "Common/VariableCell.h"
#include "DesktopHarness.h"
#include "Game/GamePlayLayer.h"
#include "Game/PlayerControls.h"
#include "GameLaunch.h"
#include "MenuScreens.h"
#include "WindowInput.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/ui/ScrollView.h"

namespace {

class DesktopControls : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(run_.ready()) << run_.error();
        ASSERT_NE(mkdtemp(folder_), nullptr);
        engine::FileUtils::getInstance().setWritablePath(folder_);
        desktop::Options options;
        options.level = 1;
        ASSERT_TRUE(run_.run(desktop::createGameScene(options, desktop::LaunchSettings{}), 1));
        ASSERT_TRUE(playUntil([] {
            GamePlayLayer* g = runningGame();
            return g && g->currentBubble && g->nextBubble && !g->isReloading &&
                   VariableCell::sharedBank()->getGameState() == GameStatePlaying;
        }));
        game_ = runningGame();
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Frames as the program steps them: pending SDL events through the input, the controls, the director.
    bool playUntil(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) input_.handle(event);
            input_.controls().step(1.f / 60);
            engine::Director::getInstance()->stepFrame(1.f / 60);
        }
    }
    void key(SDL_Keycode sym, bool down, bool repeat = false) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.sym = sym;
        event.key.repeat = repeat ? 1 : 0;
        input_.handle(event);
    }

    desktop_test::HeadlessRun run_{540, 960, "software"};
    char folder_[32] = "/tmp/desktop-controls-XXXXXX";
    desktop::WindowInput input_;
    GamePlayLayer* game_ = nullptr;
};

TEST_F(DesktopControls, KeysAimAndFire) {
    const float start = game_->aimAngle;
    key(SDLK_RIGHT, true);
    frame(30);
    key(SDLK_RIGHT, true, true); // the keyboard's own repeat: no extra turn, no restart of the ramp
    const float held = game_->aimAngle;
    EXPECT_GT(held, start + 0.1f);
    key(SDLK_RIGHT, false);
    frame(10);
    EXPECT_FLOAT_EQ(game_->aimAngle, held);
    key(SDLK_a, true); // A turns left, as Left does
    frame(10);
    key(SDLK_a, false);
    EXPECT_LT(game_->aimAngle, held);
    key(SDLK_SPACE, true);
    EXPECT_TRUE(game_->isShotFlying);
    key(SDLK_SPACE, false);
    ASSERT_NE(game_->shotBubble, nullptr);
    EXPECT_NEAR(game_->shotBubble->shotAngle, 3.14159265f - game_->aimAngle, 1e-5);
}

TEST_F(DesktopControls, AVirtualControllerAimsFiresAndGoesBack) {
    input_.openGamepads();
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(index));
    frame(2); // the controller is plugged in and opened

    const float start = game_->aimAngle;
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -32767);
    frame(20);
    EXPECT_LT(game_->aimAngle, start - 0.2f) << "the stick tilted left turns the aim left";
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 0);
    frame(2);
    const float rest = game_->aimAngle;
    frame(10);
    EXPECT_FLOAT_EQ(game_->aimAngle, rest);

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
    frame(20);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0);
    frame(1);
    EXPECT_GT(game_->aimAngle, rest + 0.1f) << "the d-pad aims";

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    frame(1);
    EXPECT_TRUE(game_->isShotFlying) << "A fires";
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 0);
    ASSERT_TRUE(playUntil([this] { return !game_->isShotFlying && game_->currentBubble && !game_->isReloading; }));

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, 1);
    frame(20);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, 0);
    frame(1);
    EXPECT_NE(engine::Director::getInstance()->getRunningScene()->getChildByTag(SceneTags::kTagPauseLayer), nullptr)
        << "B is Back: the game pauses";

    key(SDLK_ESCAPE, true); // Back again: the pause dialog closes, the game goes on
    key(SDLK_ESCAPE, false);
    ASSERT_TRUE(playUntil([] {
        return !engine::Director::getInstance()->getRunningScene()->getChildByTag(SceneTags::kTagPauseLayer);
    }));
    frame(30);

    // Unplugged with the stick tilted: nothing keeps turning.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    frame(5);
    const float tilted = game_->aimAngle;
    EXPECT_GT(tilted, rest);
    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(index);
    frame(2);
    const float unplugged = game_->aimAngle;
    frame(10);
    EXPECT_FLOAT_EQ(game_->aimAngle, unplugged);
}

// The wheel over the level list scrolls it: toward the player (down) shows later levels, never
// past the list's ends; over no list it does nothing.
TEST(DesktopWheel, ScrollsTheListUnderThePointer) {
    desktop_test::HeadlessRun run(540, 960, "software");
    ASSERT_TRUE(run.ready()) << run.error();
    char folder[] = "/tmp/desktop-wheel-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    engine::FileUtils::getInstance().setWritablePath(folder);
    ASSERT_TRUE(run.run(desktop::createMenuScreen("levels", desktop::LaunchSettings{}), 30));
    engine::Director* director = engine::Director::getInstance();
    const engine::Point middle(320, 500);
    engine::ui::ScrollView* list = engine::ui::scrollViewAt(director->getRunningScene(), middle);
    ASSERT_NE(list, nullptr);
    auto innerY = [list] { return list->getInnerContainer()->getPositionY(); };
    const float top = innerY();
    desktop::WindowInput input;
    auto wheel = [&input](float steps, engine::Point frame) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.preciseY = steps;
        event.wheel.y = int(steps);
        event.wheel.mouseX = int(frame.x);
        event.wheel.mouseY = int(frame.y);
        input.handle(event);
    };
    const engine::Point at = director->designToFrameTransform().apply(middle);
    wheel(3, director->designToFrameTransform().apply(engine::Point(320, 940))); // over the top bar
    EXPECT_FLOAT_EQ(innerY(), top);
    wheel(-2, at);
    const float down = innerY();
    EXPECT_GT(down, top) << "toward the player: the content moves up, later levels come";
    wheel(1, at);
    EXPECT_LT(innerY(), down);
    wheel(500, at);
    EXPECT_FLOAT_EQ(innerY(), list->getMinInnerY()) << "the top end";
    std::filesystem::remove_all(folder);
}

} // namespace
