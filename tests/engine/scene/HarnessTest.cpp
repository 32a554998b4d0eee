/*
 * Checks that nothing leaks from one engine to the next. One test boots two engines in a row and
 * looks in the second for the settings and clock of the first; the other changes many process-wide
 * values and expects a single resetState() to restore them.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "HeadlessEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/DrawPrimitives.h"
#include "engine/EngineState.h"
#include "engine/FileUtils.h"
#include "engine/ParticleEmitter.h"
#include "engine/Scene.h"
#include "engine/ShaderCache.h"
#include "engine/UserDefault.h"
#include "engine/ui/Label.h"
#include "engine_testing/TestHooks.h"

using namespace engine;

// Every test boots its own engine; what one test stored or which clock it installed must not
// reach the next one.
TEST(HeadlessEngine, EachBootStartsWithAnEmptyStoreAndTheSystemClock) {
    constexpr std::time_t kFixed = 86400;
    {
        // The inner scope destroys the first engine before the second one boots.
        bubble_test::HeadlessEngine first;
        UserDefault::getInstance().setBoolForKey("IsRatingEntered", true);
        UserDefault::getInstance().setIntegerForKey("launches", 3);
        Clock::setSource([] { return kFixed; });
        ASSERT_EQ(Clock::now(), kFixed);
    }
    bubble_test::HeadlessEngine second;
    EXPECT_FALSE(UserDefault::getInstance().getBoolForKey("IsRatingEntered"));
    // The fallback of -1 differs from the stored 3, so a missing key cannot be mistaken for a
    // leftover one.
    EXPECT_EQ(UserDefault::getInstance().getIntegerForKey("launches", -1), -1);
    EXPECT_NE(Clock::now(), kFixed);
    // Flushing and reloading makes the last check read the store's file rather than values held in
    // memory.
    ASSERT_TRUE(UserDefault::getInstance().flush());
    UserDefault::getInstance().reload();
    EXPECT_FALSE(UserDefault::getInstance().getBoolForKey("IsRatingEntered"))
        << "the store of the first boot was written into the second one's directory";
}

// engine::resetState() puts back every process-wide value a test may have changed.
TEST(HeadlessEngine, ResetStatePutsProcessWideValuesBack) {
    // The first seed after a reset is the reference; the draw further down moves the sequence on,
    // so only another reset can produce it again.
    const uint64_t firstSeed = [] {
        resetState();
        return nextParticleSeed();
    }();
    bubble_test::HeadlessEngine engine;
    recordGLError(kGLInvalidOperation);
    setLineWidth(4);
    nextParticleSeed();
    ui::Label::setDefaultFontFile("fonts/other.fnt");
    hooks::fileWriteFaults().failRename = true;
    hooks::fileWriteFaults().crashAfterCommitSteps = 2;
    hooks::setChecksAbort(!hooks::checksAbortByDefault());
    Director::getInstance()->runWithScene(Scene::create());

    resetState();
    EXPECT_EQ(getGLError(), kGLNoError);
    EXPECT_EQ(nextParticleSeed(), firstSeed);
    EXPECT_EQ(ui::Label::getDefaultFontFile(), "");
    EXPECT_FALSE(hooks::fileWriteFaults().failRename);
    EXPECT_EQ(hooks::fileWriteFaults().crashAfterCommitSteps, -1);
    // The setter returns the previous setting, which is how the restored value is read here.
    EXPECT_EQ(hooks::setChecksAbort(false), hooks::checksAbortByDefault());
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_NE(FileUtils::getInstance().getWritablePath(), engine.writableDir());
}
