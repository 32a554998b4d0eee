/*
 * Runs the game's application inside a headless engine with a fixed clock and known profile
 * values. SetUp boots the engine and resets the profile in memory; launch() then replaces the
 * application, and a test steps frames from there. boot(), launch() and TearDown() first go
 * through endApplication(), so an application is released before the engine it ran in is
 * destroyed.
 */
#include "ShellFixture.h"

#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "engine/Clock.h"
#include "engine/HttpClient.h"
#include "engine/MediaCodecs.h"

namespace shell_test {

// tm counts years from 1900 and months from 0, so December 2026 becomes 126 and 11. The -1 lets
// mktime work out daylight saving for that date.
std::time_t localNoon(int year, int month, int day) {
    std::tm date{};
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    date.tm_hour = 12;
    date.tm_isdst = -1;
    return std::mktime(&date);
}

void ShellFixture::SetUp() {
    boot();
    recording::clearBridgeCalls();
    recording::setInstalledApps({});
    // The fields a launch reads and writes, as a fresh install has them.
    VariableBank* profile = VariableBank::sharedBank();
    profile->setIsFirstTimeGame(true);
    profile->setLaunchTimes(0);
    profile->setCoins(1000);
    profile->setEffectVolume(50);
    profile->setMusicVolume(10);
    profile->setDateSaved("");
    profile->setDateToday("");
    profile->setDateClaimed("");
    profile->setSpinTimes(0);
    profile->setIsPlayingGame(false);
}

void ShellFixture::TearDown() {
    endApplication();
    engine_.reset();
}

void ShellFixture::boot(float frameWidth, float frameHeight) {
    endApplication();
    // The old engine is destroyed before the new one is built; the assignment alone would have
    // both alive for a moment.
    engine_.reset();
    engine_ = std::make_unique<bubble_test::HeadlessEngine>(frameWidth, frameHeight);
    engine::registerMediaCodecs();
    engine::Clock::setSource([] { return localNoon(2026, 12, 23); });
}

GameApplication* ShellFixture::launch(int language, const std::string& serverUrl) {
    endApplication();
    engine::Application::setCurrentLanguage(language);
    app_ = new GameApplication(serverUrl);
    EXPECT_EQ(app_->run(), 0);
    return app_;
}

void ShellFixture::endApplication() {
    engine::HttpClient::destroyInstance();
    if (app_) {
        engine::Director::getInstance()->reset();
        app_->release();
        app_ = nullptr;
    }
}

void ShellFixture::expectSavedLaunchTimes(int launchTimes) {
    // A separate bank does the reading, so the shared profile is left untouched.
    auto stored = engine::adopt(new VariableBank());
    stored->resetInfoFromFile();
    EXPECT_EQ(stored->getLaunchTimes(), launchTimes);
}

void ShellFixture::deliverTransfers() {
    engine::HttpClient& client = engine::HttpClient::getInstance();
    // Gives up after 400 waits of at most 0.25 s, about 100 s, and the assertion below then
    // reports the stuck request.
    for (int frame = 0; frame < 400 && client.unfinishedCount() > 0; ++frame) {
        client.waitForFinishedTransfer(0.25);
        engine_->step();
    }
    ASSERT_EQ(client.unfinishedCount(), 0u);
}

} // namespace shell_test
