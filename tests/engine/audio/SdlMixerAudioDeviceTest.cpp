// The SDL2_mixer device under SDL's dummy audio driver, with sounds made for the test: a WAV
// written by Python and an MP3 encoded from it by LAME. The mixer's own state is the witness.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SdlMixerAudioDevice.h"

namespace fs = std::filesystem;
using engine::SdlMixerAudioDevice;

namespace {

// One folder per test process: CTest runs the cases of this program in parallel processes.
fs::path soundDir() {
    // The path is built afresh on each call, but the process id stays the same, so suite set-up,
    // SetUp() and the final removal all reach one folder.
    return fs::path(BUBBLE_BINARY_DIR) / "tests" / ("audio-sounds-" + std::to_string(::getpid()));
}

int run(const std::string& command) { return std::system(command.c_str()); }

// The sound files are made once for the suite, while each test gets its own device and its own
// log. The tests compare what the device reports with what SDL_mixer's global functions say about
// channels and music.
class AudioDeviceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        fs::create_directories(soundDir());
        const std::string wav = (soundDir() / "tone.wav").string();
        // Half a second of a 440 Hz tone, 44.1 kHz mono 16-bit.
        const std::string script =
            "import math, struct, sys, wave\n"
            "w = wave.open(sys.argv[1], 'wb')\n"
            "w.setnchannels(1); w.setsampwidth(2); w.setframerate(44100)\n"
            "w.writeframes(b''.join(struct.pack('<h', int(12000 * math.sin(2 * math.pi * 440 * i / 44100)))"
            " for i in range(22050)))\n"
            "w.close()\n";
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the script before Python opens it.
        std::ofstream((soundDir() / "tone.py").string()) << script;
        // Exit status 0 is required, so python3 and lame must both be on the path. A failed ASSERT
        // returns from this function at once, so lame never runs on a missing WAV. The single
        // quotes keep a path with spaces as one argument.
        ASSERT_EQ(run("python3 '" + (soundDir() / "tone.py").string() + "' '" + wav + "'"), 0);
        ASSERT_EQ(run("lame --quiet -b 128 '" + wav + "' '" + (soundDir() / "tone.mp3").string() + "'"), 0);
        // This file exists but cannot be decoded, which is a different failure from a name that is
        // not found at all.
        std::ofstream((soundDir() / "broken.mp3").string()) << "this is not a sound at all";
    }

    static void TearDownTestSuite() { fs::remove_all(soundDir()); }

    void SetUp() override {
        engine::FileUtils::getInstance().setResourceRoots({soundDir().string()});
        // Installed before the device is created, so lines logged while opening it are collected
        // too. The lambda holds a pointer to this fixture, so the sink must be removed before the
        // fixture goes away.
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        device = SdlMixerAudioDevice::create();
        ASSERT_NE(device, nullptr) << "the dummy audio driver must open";
    }

    void TearDown() override {
        // The device goes first, while the sink and logLines are still there to take anything it
        // logs on the way out.
        device.reset();
        engine::setLogSink(nullptr);
    }

    // Mixer channels that are playing now at the given mixer volume (0..128).
    static int playingChannelsAtVolume(int volume) {
        // Passing -1 turns both setters into queries: Mix_AllocateChannels(-1) returns the channel
        // count and Mix_Volume(channel, -1) the current volume, so counting changes nothing.
        int count = 0;
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
            if (Mix_Playing(channel) && Mix_Volume(channel, -1) == volume) ++count;
        return count;
    }

    std::unique_ptr<SdlMixerAudioDevice> device;
    std::vector<std::string> logLines;
};

// The expected length is 22050 frames / 44100 per second = 0.5 s. The tolerance of 0.08 s allows
// about 3500 extra samples.
TEST_F(AudioDeviceTest, EffectsDecodeAndPlayFromWavAndMp3) {
    for (const char* file : {"tone.wav", "tone.mp3"}) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(device->preloadEffect(file));
        // The MP3 keeps the tone's length up to the encoder's padding.
        EXPECT_NEAR(device->effectSeconds(file), 0.5, 0.08);
        const unsigned id = device->playEffect(file, false, 1.0f, 0.0f, 1.0f);
        ASSERT_NE(id, 0u);
        EXPECT_TRUE(device->isEffectPlaying(id));
        device->stopEffect(id);
        EXPECT_FALSE(device->isEffectPlaying(id));
    }
    EXPECT_TRUE(logLines.empty());
}

TEST_F(AudioDeviceTest, GainAndEffectsVolumeSetTheChannelVolume) {
    device->setEffectsVolume(0.5f);
    // The channel volume is 128 * effects volume * gain: 128 * 0.5 * 0.5 = 32 here, then 128 * 1.0
    // * 0.5 = 64 after the change. The sound loops so that it cannot run out between the checks.
    const unsigned looping = device->playEffect("tone.wav", true, 1.0f, 0.0f, 0.5f);
    ASSERT_NE(looping, 0u);
    EXPECT_EQ(playingChannelsAtVolume(32), 1);
    device->setEffectsVolume(1.0f); // applies to sounds already playing
    EXPECT_EQ(playingChannelsAtVolume(64), 1);
    EXPECT_FLOAT_EQ(device->getEffectsVolume(), 1.0f);
    device->setEffectsVolume(7.0f);
    EXPECT_FLOAT_EQ(device->getEffectsVolume(), 1.0f) << "volumes are clamped to 0..1";
}

TEST_F(AudioDeviceTest, EffectIdsAreDistinctAndStopOnlyTheirOwnSound) {
    // Both sounds come from the same file, so an id has to stand for one playback and not for the
    // file.
    const unsigned a = device->playEffect("tone.wav", true, 1, 0, 1);
    const unsigned b = device->playEffect("tone.wav", true, 1, 0, 1);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    device->stopEffect(a);
    EXPECT_FALSE(device->isEffectPlaying(a));
    EXPECT_TRUE(device->isEffectPlaying(b));
    device->stopAllEffects();
    EXPECT_FALSE(device->isEffectPlaying(b));
}

TEST_F(AudioDeviceTest, UnloadStopsTheEffectAndFreesIt) {
    // There is no preload here: playEffect() loads the file itself. After the unload its length
    // reads as 0, and Mix_Playing(-1), which counts the playing channels, confirms that nothing is
    // left running.
    const unsigned id = device->playEffect("tone.mp3", true, 1, 0, 1);
    ASSERT_NE(id, 0u);
    device->unloadEffect("tone.mp3");
    EXPECT_FALSE(device->isEffectPlaying(id));
    EXPECT_EQ(device->effectSeconds("tone.mp3"), 0.0);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioDeviceTest, MissingOrDamagedFilesPlayNothingAndLogOnce) {
    for (const char* file : {"nothing-here.mp3", "broken.mp3"}) {
        SCOPED_TRACE(file);
        // Both files go through the same device, so the log is emptied to count each file's lines
        // alone.
        logLines.clear();
        // The preload and the two plays fail on the same file but add one log line between them;
        // the music attempt adds the second. The effect is tried first, so its line is
        // logLines[0].
        EXPECT_FALSE(device->preloadEffect(file));
        EXPECT_EQ(device->playEffect(file, false, 1, 0, 1), 0u);
        EXPECT_EQ(device->playEffect(file, true, 1, 0, 1), 0u);
        device->playBackgroundMusic(file, true);
        EXPECT_FALSE(device->isBackgroundMusicPlaying());
        ASSERT_EQ(logLines.size(), 2u) << "one line for the effect, one for the music";
        EXPECT_NE(logLines[0].find(file), std::string::npos);
    }
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioDeviceTest, BackgroundMusicPlaysStopsAndReleases) {
    device->setBackgroundMusicVolume(0.25f);
    device->playBackgroundMusic("tone.mp3", true);
    EXPECT_TRUE(device->isBackgroundMusicPlaying());
    EXPECT_TRUE(Mix_PlayingMusic());
    // 128 * 0.25 = 32; the argument -1 only reads the volume.
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);
    device->setBackgroundMusicVolume(0.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);

    device->pauseBackgroundMusic();
    EXPECT_FALSE(device->isBackgroundMusicPlaying());
    device->resumeBackgroundMusic();
    EXPECT_TRUE(device->isBackgroundMusicPlaying());

    // The flag decides whether the music is also released: false halts it but leaves loadedMusic()
    // filled, true empties it as well.
    device->stopBackgroundMusic(false);
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_FALSE(device->loadedMusic().empty()) << "stopping without release keeps the music loaded";
    device->playBackgroundMusic("tone.wav", false);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_NE(device->loadedMusic().find("tone.wav"), std::string::npos) << "a new file replaces the old";
    device->stopBackgroundMusic(true);
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_TRUE(device->loadedMusic().empty());
}

} // namespace
