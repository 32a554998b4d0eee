/*
 * Switches the bubble sheet's look by reordering the folders searched for one file name; comparing
 * the texture's resolved path before and after shows whether a reload is needed.
 */
#include "Common/ColourBlindBubbles.h"

#include <algorithm>

#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"

namespace ColourBlindBubbles {
namespace {

constexpr const char* kSheet = "bubbles.plist";
constexpr const char* kTexture = "bubbles.pvr.ccz";

} // namespace

bool isOn() { return engine::UserDefault::getInstance().getBoolForKey(kUserDefaultKey, false); }

void placeSearchPath(std::vector<std::string>& paths) {
    // Removing old entries first keeps repeated calls from stacking the folder: with the choice
    // on, {A, folder} becomes {folder, A}.
    paths.erase(std::remove(paths.begin(), paths.end(), std::string(kSearchPath)), paths.end());
    if (isOn()) paths.insert(paths.begin(), kSearchPath);
}

void set(bool on) {
    engine::UserDefault& store = engine::UserDefault::getInstance();
    // Must precede placeSearchPath, which reads the choice back through isOn.
    store.setBoolForKey(kUserDefaultKey, on);
    store.flush();

    engine::FileUtils& files = engine::FileUtils::getInstance();
    // The other look's texture is no longer needed once its frames are replaced (sprites that
    // still show it keep their own reference).
    const std::string previousTexture = files.fullPathForFilename(kTexture);
    std::vector<std::string> paths = files.getSearchPaths();
    placeSearchPath(paths);
    files.setSearchPaths(paths);
    // An unchanged path means the look did not change; going on would drop the texture still in
    // use from the cache.
    if (files.fullPathForFilename(kTexture) == previousTexture) return;
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    engine::TextureCache::getInstance().removeTextureForKey(previousTexture);
}

} // namespace ColourBlindBubbles
