#pragma once
// The menus' test harness: a headless engine with the game's resource folders, the picture
// decoders and the texture-archive key, the recording bridge, a session in the language the
// process was started for (BUBBLE_TEST_LANGUAGE, default 0: the string table is read once per
// process), a profile reset to a first launch, the log captured, and taps on widgets by name
// through the director's real touch dispatcher.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameApplication.h"
#include "HeadlessEngine.h"
#include "engine/Scene.h"
#include "engine/ui/Widget.h"

namespace menutest {

// The engine language code this process runs in.
int processLanguage();

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the engine afresh on a window of that many pixels, with the game's 640 x 960 design
    // resolution and its fit policy for the window (the visible area may be taller or wider).
    void bootWindow(float frameWidth, float frameHeight);

    // Runs the scene (or replaces the running one) and steps one frame so it enters.
    void show(engine::Scene* scene);
    void step(int frames = 1) { engine_->step(1.f / 60, frames); }
    void advance(float seconds) { engine_->advance(seconds); }
    engine::Scene* running() const;

    // The first widget named `name` in any touch group of the running scene (the top-most
    // group first), or null.
    engine::ui::Widget* widget(const std::string& name) const;
    // Taps the widget at the centre of its world rectangle through the touch dispatcher;
    // fails the test when the widget is missing or another widget would take the touch.
    void tapWidget(const std::string& name);
    void tap(float x, float y) { engine_->tap({x, y}); }
    void pressBack() { engine_->pressBack(); }

    // Sound effects played since the last call (names without ".mp3").
    std::vector<std::string> takeSounds();
    // Bridge calls by name since the last clear.
    std::vector<std::string> bridgeCallNames() const;

    bubble_test::HeadlessEngine& headless() { return *engine_; }
    // The application object (made on first use), for its background and foreground handlers.
    GameApplication& application();

    std::vector<std::string> logLines;

private:
    std::unique_ptr<bubble_test::HeadlessEngine> engine_;
    engine::RefPtr<GameApplication> app_;
    std::size_t soundsSeen_ = 0;
};

} // namespace menutest
