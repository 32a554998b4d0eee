// The bridge's operations reach the engine's audio and the platform's functions as stated.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "BriagePlatform.h"
#include "Common/CommonFunction.h"
#include "RecordingBridge.h"
#include "engine/RecordingAudioDevice.h"

namespace {

using recording::BridgeCall;
using Calls = std::vector<BridgeCall>;

// Drives the bridge's static operations and compares what two recorders saw: a fake audio device
// installed in the engine, and a process-wide list of platform calls. SetUp takes the raw device
// pointer before handing ownership to the engine, then empties the call list so that a test can
// compare the whole list. TearDown uninstalls the device, so audio_ is for use inside the test
// body alone.
class BriagePlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto device = std::make_unique<engine::RecordingAudioDevice>();
        audio_ = device.get();
        engine::Audio::install(std::move(device));
        recording::clearBridgeCalls();
    }
    void TearDown() override { engine::Audio::install(nullptr); }
    engine::RecordingAudioDevice* audio_ = nullptr;
};

// The second argument says the name is already a file name, so no ".mp3" is appended; the third
// asks for looping. Pitch 1, pan 0 and gain 1 are what the bridge passes when the caller gives no
// such values.
TEST_F(BriagePlatformTest, SoundEffectsAreMp3FilesUnlessGivenAFileName) {
    BriagePlatform::playSoundEffect("button_click", false, false);
    BriagePlatform::playSoundEffect("button_click", true, false);
    BriagePlatform::playSoundEffect("tonado", false, true);
    ASSERT_EQ(audio_->calls().size(), 3u);
    const engine::AudioCall& first = audio_->calls()[0];
    EXPECT_EQ(first.name, "playEffect");
    EXPECT_EQ(first.file, "button_click.mp3");
    EXPECT_FALSE(first.loop);
    EXPECT_EQ(first.pitch, 1.0f);
    EXPECT_EQ(first.pan, 0.0f);
    EXPECT_EQ(first.gain, 1.0f);
    EXPECT_EQ(audio_->calls()[1].file, "button_click");
    EXPECT_EQ(audio_->calls()[2].file, "tonado.mp3");
    EXPECT_TRUE(audio_->calls()[2].loop);
}

// The name given to the stop call is ignored: "bggame" stops although another name is passed.
TEST_F(BriagePlatformTest, StoppingMusicStopsWhateverPlaysAndReleasesIt) {
    BriagePlatform::playBackgroundMusic("bggame", true);
    EXPECT_EQ(audio_->currentMusic(), "bggame.mp3");
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    BriagePlatform::stopBackgroundMusic("some-other-name");
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    ASSERT_FALSE(audio_->calls().empty());
    EXPECT_EQ(audio_->calls().back().name, "stopBackgroundMusic");
    EXPECT_TRUE(audio_->calls().back().release);
}

// The whole list is compared, so an extra, missing or reordered call fails. The 7 given to
// initMogo does not reach the platform, and contactUs receives its pattern with the %s places
// unfilled.
TEST_F(BriagePlatformTest, EachOperationCallsItsPlatformFunction) {
    BriagePlatform::initAdmob("banner");
    BriagePlatform::initAdmobInterstitial("inter");
    BriagePlatform::initMogo("mogo", 7);
    BriagePlatform::initMogoInterstitial("mogo-inter");
    BriagePlatform::rateUs();
    BriagePlatform::openURL("https://example.com");
    BriagePlatform::sendContactMail();
    BriagePlatform::sendScreenGoogleAnalytics("MainMenuView");
    EXPECT_EQ(recording::bridgeCalls(),
              (Calls{{"initAdmobBanner", {"banner"}},
                     {"initAdmobInterstitialAndroid", {"inter"}},
                     {"initMogoBanner", {"mogo"}},
                     {"initMogoInterstitialAndroid", {"mogo-inter"}},
                     {"rateUsAndroid", {}},
                     {"openUrlAndroid", {"https://example.com"}},
                     {"contactUs", {"bubble%s-%s-%s"}},
                     {"sendView", {"MainMenuView"}}}));
}

TEST_F(BriagePlatformTest, InstalledAppQueryPassesThePlatformAnswer) {
    recording::setInstalledApps({"com.vantor.other"});
    EXPECT_TRUE(BriagePlatform::isAppInstalled("com.vantor.other"));
    EXPECT_FALSE(BriagePlatform::isAppInstalled("com.vantor.missing"));
    // SetUp does not reset the installed list, so the test empties it itself for those that
    // follow.
    recording::setInstalledApps({});
}

int countShown(const char* function) {
    int shown = 0;
    for (const BridgeCall& call : recording::bridgeCalls()) shown += call.name == function;
    return shown;
}

// An ad shows when a draw from [0, 100) is below the percentage: 100 always shows because the
// largest draw is 99, and 0 never does.
TEST_F(BriagePlatformTest, InterstitialsShowWithTheirPercentChanceOneDrawEach) {
    const int rounds = 1000;
    struct Case {
        int percent;
        void (*operation)(int);
        const char* shows;
    };
    const Case cases[] = {{100, BriagePlatform::addInterintitialAd, "showInterstitialAdJNI"},
                          {0, BriagePlatform::addInterintitialAd, "showInterstitialAdJNI"},
                          {50, BriagePlatform::addInterintitialAd, "showInterstitialAdJNI"},
                          {1, BriagePlatform::addMogoInterintitialAd, "showMogoInterstitialAdJNI"},
                          {30, BriagePlatform::addMogoInterintitialAd, "showMogoInterstitialAdJNI"}};
    for (const Case& c : cases) {
        // Several cases count the same function name, so shows left from the previous case would
        // be added in.
        recording::clearBridgeCalls();
        srand48(12345);
        int expected = 0;
        for (int i = 0; i < rounds; ++i) expected += CommonFunction::random(0, 100) < c.percent;
        // Replaying the seed gives the operation the same draws that produced the expected count,
        // which allows an exact comparison.
        srand48(12345);
        for (int i = 0; i < rounds; ++i) c.operation(c.percent);
        EXPECT_EQ(countShown(c.shows), expected) << c.percent;
        // Guards the prediction itself: for 50 percent, 1000 rounds must give between 440 and 560
        // shows.
        EXPECT_NEAR(expected, rounds * c.percent / 100.0, rounds * 0.06) << c.percent;
        // Exactly one draw per request: the generator is where `rounds` draws leave it.
        long next = lrand48();
        srand48(12345);
        for (int i = 0; i < rounds; ++i) lrand48();
        EXPECT_EQ(next, lrand48()) << c.percent;
    }
}

} // namespace
