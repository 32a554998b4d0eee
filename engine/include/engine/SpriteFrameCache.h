#pragma once
// Sprite frames by name. Sheet readers add their frames here with addSpriteFrame.
#include <map>
#include <string>

#include "engine/RefPtr.h"
#include "engine/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Adds (or replaces) a frame under a name; the cache keeps a reference.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* spriteFrameByName(const std::string& name) const; // null when unknown
    // A name the frame is cached under; "" when it is not cached (tree dumps).
    std::string nameOfFrame(const SpriteFrame* frame) const;
    void removeSpriteFrameByName(const std::string& name);
    // Kept for screens that release "their" sheet on destruction: it removes no frame, so
    // frames shared between screens stay available.
    void removeSpriteFramesFromFile(const std::string& sheetName);
    void removeSpriteFrames(); // every frame
    std::size_t count() const { return frames_.size(); }

    // Optional sheet loader (installed by the media module): reads a sheet description and adds
    // its frames. Without one, addSpriteFramesWithFile returns false.
    using SheetLoader = bool (*)(SpriteFrameCache& cache, const std::string& sheetName);
    void setSheetLoader(SheetLoader loader) { loader_ = loader; }
    bool addSpriteFramesWithFile(const std::string& sheetName);

private:
    SpriteFrameCache() = default;
    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    SheetLoader loader_ = nullptr;
};

} // namespace engine
