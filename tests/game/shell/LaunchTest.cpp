// The launch: its settings, the splash's set-up and timing, the first-launch gift and the
// launch counter, the ad network by language and by the draw, the volumes.
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "BuildSettings.h"
#include "Common/CommonFunction.h"
#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "ShellFixture.h"
#include "WPSplash.h"
#include "engine/AudioDevice.h"
#include "engine/FileUtils.h"
#include "engine/Plist.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace shell_test {
namespace {

using recording::BridgeCall;

// The splash is looked up as the first child of the running scene. Null covers three states: no
// scene is running, the scene is empty, or its first child is of another type; the last is how a
// test sees that another screen has taken the splash's place.
WPSplash* runningSplash() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<WPSplash*>(scene->getChildren().front());
}

// Keeps the recorded order, so a test can take entry 0 as the banner call and entry 1 as the
// interstitial call, whatever other bridge calls the launch made between them.
std::vector<BridgeCall> adCalls() {
    std::vector<BridgeCall> ads;
    for (const BridgeCall& call : recording::bridgeCalls())
        if (call.name.find("Admob") != std::string::npos || call.name.find("Mogo") != std::string::npos)
            ads.push_back(call);
    return ads;
}

TEST_F(ShellFixture, LaunchAppliesTheSettingsInOrderAndRunsTheSplash) {
    struct Case {
        float width, height;
        engine::FitPolicy policy;
    };
    // The policy turns on width / height against 2 / 3. 720 / 1280 = 0.5625 is narrower and fits
    // by width, 768 / 1024 = 0.75 is wider and shows all, and 1000 / 1499 lies just above two
    // thirds, so one missing pixel of height is enough to change the policy.
    const Case cases[] = {
        {720, 1280, engine::FitPolicy::FixedWidth},
        {768, 1024, engine::FitPolicy::ShowAll},
        {640, 960, engine::FitPolicy::FixedWidth}, // exactly 2 : 3 counts as fixed width
        {1080, 1620, engine::FitPolicy::FixedWidth},
        {1000, 1499, engine::FitPolicy::ShowAll},
    };
    for (const Case& c : cases) {
        boot(c.width, c.height);
        // A profile on disk with coins the defaults do not have: the launch loads it.
        {
            // A second bank writes the files and leaves the shared one as it was. In the first
            // case the shared bank still has the 1000 coins of SetUp, so 4321 can reach it only
            // through the load.
            auto stored = engine::adopt(new VariableBank());
            stored->setCoins(4321);
            ASSERT_TRUE(stored->saveInfoToFile());
        }
        srand48(12345); // whatever came before, the launch starts the sequence from 0
        launch(9);
        engine::Director* director = engine::Director::getInstance();
        EXPECT_EQ(director->getFitPolicy(), c.policy) << c.width << "x" << c.height;
        EXPECT_EQ(director->getDesignResolutionSize().width, 640);
        EXPECT_EQ(director->getDesignResolutionSize().height, 960);
        EXPECT_EQ(director->getContentScaleFactor(), 1.0f);
        EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
        EXPECT_FALSE(director->isDisplayStats());
        ASSERT_NE(director->getOpenGLView(), nullptr);
        EXPECT_EQ(VariableCell::sharedBank()->getCurrentLanguage(), 9);
        EXPECT_EQ(VariableBank::sharedBank()->getCoins(), 4321);

        // This draw has to come before the first step, since a frame could take numbers from the
        // same sequence. Reseeding with 0 and drawing again gives an equal number only if the
        // launch seeded 0 and nothing has drawn since.
        const long first = lrand48();
        srand48(0);
        EXPECT_EQ(first, lrand48()) << "the generator was not seeded with 0";

        engine_->step();
        WPSplash* splash = runningSplash();
        ASSERT_NE(splash, nullptr);
        EXPECT_EQ(splash->getColor().r, 0);
        EXPECT_EQ(splash->getOpacity(), 100);
    }
}

TEST_F(ShellFixture, SplashSetsUpSearchPathsSheetsAndTheLanguagesPicture) {
    // Both entries are there to be rearranged: "screen" is also one of the splash's own paths and
    // must appear once, while "mine" must survive behind them. The same list is expected after the
    // second and third launch, so repeated launches must not make it grow.
    engine::FileUtils::getInstance().setSearchPaths({"mine", "screen"});
    struct Case {
        int language;
        const char* picture;
    };
    for (const Case& c : {Case{1, "iphone5-cn.png"}, Case{0, "iphone5-en.png"}, Case{9, "iphone5-jp.png"}}) {
        launch(c.language);
        engine_->step();
        EXPECT_EQ(engine::FileUtils::getInstance().getSearchPaths(),
                  (std::vector<std::string>{"animation", "stage", "particle", "fonts", "sound", "packer", "screen",
                                            "mine"}));
        for (const char* sheet : {"bubbles.plist", "game.plist"}) {
            engine::Dictionary* description = engine::dictionaryWithContentsOfFile(
                engine::FileUtils::getInstance().fullPathForFilename(sheet));
            ASSERT_NE(description, nullptr) << sheet;
            // The names come from the sheet's own description, so the check follows the sheet when
            // frames are added. An empty frames dictionary has to fail here, or the loop below
            // would pass without checking anything.
            auto* frames = dynamic_cast<engine::Dictionary*>(description->objectForKey("frames"));
            ASSERT_TRUE(frames && frames->count() > 0) << sheet;
            for (const std::string& name : frames->allKeys())
                EXPECT_NE(engine::SpriteFrameCache::getInstance().spriteFrameByName(name), nullptr) << name;
        }
        WPSplash* splash = runningSplash();
        ASSERT_NE(splash, nullptr);
        ASSERT_EQ(splash->getChildren().size(), 1u);
        auto* picture = dynamic_cast<engine::Sprite*>(splash->getChildren().front());
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(picture->getTexture(), nullptr) << c.picture;
        // The cache key of a texture is compared with the full path of the picture, which shows
        // the file behind the sprite and not only that some texture was loaded.
        EXPECT_EQ(engine::TextureCache::getInstance().keyOfTexture(picture->getTexture()),
                  engine::FileUtils::getInstance().fullPathForFilename(c.picture));
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        EXPECT_EQ(picture->getPosition(), engine::Point(visible.width / 2, visible.height / 2));
        EXPECT_EQ(picture->getAnchorPoint(), engine::Point(0.5f, 0.5f));
    }
}

// The profile starts with 1000 coins and the first-time flag set, so the gift makes 1500. The two
// advances stop at about 0.05 s and 0.15 s, one on each side of the splash's 0.1 s step. The
// second launch must leave the coins at 1500 and only raise the counter to 2.
TEST_F(ShellFixture, FirstLaunchGivesFiveHundredCoinsOnceAndEveryLaunchIsCounted) {
    launch();
    advance(0.05f);
    EXPECT_EQ(VariableBank::sharedBank()->getLaunchTimes(), 0) << "counted before 0.1 s";
    advance(0.1f);
    EXPECT_EQ(VariableBank::sharedBank()->getCoins(), 1500);
    EXPECT_FALSE(VariableBank::sharedBank()->getIsFirstTimeGame());
    expectSavedLaunchTimes(1);

    VariableBank::sharedBank()->setCoins(7); // the next launch reads the files again
    launch();
    advance(0.2f);
    EXPECT_EQ(VariableBank::sharedBank()->getCoins(), 1500);
    EXPECT_EQ(VariableBank::sharedBank()->getLaunchTimes(), 2);
    expectSavedLaunchTimes(2);
}

// The launch count stops at its largest value: a profile that holds it launches as any other.
TEST_F(ShellFixture, LaunchCountStopsAtItsLargestValue) {
    // The value is saved first because the launch takes its profile from the files. Adding one to
    // INT_MAX would overflow a signed int, which is undefined behaviour, so the count must stay
    // put both in memory and in the saved profile.
    VariableBank::sharedBank()->setLaunchTimes(INT_MAX);
    ASSERT_TRUE(VariableBank::sharedBank()->saveInfoToFile());
    launch();
    advance(0.2f);
    EXPECT_EQ(VariableBank::sharedBank()->getLaunchTimes(), INT_MAX);
    expectSavedLaunchTimes(INT_MAX);
}

TEST_F(ShellFixture, AdNetworkFollowsTheLanguage) {
    launch(1);
    advance(0.2f);
    EXPECT_EQ(adCalls(), (std::vector<BridgeCall>{{"initMogoBanner", {settings::kMogoBannerId}},
                                                 {"initMogoInterstitialAndroid", {settings::kMogoInterstitialId}}}));
    // The recorded calls are cleared before each launch, so the count of two belongs to this
    // language alone. Only names are compared here, because the Admob ids depend on the random
    // draw.
    for (int language : {0, 9}) {
        recording::clearBridgeCalls();
        launch(language);
        advance(0.2f);
        const std::vector<BridgeCall> ads = adCalls();
        ASSERT_EQ(ads.size(), 2u);
        EXPECT_EQ(ads[0].name, "initAdmobBanner");
        EXPECT_EQ(ads[1].name, "initAdmobInterstitialAndroid");
    }
}

TEST_F(ShellFixture, SecondAdmobAccountTakesTwentyOneDrawsInAHundred) {
    // Each draw r of random(0, 100) in turn: the launch seeds 0, so the splash's draw is the
    // first of that sequence; reseeding before the 0.1 s mark picks any draw.
    int seen[100] = {};
    int second = 0, covered = 0;
    // Seeds are tried until each value from 0 to 99 has come up. The limit of 20000 ends the
    // search if some value never does, and the check of covered after the loop then fails.
    for (long seed = 0; covered < 100 && seed < 20000; ++seed) {
        srand48(seed);
        const int r = CommonFunction::random(0, 100);
        // The old count is tested and then raised, so the first seed that gives r goes on to a
        // launch and later seeds with the same r are skipped.
        if (seen[r]++) continue;
        ++covered;
        recording::clearBridgeCalls();
        launch(0);
        // This must follow launch(), which seeds 0 itself; a seed set only before it would be lost
        // and each pass would test the same draw.
        srand48(seed);
        advance(0.2f);
        const std::vector<BridgeCall> ads = adCalls();
        ASSERT_EQ(ads.size(), 2u);
        // The banner id tells which account was chosen, and the interstitial must then belong to
        // the same account: one draw decides both.
        const bool secondPair = ads[0].args == std::vector<std::string>{settings::kAdmobBannerId2};
        EXPECT_EQ(ads[1].args, (std::vector<std::string>{secondPair ? settings::kAdmobInterstitialId2
                                                                   : settings::kAdmobInterstitialId}));
        // The bound is inclusive: draws 0 to 20 are 21 values, hence the 21 expected at the end.
        EXPECT_EQ(secondPair, r <= 20) << "draw " << r;
        if (secondPair) ++second;
    }
    EXPECT_EQ(covered, 100);
    EXPECT_EQ(second, 21);
}

TEST_F(ShellFixture, VolumesFollowTheCurve) {
    struct Case {
        float effects, music;
        float effectsVolume, musicVolume;
    };
    // For a slider v above zero the expected volume is v / 100 divided by 1.2 to the power of 100
    // / v - 1, with a whole-number quotient. So 33 gives 100 / 33 = 3 and 0.33 / 1.2^2, 10 gives
    // the power 9, and 100 gives the power 0 and full volume. Zero has no such quotient and is
    // simply silent.
    const Case cases[] = {
        {50, 0, 0.5f / 1.2f, 0.0f},
        {100, 100, 1.0f, 1.0f},
        {0, 50.9f, 0.0f, 0.5f / 1.2f}, // truncated to 50 first
        {10, 33, 0.1f / std::pow(1.2f, 9.0f), 0.33f / std::pow(1.2f, 2.0f)},
    };
    for (const Case& c : cases) {
        VariableBank::sharedBank()->setEffectVolume(c.effects);
        VariableBank::sharedBank()->setMusicVolume(c.music);
        {
            // The launch reloads the profile, so the sliders must be in the files; values set on
            // the shared bank alone would be replaced.
            auto stored = engine::adopt(new VariableBank());
            stored->setEffectVolume(c.effects);
            stored->setMusicVolume(c.music);
            ASSERT_TRUE(stored->saveInfoToFile());
        }
        launch();
        advance(0.2f);
        EXPECT_FLOAT_EQ(engine_->audio().getEffectsVolume(), c.effectsVolume) << c.effects;
        EXPECT_FLOAT_EQ(engine_->audio().getBackgroundMusicVolume(), c.musicVolume) << c.music;
    }
}

// The advances stop at about 3.0 s and 3.2 s, on both sides of the 3.1 s mark. The music is
// checked before the extra step and the scene after it, because the new scene may need one more
// frame to take over.
TEST_F(ShellFixture, SplashEndsAfterThreePointOneSecondsWithTheMusic) {
    launch();
    advance(3.0f);
    EXPECT_EQ(engine_->audio().currentMusic(), "");
    EXPECT_NE(runningSplash(), nullptr);
    advance(0.2f);
    EXPECT_EQ(engine_->audio().currentMusic(), "bggame.mp3");
    EXPECT_TRUE(engine_->audio().isBackgroundMusicPlaying());
    engine_->step();
    EXPECT_EQ(runningSplash(), nullptr);
    EXPECT_NE(engine_->findByTag(11), nullptr) << "the main menu replaced the splash";
}

} // namespace
} // namespace shell_test
