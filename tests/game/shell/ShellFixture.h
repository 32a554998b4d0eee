#pragma once
// One headless engine, the recording bridge and a fresh profile per test, and the game's
// application object launched into it the way a platform entry does.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>

#include "GameApplication.h"
#include "HeadlessEngine.h"
#include "RecordingBridge.h"

namespace shell_test {

// 2026-12-23 at noon, local time.
std::time_t localNoon(int year, int month, int day);

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Boots a headless engine with that frame (a second call starts afresh).
    void boot(float frameWidth = 640, float frameHeight = 960);
    // A new application launched with the language code; the previous one is released first.
    GameApplication* launch(int language = 0, const std::string& serverUrl = "http://127.0.0.1:9");
    // Ends the application and the engine's transfers (as the program's end does).
    void endApplication();
    // The profile as a fresh load from the files would give it.
    static void expectSavedLaunchTimes(int launchTimes);

    // Steps frames until `seconds` of game time have passed.
    void advance(float seconds) { engine_->advance(seconds); }
    // Steps until every request sent has had its completion (each step waits, bounded, for a
    // finished transfer).
    void deliverTransfers();

    bubble_test::HeadlessEngine& engine() { return *engine_; }

    std::unique_ptr<bubble_test::HeadlessEngine> engine_;
    GameApplication* app_ = nullptr;
};

} // namespace shell_test
