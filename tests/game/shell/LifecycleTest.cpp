// Leaving the game and coming back: the frame loop stops and restarts, the music is silenced and
// given its volume back, the profile is reloaded; leaving from a menu saves nothing.
#include <filesystem>
#include <set>
#include <string>

#include "Common/VariableBank.h"
#include "ShellFixture.h"
#include "engine/AudioDevice.h"

namespace shell_test {
namespace {

std::set<std::string> filesIn(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

TEST_F(ShellFixture, BackgroundFromTheSplashStopsTheLoopSilencesTheMusicAndSavesNothing) {
    launch();
    engine_->step();
    const std::set<std::string> before = filesIn(engine_->writableDir());
    const uint64_t frames = engine::Director::getInstance()->getTotalFrames();

    app_->enterBackground();
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    EXPECT_EQ(engine_->audio().getBackgroundMusicVolume(), 0.0f);
    advance(1.0f); // the stopped loop runs no frame: the splash's 0.1 s step does not happen
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), frames);
    EXPECT_EQ(VariableBank::sharedBank()->getLaunchTimes(), 0);
    EXPECT_EQ(filesIn(engine_->writableDir()), before) << "leaving from a menu saves nothing";
}

TEST_F(ShellFixture, ForegroundRestartsTheLoopReloadsTheProfileAndRestoresTheMusic) {
    struct Case {
        float slider;
        float volume;
    };
    for (const Case& c : {Case{0, 0.0f}, Case{100, 1.0f}, Case{50, 0.5f / 1.2f}}) {
        launch();
        engine_->step();
        app_->enterBackground();
        {
            // Changed behind the game's back while it was away (a second save of the profile).
            auto stored = engine::adopt(new VariableBank());
            stored->setCoins(999);
            stored->setMusicVolume(c.slider);
            ASSERT_TRUE(stored->saveInfoToFile());
        }
        app_->enterForeground();
        EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
        EXPECT_EQ(VariableBank::sharedBank()->getCoins(), 999);
        EXPECT_FLOAT_EQ(engine_->audio().getBackgroundMusicVolume(), c.volume) << c.slider;
        const uint64_t frames = engine::Director::getInstance()->getTotalFrames();
        engine_->step();
        EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), frames + 1);
    }
}

TEST_F(ShellFixture, RepeatedBackgroundCallsRunTheHandlerOnce) {
    launch();
    engine_->step();
    app_->enterBackground();
    engine_->audio().setBackgroundMusicVolume(0.7f);
    app_->enterBackground(); // a window minimised and then closed
    EXPECT_FLOAT_EQ(engine_->audio().getBackgroundMusicVolume(), 0.7f);
    app_->enterForeground();
    app_->enterForeground();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
}

} // namespace
} // namespace shell_test
