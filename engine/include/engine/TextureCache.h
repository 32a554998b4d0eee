#pragma once
// Textures by key (the file name they were loaded from, or a key given by the caller).
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/RefPtr.h"
#include "engine/Texture2D.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& getInstance();

    // Loads a picture through FileUtils and the registered decoders, or returns the cached one.
    // Null when the file is missing or cannot be decoded. The cache keeps a reference.
    Texture2D* addImage(const std::string& name);
    // A picture file's bytes (the decoder chosen by `key`'s name) made into a texture cached
    // under `key` (replacing an older one); null when they cannot be decoded.
    Texture2D* addImageBytes(const std::string& key, const std::string& bytes);
    // Reads and decodes on a worker thread; `done` runs on the main thread, in a later frame,
    // with the texture or null. A cached name calls `done` in the next frame as well.
    void addImageAsync(const std::string& name, std::function<void(Texture2D*)> done);
    // Adds a texture under a key (replacing an older one); returns it.
    Texture2D* addTexture(const std::string& key, Texture2D* texture);
    Texture2D* textureForKey(const std::string& name) const;
    // The key the texture is cached under; "" when it is not cached (tree dumps).
    std::string keyOfTexture(const Texture2D* texture) const;
    void removeTextureForKey(const std::string& name);
    void removeTexture(Texture2D* texture);
    // Drops textures nobody but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    // Reads and decodes every cached texture's file again into the same texture object (sprites
    // keep theirs), for a GL context that was lost. A texture whose key names no readable,
    // decodable file (pictures made in code) keeps its pixels and simply uploads again.
    // Returns how many were reloaded from their files.
    std::size_t reloadAllTextures();
    std::size_t count() const { return textures_.size(); }
    // True: pictures loaded from now on are only measured, not decoded (Texture2D::createSized),
    // for a run that never draws (a headless bot run): sprites need their sizes, nobody their
    // pixels. Off by default.
    void setMeasuresOnly(bool measuresOnly) { measuresOnly_ = measuresOnly; }
    bool measuresOnly() const { return measuresOnly_; }
    // Blocks until every started asynchronous load has been decoded (their callbacks still
    // arrive through the director's main-thread queue). For shutdown and tests.
    void waitForAsyncLoads();

    ~TextureCache();

private:
    TextureCache();
    std::string keyFor(const std::string& name) const;

    // A picture file's bytes decoded into `out`, or only measured (its size, no pixels); any thread.
    static bool readPicture(const std::string& key, const std::string& bytes, bool measuresOnly, Image& out);
    // The texture of what readPicture read; main thread.
    static Texture2D* textureOf(Image image, bool measuresOnly);

    std::map<std::string, RefPtr<Texture2D>> textures_;
    std::atomic<bool> measuresOnly_{false}; // read by the loader thread too
    struct AsyncLoads;
    std::unique_ptr<AsyncLoads> async_;
};

} // namespace engine
