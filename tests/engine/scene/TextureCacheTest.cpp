/*
 * Drives the texture cache, the sprite frame cache and the image decoder registry against small
 * pictures written to the headless engine's writable directory. The fixture registers a decoder
 * for ".rgba" names before each test and clears the registry afterwards. A test writes a file,
 * asks the cache for it by path and checks the texture's size, pixels, handle or identity. Calls
 * to engine.step() matter: a step delivers finished async loads and releases pooled references, so
 * checks that depend on either come after it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "HeadlessEngine.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

using namespace engine;

namespace {

// A tiny picture format for the test: "RGBA", width and height as bytes, then the pixels.
bool decodeTestPicture(const std::string& bytes, Image& out) {
    // The length test comes first so that reading bytes 4 and 5 below stays in range. A bare
    // six-byte header passes and leaves the pixels empty.
    if (bytes.size() < 6 || bytes.compare(0, 4, "RGBA") != 0) return false;
    // Going through unsigned char keeps sizes above 127 positive: the 200 of the big picture would
    // read as -56 where char is signed.
    out.width = static_cast<unsigned char>(bytes[4]);
    out.height = static_cast<unsigned char>(bytes[5]);
    out.rgba.assign(bytes.begin() + 6, bytes.end());
    return true; // the loader refuses sizes that do not match the pixels
}

class TextureCacheTest : public testing::Test {
protected:
    void SetUp() override {
        // Asking for more than 5 characters keeps the subtraction from wrapping round: "a.rgba"
        // has 6, so the suffix starts at 1.
        registerImageDecoder([](const std::string& name) { return name.size() > 5 && name.substr(name.size() - 5) == ".rgba"; },
                             decodeTestPicture);
    }
    // The registry outlives a test, and one test registers lambdas that refer to its own local
    // counters, so they must not stay behind for the next.
    void TearDown() override { clearImageDecoders(); }

    // The pixel byte count is given apart from the size so that a test can write a mismatch: 3 by
    // 2 needs 24 bytes, and 23 makes a broken file. Each side goes into one byte, so it can be 255
    // at most.
    std::string write(const std::string& name, int width, int height, std::size_t pixelBytes) {
        const std::string path = engine.writableDir() + name;
        std::ofstream out(path, std::ios::binary);
        out << "RGBA" << static_cast<char>(width) << static_cast<char>(height) << std::string(pixelBytes, '\x7f');
        return path;
    }

    bubble_test::HeadlessEngine engine;
    TextureCache& cache = TextureCache::getInstance();
};

} // namespace

TEST_F(TextureCacheTest, LoadsOnceKeepsPixelSizesAndRefusesBrokenFiles) {
    const std::string path = write("a.rgba", 3, 2, 24);
    Texture2D* texture = cache.addImage(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 3);
    EXPECT_EQ(texture->getPixelsHigh(), 2);
    EXPECT_EQ(cache.addImage(path), texture);
    EXPECT_EQ(cache.textureForKey(path), texture);
    // Uploaded to the device on first draw-time use.
    const TextureHandle handle = texture->handle();
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(engine.renderDevice().textureImage(handle)->width, 3);

    EXPECT_EQ(cache.addImage(write("short.rgba", 3, 2, 23)), nullptr); // one byte missing
    EXPECT_EQ(cache.addImage(write("a.unknown", 1, 1, 4)), nullptr);   // no decoder
    EXPECT_EQ(cache.addImage(engine.writableDir() + "missing.rgba"), nullptr);
    EXPECT_EQ(Sprite::create(engine.writableDir() + "missing.rgba"), nullptr);
}

TEST_F(TextureCacheTest, UnusedTexturesGoOthersStay) {
    Texture2D* kept = cache.addImage(write("kept.rgba", 1, 1, 4));
    cache.addImage(write("loose.rgba", 1, 1, 4));
    Sprite* sprite = Sprite::createWithTexture(kept);
    // This reference carries the sprite, and through it the kept texture, over the step; the loose
    // picture has no such owner.
    RefPtr<Sprite> owner(sprite);
    engine.step(); // the pool lets go of its references
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.count(), 1u);
    EXPECT_EQ(cache.textureForKey(engine.writableDir() + "kept.rgba"), kept);
    cache.removeTextureForKey(engine.writableDir() + "kept.rgba");
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 1); // the sprite still owns it
}

TEST_F(TextureCacheTest, AsyncLoadsCallBackOnTheMainThreadInAFrame) {
    const std::string path = write("async.rgba", 2, 2, 16);
    Texture2D* loaded = nullptr;
    bool called = false, failed = false;
    cache.addImageAsync(path, [&](Texture2D* texture) {
        called = true;
        loaded = texture;
    });
    // Starts false and turns true only if the callback runs and receives null, so one flag proves
    // both.
    cache.addImageAsync(engine.writableDir() + "nothing.rgba", [&](Texture2D* texture) { failed = texture == nullptr; });
    // Larger than the blocks the worker reads in: every byte arrives.
    const std::string bigPath = write("big.rgba", 200, 200, 200 * 200 * 4);
    Texture2D* big = nullptr;
    cache.addImageAsync(bigPath, [&](Texture2D* texture) { big = texture; });
    // Waiting first makes the next check independent of timing: the loads are finished, so only
    // the missing frame can explain a silent callback.
    cache.waitForAsyncLoads();
    EXPECT_FALSE(called); // decoded, but delivered only by the frame
    engine.step();
    ASSERT_TRUE(called);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getPixelsWide(), 2);
    EXPECT_EQ(cache.textureForKey(path), loaded);
    EXPECT_TRUE(failed);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->image().rgba, std::vector<uint8_t>(200 * 200 * 4, 0x7f));
}

// A run that never draws only measures its pictures: textures know their sizes, hold no pixels
// and never upload; a picture its measurer refuses loads as nothing, and a decoder without a
// measurer is measured by decoding. Decoding comes back when measuring is switched off.
TEST_F(TextureCacheTest, MeasuringOnlyKeepsSizesWithoutPixels) {
    int decoded = 0, measured = 0;
    registerImageDecoder(
        [](const std::string& name) { return name.size() > 6 && name.substr(name.size() - 6) == ".sized"; },
        [&](const std::string& bytes, Image& out) {
            ++decoded;
            return decodeTestPicture(bytes, out);
        },
        [&](const std::string& bytes, int& width, int& height) {
            ++measured;
            if (bytes.size() < 6 || bytes.compare(0, 4, "RGBA") != 0) return false;
            width = static_cast<unsigned char>(bytes[4]);
            height = static_cast<unsigned char>(bytes[5]);
            return true;
        });
    cache.setMeasuresOnly(true);
    Texture2D* texture = cache.addImage(write("a.sized", 3, 2, 24));
    Texture2D* later = nullptr;
    cache.addImageAsync(write("b.sized", 5, 4, 80), [&](Texture2D* t) { later = t; });
    Texture2D* byDecoding = cache.addImage(write("c.rgba", 7, 1, 28));
    {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the load. Its 13 bytes pass the length check and fail on the prefix.
        std::ofstream(engine.writableDir() + "bad.sized") << "not a picture";
    }
    EXPECT_EQ(cache.addImage(engine.writableDir() + "bad.sized"), nullptr);
    cache.waitForAsyncLoads();
    engine.step();
    EXPECT_EQ(decoded, 0);
    // Measured are a.sized, b.sized and bad.sized. The c.rgba picture goes through the fixture's
    // decoder, which touches neither counter.
    EXPECT_EQ(measured, 3);
    const struct {
        Texture2D* texture;
        int width, height;
    } sized[] = {{texture, 3, 2}, {later, 5, 4}, {byDecoding, 7, 1}};
    for (const auto& s : sized) {
        ASSERT_NE(s.texture, nullptr) << s.width;
        EXPECT_EQ(s.texture->getPixelsWide(), s.width);
        EXPECT_EQ(s.texture->getPixelsHigh(), s.height);
        EXPECT_TRUE(s.texture->image().rgba.empty()) << s.width;
        EXPECT_EQ(s.texture->handle(), 0u) << s.width; // a device is installed, yet nothing uploads
    }

    cache.setMeasuresOnly(false);
    // A new path is used because a path already in the cache gives back its stored texture, as the
    // first test shows.
    Texture2D* drawn = cache.addImage(write("d.sized", 2, 2, 16));
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(decoded, 1);
    EXPECT_NE(drawn->handle(), 0u);
}

TEST_F(TextureCacheTest, SheetRemovalKeepsSharedFrames) {
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    Texture2D* texture = cache.addImage(write("sheet.rgba", 4, 4, 64));
    frames.addSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, 2, 2)), "bubble.png");
    // The frame was added by hand under its own name, not from this sheet, so removing the sheet
    // leaves it in place.
    frames.removeSpriteFramesFromFile("sheet.plist");
    ASSERT_NE(frames.spriteFrameByName("bubble.png"), nullptr);
    Sprite* sprite = Sprite::createWithSpriteFrameName("bubble.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(2, 2));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("absent.png"), nullptr);
    frames.removeSpriteFrameByName("bubble.png");
    EXPECT_EQ(frames.spriteFrameByName("bubble.png"), nullptr);
}
