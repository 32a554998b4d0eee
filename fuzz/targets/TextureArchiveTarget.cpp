// Texture archives (.pvr.ccz): what opens with the key is a picture's bytes that, archived
// again with the same key, open to the same bytes.
#include "BuildSettings.h"
#include "FuzzTarget.h"
#include "engine/TextureArchive.h"

namespace {

// The build's key, so the generated archives are seeds.
const uint32_t* const kKey = settings::kTextureArchiveKey;

void setUp() { fuzz::bootEngine(); }

void run(const uint8_t* data, std::size_t size) {
    std::string picture;
    if (!engine::decodeTextureArchive(fuzz::text(data, size), kKey, picture)) return;
    std::string again;
    FUZZ_EXPECT(engine::decodeTextureArchive(engine::encodeTextureArchive(picture, kKey), kKey, again));
    FUZZ_EXPECT(again == picture);
}

} // namespace

BUBBLE_FUZZ_TARGET(texture_archive, setUp, run)
