// The generated resources loaded the way the game loads them: the engine's file search over
// the game's folders, its sheet loader into the sprite-frame cache, its texture cache.
#include <gtest/gtest.h>

#include "AssetCatalog.h"
#include "AssetFiles.h"
#include "BuildSettings.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/MediaCodecs.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureArchive.h"
#include "engine/TextureCache.h"

namespace assettest {
namespace {

// Points the engine's shared file search at the generated resources before each test and empties
// the shared frame and texture caches afterwards, so one test's loads cannot satisfy another's
// lookups.
class EngineLoad : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setResourceRoots({generatedRoot()});
        std::vector<std::string> folders = searchFolders();
        folders.pop_back();  // the root itself is always searched last
        files.setSearchPaths(folders);
        // Purged after the roots and folders are set, so that entries cached under earlier
        // settings do not answer for the new ones.
        files.purgeCachedEntries();
        engine::registerMediaCodecs();
        engine::setTextureArchiveKey(settings::kTextureArchiveKey);
    }
    void TearDown() override {
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::TextureCache::getInstance().removeAllTextures();
    }
    // As a member, the pool lives through SetUp, the test body and TearDown.
    engine::AutoreleasePool pool_;
};

TEST_F(EngineLoad, EveryScreenFindsItsFramesAfterLoadingItsSheets) {
    const Catalog& catalog = gameCatalog();
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    for (const auto& [screen, languages] : catalog.screens) {
        for (const auto& [language, sheets] : languages) {
            // Emptied for each language as well as each screen; otherwise a frame left from the
            // previous round could hide one missing from this round's sheets.
            cache.removeSpriteFrames();
            // These two sheets are loaded ahead of every screen's own list, so a screen may use
            // their frames without naming them.
            std::vector<std::string> loaded = {"bubbles", "game"};
            loaded.insert(loaded.end(), sheets.begin(), sheets.end());
            // A sheet that fails to load stops the whole test, since the frame lookups after it
            // would fail for the same reason.
            for (const std::string& sheet : loaded)
                ASSERT_TRUE(cache.addSpriteFramesWithFile(sheet + ".plist")) << screen << " (" << language << "): " << sheet;
            for (const FrameUse& use : catalog.frames) {
                if (use.screen == screen) {
                    EXPECT_NE(cache.spriteFrameByName(use.name), nullptr) << screen << " (" << language << "): " << use.name;
                }
            }
        }
    }
}

TEST_F(EngineLoad, EveryLooseTextureLoads) {
    const Catalog& catalog = gameCatalog();
    std::vector<std::string> names;
    for (const PictureSpec& p : catalog.pictures) names.push_back(p.name);
    for (const CharMapSpec& c : catalog.charMaps) names.push_back(c.name);
    for (const StripSpec& s : catalog.strips) names.push_back(s.name);
    // Takes the texture a particle entry names, not the entry's own name, which is the particle
    // file.
    for (const ParticleSpec& p : catalog.particles) names.push_back(p.texture);
    // A failed load does not stop the loop, so every missing texture is named in one run.
    for (const std::string& name : names) EXPECT_NE(engine::TextureCache::getInstance().addImage(name), nullptr) << name;
}

} // namespace
} // namespace assettest
