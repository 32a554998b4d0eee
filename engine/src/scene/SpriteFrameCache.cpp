/*
 * Keeps sprite frames by name in one shared instance. Reading a sheet is left to the loader_
 * callback, which is handed this cache to fill.
 */
#include "engine/SpriteFrameCache.h"

namespace engine {

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return cache;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // A name already in use is taken over by the new frame.
    if (frame && !name.empty()) frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

std::string SpriteFrameCache::nameOfFrame(const SpriteFrame* frame) const {
    // A linear search by address; a null or unknown frame gives an empty string.
    for (const auto& [name, cached] : frames_)
        if (frame && cached.get() == frame) return name;
    return {};
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string&) {
    // Frames stay cached on purpose: screens share them and rely on finding them later.
}

void SpriteFrameCache::removeSpriteFrames() { frames_.clear(); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheetName) {
    // Without a loader this returns false and adds nothing.
    return loader_ && loader_(*this, sheetName);
}

} // namespace engine
