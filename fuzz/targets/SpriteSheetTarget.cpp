// Sprite sheets: the frames a sheet adds all lie inside its texture (a real 64 x 32 picture
// beside the sheet), and loading never adds a frame the sheet does not name.
#include "FuzzTarget.h"
#include "engine/AutoreleasePool.h"
#include "engine/MediaCodecs.h"
#include "engine/Plist.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"

namespace {

void setUp() {
    fuzz::bootEngine();
    // The sheet loads its texture from this file, so the picture is written once, before the first
    // input. Its 64 * 32 * 4 = 8192 bytes are four channels for each pixel.
    engine::Image picture;
    picture.width = 64;
    picture.height = 32;
    picture.rgba.assign(64 * 32 * 4, 0x80);
    if (!engine::writePngFile(picture, fuzz::scratchDirectory() + "sheet.png"))
        fuzz::broken("the sheet's picture can be written", __FILE__, __LINE__);
}

void run(const uint8_t* data, std::size_t size) {
    const std::string bytes = fuzz::text(data, size);
    const std::string path = fuzz::writeScratchFile("sheet.plist", bytes);
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    {
        // Opened before the load and the parse, so that objects autoreleased by either go when the
        // block ends, ahead of endInput.
        engine::AutoreleasePool pool;
        cache.addSpriteFramesWithFile(path);
        const engine::Dictionary* root = engine::parsePlistDictionary(bytes);
        const auto* frames = dynamic_cast<const engine::Dictionary*>(root->objectForKey("frames"));
        std::size_t named = 0;
        // A sheet without a "frames" dictionary leaves the pointer null: the loop is skipped,
        // named stays 0 and the cache must then be empty.
        for (std::size_t i = 0; frames && i < frames->entries().size(); ++i) {
            const engine::SpriteFrame* frame = cache.spriteFrameByName(frames->entries()[i].first);
            if (!frame) continue;
            ++named;
            const engine::Rect& r = frame->getRect();
            const engine::Texture2D* texture = frame->getTexture();
            FUZZ_EXPECT(texture != nullptr);
            const float w = static_cast<float>(texture->getPixelsWide()), h = static_cast<float>(texture->getPixelsHigh());
            // A rotated frame lies on its side in the texture: a 10 x 20 rect covers 20 across and
            // 10 down, so the sides swap before the bounds check.
            const float coveredW = frame->isRotated() ? r.size.height : r.size.width;
            const float coveredH = frame->isRotated() ? r.size.width : r.size.height;
            FUZZ_EXPECT(r.origin.x >= 0 && r.origin.y >= 0 && r.size.width > 0 && r.size.height > 0);
            FUZZ_EXPECT(r.origin.x + coveredW <= w && r.origin.y + coveredH <= h);
        }
        // A larger count would mean a frame under a name the sheet lacks. The equality needs a
        // cache that was empty before this load.
        FUZZ_EXPECT(named == cache.count());
    }
    fuzz::endInput();
}

} // namespace

BUBBLE_FUZZ_TARGET(sprite_sheet, setUp, run)
