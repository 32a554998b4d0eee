// Sounds: every effect decodes through SDL2_mixer (dummy audio driver) and is short; no two are
// the same; measured by sox, every effect plays at one loudness; the music decodes, lasts long
// enough and, decoded by the lame command, starts and ends in silence so its loop point does not
// click.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "AssetCatalog.h"
#include "AssetFiles.h"

namespace assettest {
namespace {

// One audio device is opened for the whole suite, and its real format is kept in statics that the
// length calculation needs.
class Sounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
        // The device may open with other settings than those requested, so the values in force are
        // read back.
        Mix_QuerySpec(&frequency_, &format_, &channels_);
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        SDL_Quit();
    }
    // Converts the decoded byte count to time. At 44100 Hz, 16-bit stereo, a frame is 4 bytes, so
    // 88200 bytes last 88200 / 4 / 44100 = 0.5 s.
    static double seconds(const Mix_Chunk* chunk) {
        const int bytesPerFrame = channels_ * static_cast<int>(SDL_AUDIO_BITSIZE(format_) / 8);
        return static_cast<double>(chunk->alen) / bytesPerFrame / frequency_;
    }
    static int frequency_, channels_;
    static Uint16 format_;
};
int Sounds::frequency_ = 0;
int Sounds::channels_ = 0;
Uint16 Sounds::format_ = 0;

TEST_F(Sounds, EveryEffectDecodesAndIsShort) {
    for (const std::string& name : gameCatalog().sounds) {
        const std::string path = findResource(generatedRoot(), name + ".mp3");
        ASSERT_FALSE(path.empty()) << name;
        // Mix_LoadWAV decodes the whole file into the device's format, which is why the chunk's
        // length can be measured with the device's values.
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        ASSERT_NE(chunk, nullptr) << name << ": " << Mix_GetError();
        EXPECT_GT(seconds(chunk), 0.02) << name;
        EXPECT_LT(seconds(chunk), 2.5) << name;
        Mix_FreeChunk(chunk);
    }
}

TEST_F(Sounds, NoTwoEffectsAreTheSame) {
    std::set<std::string> seen;
    for (const std::string& name : gameCatalog().sounds) {
        std::string bytes;
        ASSERT_TRUE(readBytes(findResource(generatedRoot(), name + ".mp3"), bytes));
        // The comparison is on the encoded file bytes; insert reports false when an equal string
        // is already in the set.
        EXPECT_TRUE(seen.insert(bytes).second) << name << " repeats another effect";
    }
}

// Decodes an MP3 file with the lame command into a WAV file; false when lame fails.
bool decodeWithLame(const std::string& mp3, const std::string& wav) {
    const std::string command = "lame --quiet --decode '" + mp3 + "' '" + wav + "'";
    return std::system(command.c_str()) == 0;
}

// The RMS level of a sound file in dB of full scale as sox measures it; NaN when sox fails.
double soxRmsDb(const std::string& file) {
    const std::string command = "sox '" + file + "' -n stat 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return std::nan("");
    double rms = std::nan("");
    char line[256];
    while (std::fgets(line, sizeof line, pipe)) std::sscanf(line, "RMS amplitude: %lf", &rms);
    if (pclose(pipe) != 0 || !(rms > 0)) return std::nan("");
    return 20 * std::log10(rms);
}

// Every effect is generated at one average loudness (-23 dB of full scale), the level at which the
// music, at its slider's first position, still carries under the effects at theirs. MP3 coding only
// takes energy away (the highest sparkles lose up to about 2 dB), never adds it.
TEST_F(Sounds, EveryEffectPlaysAtOneLoudness) {
    const std::string wav = std::string(BUBBLE_BINARY_DIR) + "/assets_test_effect.wav";
    for (const std::string& name : gameCatalog().sounds) {
        ASSERT_TRUE(decodeWithLame(findResource(generatedRoot(), name + ".mp3"), wav)) << name;
        const double rmsDb = soxRmsDb(wav);
        std::remove(wav.c_str());
        ASSERT_FALSE(std::isnan(rmsDb)) << name << ": sox could not measure it";
        EXPECT_GT(rmsDb, -26.0) << name;
        EXPECT_LT(rmsDb, -22.0) << name;
    }
}

// Mono or stereo 16-bit samples of a WAV file, channels interleaved.
bool readWav(const std::string& bytes, std::vector<int16_t>& samples, int& rate, int& channels) {
    // The caller must pass rate and channels as 0: they are set only when a "fmt " chunk is met,
    // and the final check relies on that.
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return false;
    std::size_t offset = 12;
    while (offset + 8 <= bytes.size()) {
        uint32_t size = 0;
        // A chunk is a 4-byte id, a 4-byte size and then its body. memcpy avoids a misaligned
        // read, and takes the file's little-endian numbers as the host's own.
        std::memcpy(&size, bytes.data() + offset + 4, 4);
        const std::string id = bytes.substr(offset, 4);
        // Within the chunk the channel count is at byte 10 and the rate at byte 12, so 16 bytes
        // have to be present.
        if (id == "fmt " && offset + 16 <= bytes.size()) {
            uint16_t count = 0;
            uint32_t sampleRate = 0;
            std::memcpy(&count, bytes.data() + offset + 10, 2);
            std::memcpy(&sampleRate, bytes.data() + offset + 12, 4);
            channels = count;
            rate = static_cast<int>(sampleRate);
        } else if (id == "data") {
            // A declared size beyond the end of the file is cut to the bytes present, and an odd
            // last byte is dropped by the halving.
            const std::size_t available = std::min<std::size_t>(size, bytes.size() - offset - 8);
            samples.resize(available / 2);
            std::memcpy(samples.data(), bytes.data() + offset + 8, samples.size() * 2);
            return rate > 0 && channels > 0;
        }
        // Chunk bodies are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        offset += 8 + size + (size & 1);
    }
    return false;
}

TEST_F(Sounds, TheMusicLoopsWithoutAClick) {
    const Catalog& catalog = gameCatalog();
    const std::string path = findResource(generatedRoot(), catalog.music + ".mp3");
    ASSERT_FALSE(path.empty());
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    Mix_FreeMusic(music);

    const std::string wav = std::string(BUBBLE_BINARY_DIR) + "/assets_test_music.wav";
    ASSERT_TRUE(decodeWithLame(path, wav)) << path;
    std::string bytes;
    std::vector<int16_t> samples;
    int rate = 0, channels = 0;
    ASSERT_TRUE(readBytes(wav, bytes));
    std::remove(wav.c_str());
    ASSERT_TRUE(readWav(bytes, samples, rate, channels));
    const double duration = static_cast<double>(samples.size()) / channels / rate;
    EXPECT_GE(duration, catalog.musicSeconds);
    // The first and the last millisecond stay under 1 % of full scale: the join is silent.
    const std::size_t edge = static_cast<std::size_t>(rate / 1000 * channels);
    int loudestStart = 0, loudestEnd = 0, loudest = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const int level = std::abs(static_cast<int>(samples[i]));
        loudest = std::max(loudest, level);
        if (i < edge) loudestStart = std::max(loudestStart, level);
        if (i >= samples.size() - edge) loudestEnd = std::max(loudestEnd, level);
    }
    EXPECT_GT(loudest, 8000) << "the music is almost silent";
    // Dense enough to carry at the music slider's first position (10, far under the effects'
    // 50): on average within 12 dB of full scale.
    double energy = 0;
    for (int16_t sample : samples) energy += static_cast<double>(sample) * sample;
    const double rmsDb = 20 * std::log10(std::sqrt(energy / static_cast<double>(samples.size())) / 32768.0);
    EXPECT_GT(rmsDb, -12.0);
    EXPECT_LT(loudestStart, 328);
    EXPECT_LT(loudestEnd, 328);
}

} // namespace
} // namespace assettest
