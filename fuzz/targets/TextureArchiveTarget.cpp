// Texture archives (.pvr.ccz), both forms: what opens with the key (a picture's bytes, or its
// pixels) archives again with the same key and opens to the same bytes; what does not open
// leaves the output untouched.
#include "BuildSettings.h"
#include "FuzzTarget.h"
#include "engine/TextureArchive.h"

namespace {

// The build's key, so the generated archives are seeds.
const uint32_t* const kKey = settings::kTextureArchiveKey;

void setUp() { fuzz::bootEngine(); }

void run(const uint8_t* data, std::size_t size) {
    const std::string archive = fuzz::text(data, size);
    std::string picture;
    if (engine::decodeTextureArchive(archive, kKey, picture)) {
        std::string again;
        FUZZ_EXPECT(engine::decodeTextureArchive(engine::encodeTextureArchive(picture, kKey), kKey, again));
        FUZZ_EXPECT(again == picture);
    }
    engine::Image pixels;
    pixels.width = -1;
    if (!engine::decodeTextureArchivePixels(archive, kKey, pixels)) {
        FUZZ_EXPECT(pixels.width == -1 && pixels.rgba.empty());
        return;
    }
    FUZZ_EXPECT(pixels.width > 0 && pixels.height > 0 && pixels.width <= 16384 && pixels.height <= 16384);
    FUZZ_EXPECT(pixels.rgba.size() == std::size_t(pixels.width) * std::size_t(pixels.height) * 4);
    engine::Image again;
    FUZZ_EXPECT(engine::decodeTextureArchivePixels(engine::encodeTextureArchivePixels(pixels, kKey), kKey, again));
    FUZZ_EXPECT(again.width == pixels.width && again.height == pixels.height && again.rgba == pixels.rgba);
}

} // namespace

BUBBLE_FUZZ_TARGET(texture_archive, setUp, run)
