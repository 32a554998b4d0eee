/*
 * Exercises the headless render device, the rounding of rectangles to pixels and the recording
 * audio device, with no window or sound output. The render tests feed small meshes and lines to a
 * device and compare its counters and read-back frame with totals worked out by hand. The audio
 * tests drive a device through the AudioDevice interface and then look at its state or its list of
 * calls. Audio::device() is shared by the whole process, so the test that installs another device
 * has to put the earlier one back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "HeadlessEngine.h"
#include "engine/AudioDevice.h"

using namespace engine;

TEST(HeadlessRenderDevice, CountsWhatIsDrawnRefusesBrokenMeshesAndReadsABlankFrame) {
    HeadlessRenderDevice device;
    Image picture;
    picture.width = 2;
    picture.height = 3;
    // 2 x 3 pixels of 4 bytes each make 24 bytes, the exact size the device accepts for this
    // picture.
    picture.rgba.assign(24, 1);
    const TextureHandle texture = device.createTexture(picture);
    ASSERT_NE(texture, 0u);
    EXPECT_EQ(device.textureImage(texture)->height, 3);
    Image broken = picture;
    // 23 bytes no longer match 2 x 3 x 4, so creation is refused and returns 0, the handle that
    // stands for no texture.
    broken.rgba.pop_back();
    EXPECT_EQ(device.createTexture(broken), 0u);

    Image frame;
    EXPECT_FALSE(device.readPixels(frame)); // nothing finished yet
    // The size given here is also the size of the frame read back below.
    device.setViewTransform(AffineTransform::identity(), Size(8, 4));
    device.beginFrame(Color4B(9, 8, 7, 255));
    const Vertex v[4] = {{Point(0, 0), 0, 0, {}}, {Point(1, 0), 1, 0, {}}, {Point(1, 1), 1, 1, {}}, {Point(0, 1), 0, 1, {}}};
    const uint16_t quad[6] = {0, 1, 2, 0, 2, 3};
    // Index 4 is one past the last of the four vertices, so the mesh using it is refused and adds
    // nothing to any count.
    const uint16_t outOfRange[3] = {0, 1, 4};
    // Six indices give 2 triangles and the next call, without indices, takes its 3 vertices in
    // order for 1 more: 3 in all. With the two line calls below, that makes 4 draw calls.
    device.drawTriangles(texture, v, 4, quad, 6, BlendMode::Normal);
    device.drawTriangles(0, v, 3, nullptr, 0, BlendMode::Additive);
    device.drawTriangles(texture, v, 4, outOfRange, 3, BlendMode::Normal);
    const Point line[4] = {Point(0, 0), Point(1, 1), Point(2, 0), Point(3, 1)};
    // With true the four points form a connected strip of 3 segments; with false, in the next
    // call, they are read as separate pairs, giving 2.
    device.drawLines(line, 4, true, Color4F(), 1);
    device.drawLines(line, 4, false, Color4F(), 1);
    EXPECT_EQ(device.frameStats().drawCalls, 0u); // the stats are of finished frames
    device.endFrame();
    EXPECT_EQ(device.frameStats().drawCalls, 4u);
    EXPECT_EQ(device.frameStats().triangles, 3u);
    EXPECT_EQ(device.frameStats().lines, 3u + 2u);
    EXPECT_EQ(device.drawnTextures(), (std::vector<TextureHandle>{texture, 0}));
    ASSERT_TRUE(device.readPixels(frame));
    EXPECT_EQ(frame.width, 8);
    EXPECT_EQ(frame.height, 4);
    EXPECT_EQ(frame.rgba[0], 9);
    // The frame holds 8 x 4 x 4 = 128 bytes, so this is byte 126, the blue of the last pixel: the
    // clear colour reached both ends of the buffer.
    EXPECT_EQ(frame.rgba[frame.rgba.size() - 2], 7);
    device.destroyTexture(texture);
    EXPECT_EQ(device.textureImage(texture), nullptr);
}

// The pixels a rectangle touches: floor of its low edges, ceiling of its high ones, the same
// as the library's rounding on each side of zero, on whole values and beyond the clamp.
TEST(PixelsCovering, RoundsOutwardLikeFloorAndCeilOnBothSidesOfZero) {
    const float edges[] = {0.f, -0.f, 0.25f, -0.25f, 1.f, -1.f, 2.5f, -2.5f, 7.999f, -7.999f, 123456.5f, -123456.5f,
                           0.9999999f, -0.9999999f, 1e-30f, -1e-30f};
    for (const float x : edges)
        for (const float w : {0.f, 0.5f, 1.f, 3.75f}) {
            // Using x for one axis and -x for the other tries each edge with both signs. For x =
            // 0.25 and w = 0.5 the columns run from 0 to 1, a width of 1, while the rows run from
            // floor(-0.25) = -1 to ceil(0.25) = 1, a height of 2.
            const PixelRect p = pixelsCovering(Rect(x, -x, w, w));
            const int x0 = int(std::floor(x)), x1 = int(std::ceil(x + w));
            const int y0 = int(std::floor(-x)), y1 = int(std::ceil(-x + w));
            EXPECT_EQ(p.x, x0) << x << " " << w;
            EXPECT_EQ(p.w, x1 - x0) << x << " " << w;
            EXPECT_EQ(p.y, y0) << x << " " << w;
            EXPECT_EQ(p.h, y1 - y0) << x << " " << w;
        }
    // The edges at -3e9 and 3e9 do not fit in an int; clamping them first gives -1000000 to
    // 1000000, hence the width of 2000000.
    const PixelRect far = pixelsCovering(Rect(-3e9f, -1e7f, 6e9f, 2e7f)); // clamped to +-1e6
    EXPECT_EQ(far.x, -1000000);
    EXPECT_EQ(far.w, 2000000);
    EXPECT_TRUE(pixelsCovering(Rect(std::nanf(""), 0, 1, 1)).empty());
}

TEST(RecordingAudioDevice, RecordsEveryCallInOrderThroughTheFacade) {
    bubble_test::HeadlessEngine engine;
    AudioDevice& audio = Audio::device();
    ASSERT_EQ(&audio, &engine.audio());
    const unsigned first = audio.playEffect("button_click.mp3", false, 1, 0, 1);
    // Every argument differs from the first call's, so a value recorded in the wrong field shows
    // up in the checks on this call below.
    const unsigned second = audio.playEffect("boss_smallskill.mp3", true, 1.5f, -0.5f, 0.25f);
    EXPECT_NE(first, second);
    audio.stopEffect(first);
    EXPECT_FALSE(audio.isEffectPlaying(first));
    EXPECT_TRUE(audio.isEffectPlaying(second));
    audio.setEffectsVolume(0.4f);
    audio.playBackgroundMusic("bggame.mp3", true);
    audio.setBackgroundMusicVolume(2); // out of range: clamped
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    audio.stopBackgroundMusic(true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.4f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1);

    // Queries such as isEffectPlaying and getEffectsVolume were made in between but leave no
    // entry; only calls that change something are listed.
    std::vector<std::string> names;
    for (const AudioCall& call : engine.audio().calls()) names.push_back(call.name);
    EXPECT_EQ(names, (std::vector<std::string>{"playEffect", "playEffect", "stopEffect", "setEffectsVolume",
                                               "playBackgroundMusic", "setBackgroundMusicVolume",
                                               "pauseBackgroundMusic", "resumeBackgroundMusic",
                                               "stopBackgroundMusic"}));
    const AudioCall& looped = engine.audio().calls()[1];
    EXPECT_TRUE(looped.loop);
    EXPECT_FLOAT_EQ(looped.pitch, 1.5f);
    EXPECT_FLOAT_EQ(looped.pan, -0.5f);
    EXPECT_FLOAT_EQ(looped.gain, 0.25f);
    EXPECT_EQ(engine.playedEffects(), (std::vector<std::string>{"button_click.mp3", "boss_smallskill.mp3"}));
    EXPECT_TRUE(engine.audio().calls().back().release);
    EXPECT_TRUE(engine.audio().currentMusic().empty());
}

TEST(Audio, InstallReturnsThePreviousDeviceAndNullRestoresARecordingOne) {
    auto mine = std::make_unique<RecordingAudioDevice>();
    // Ownership moves into Audio on the next line, so this pointer is kept to recognise the device
    // later.
    RecordingAudioDevice* raw = mine.get();
    std::unique_ptr<AudioDevice> before = Audio::install(std::move(mine));
    EXPECT_EQ(&Audio::device(), raw);
    std::unique_ptr<AudioDevice> back = Audio::install(nullptr);
    EXPECT_EQ(back.get(), raw);
    // back still owns the first device here, so its address cannot have been reused by the new
    // one.
    EXPECT_NE(&Audio::device(), raw);
    EXPECT_NE(dynamic_cast<RecordingAudioDevice*>(&Audio::device()), nullptr);
    Audio::install(std::move(before));
}

// Like the mixer: resume only continues music that a pause interrupted, never stopped music.
TEST(RecordingAudioDevice, ResumeRestartsOnlyPausedMusic) {
    struct Case {
        const char* name;
        // Plain function pointers suffice because the lambdas below capture nothing; they run in
        // the order listed.
        std::vector<void (*)(AudioDevice&)> calls;
        bool playing;
    };
    auto play = [](AudioDevice& a) { a.playBackgroundMusic("bggame.mp3", true); };
    auto pause = [](AudioDevice& a) { a.pauseBackgroundMusic(); };
    auto resume = [](AudioDevice& a) { a.resumeBackgroundMusic(); };
    auto stopKeep = [](AudioDevice& a) { a.stopBackgroundMusic(false); };
    auto stopRelease = [](AudioDevice& a) { a.stopBackgroundMusic(true); };
    // A stop has to cancel an earlier pause, and a pause after a stop must not make the music
    // resumable; only a pause of playing music does.
    const Case cases[] = {
        {"paused then resumed", {play, pause, resume}, true},
        {"stopped, kept loaded, then resumed", {play, stopKeep, resume}, false},
        {"stopped and released, then resumed", {play, stopRelease, resume}, false},
        {"paused, stopped, then resumed", {play, pause, stopKeep, resume}, false},
        {"stopped, then paused and resumed", {play, stopKeep, pause, resume}, false},
        {"resumed twice after one pause", {play, pause, resume, pause, resume}, true},
        {"played again after a stop", {play, stopKeep, play}, true},
    };
    for (const Case& c : cases) {
        // A new device for each case keeps a pause or stop from leaking into the next one.
        RecordingAudioDevice audio;
        for (auto call : c.calls) call(audio);
        EXPECT_EQ(audio.isBackgroundMusicPlaying(), c.playing) << c.name;
    }
}
