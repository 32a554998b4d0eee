/*
 * Keeps textures by resolved file path and loads the absent ones, either at once or on a worker
 * thread. The worker only reads and decodes; making the texture and storing it happen on the main
 * thread, which is why the texture map has no lock. Both ways share readPicture and textureOf,
 * which in measuring mode take just the picture's size.
 */
#include "engine/TextureCache.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/Director.h"
#include "engine/FileUtils.h"

namespace engine {

// One worker thread that reads and decodes pictures; results go back through the director's
// main-thread queue.
struct TextureCache::AsyncLoads {
    struct Job {
        std::string key;
        std::function<void(Texture2D*)> done;
    };
    // Guards jobs, busy and stopping, which the worker shares with the threads that queue, wait or
    // shut down.
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::deque<Job> jobs;
    int busy = 0;
    bool stopping = false;
    std::thread worker;

    void run() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !jobs.empty(); });
            // Awake with no jobs means stopping is set, and returning ends the thread.
            if (jobs.empty()) return;
            Job job = std::move(jobs.front());
            jobs.pop_front();
            // Raised under the same lock as the pop, so a waiter never sees an empty queue and
            // zero busy while a job is in hand.
            ++busy;
            // Decoding runs unlocked, so new jobs can be queued meanwhile.
            lock.unlock();
            decodeAndPost(std::move(job));
            lock.lock();
            --busy;
            idle.notify_all();
        }
    }

    static void decodeAndPost(Job job) {
        bool ok = false;
        const std::string bytes = readFileBytes(job.key, &ok);
        // Read once and passed along, so the texture is built the same way the picture was read.
        const bool measuresOnly = getInstance().measuresOnly();
        // Shared because the posted closure must be copyable; copying it then does not copy the
        // pixels.
        auto image = std::make_shared<Image>();
        const bool read = ok && readPicture(job.key, bytes, measuresOnly, *image);
        Director::getInstance()->runOnMainThread([job, image, read, measuresOnly] {
            TextureCache& cache = TextureCache::getInstance();
            // The same key may have been cached since the job was queued. That texture is then
            // used and the decoded picture dropped. If there is none and the read failed, the
            // callback gets null.
            Texture2D* texture = cache.textureForKey(job.key);
            if (!texture && read) texture = cache.addTexture(job.key, textureOf(std::move(*image), measuresOnly));
            job.done(texture);
        });
    }
};

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

TextureCache::TextureCache() : async_(std::make_unique<AsyncLoads>()) {}

// Clearing the queue lets the worker leave after the job in hand; callbacks of the dropped jobs
// are not called. The join must come before the members the worker uses are destroyed.
TextureCache::~TextureCache() {
    {
        std::lock_guard<std::mutex> lock(async_->mutex);
        async_->stopping = true;
        async_->jobs.clear();
    }
    async_->wake.notify_all();
    if (async_->worker.joinable()) async_->worker.join();
}

std::string TextureCache::keyFor(const std::string& name) const {
    return FileUtils::getInstance().fullPathForFilename(name);
}

Texture2D* TextureCache::addImage(const std::string& name) {
    if (name.empty()) return nullptr;
    const std::string key = keyFor(name);
    if (Texture2D* cached = textureForKey(key)) return cached;
    bool ok = false;
    const std::string bytes = FileUtils::getInstance().getFileData(key, &ok);
    return ok ? addImageBytes(key, bytes) : nullptr;
}

Texture2D* TextureCache::addImageBytes(const std::string& key, const std::string& bytes) {
    Image image;
    if (!readPicture(key, bytes, measuresOnly_, image)) return nullptr;
    return addTexture(key, textureOf(std::move(image), measuresOnly_));
}

bool TextureCache::readPicture(const std::string& key, const std::string& bytes, bool measuresOnly, Image& out) {
    // Measuring fills in width and height only, so textureOf must be given the same flag.
    return measuresOnly ? measureImage(key, bytes, out.width, out.height) : decodeImage(key, bytes, out);
}

Texture2D* TextureCache::textureOf(Image image, bool measuresOnly) {
    return measuresOnly ? Texture2D::createSized(image.width, image.height) : Texture2D::create(std::move(image));
}

void TextureCache::addImageAsync(const std::string& name, std::function<void(Texture2D*)> done) {
    // Calling an empty std::function would throw, so a missing callback becomes one that does
    // nothing.
    if (!done) done = [](Texture2D*) {};
    const std::string key = keyFor(name);
    if (Texture2D* cached = textureForKey(key)) {
        // Holds a reference until the callback has run, in case the cache drops the texture first.
        RefPtr<Texture2D> keep(cached);
        Director::getInstance()->runOnMainThread([keep, done] { done(keep.get()); });
        return;
    }
    std::lock_guard<std::mutex> lock(async_->mutex);
    // The worker starts with the first request that needs it. It blocks on the mutex held here, so
    // it finds the job already queued.
    if (!async_->worker.joinable()) async_->worker = std::thread([this] { async_->run(); });
    async_->jobs.push_back(AsyncLoads::Job{key, std::move(done)});
    async_->wake.notify_one();
}

// On return each queued job has been decoded and its result posted, but the callbacks may still be
// waiting for the main thread.
void TextureCache::waitForAsyncLoads() {
    std::unique_lock<std::mutex> lock(async_->mutex);
    async_->idle.wait(lock, [this] { return async_->jobs.empty() && async_->busy == 0; });
}

Texture2D* TextureCache::addTexture(const std::string& key, Texture2D* texture) {
    if (!texture) return nullptr;
    textures_[keyFor(key)] = texture;
    return texture;
}

// Tries the name as given first, which spares resolving the path when it is already a key.
Texture2D* TextureCache::textureForKey(const std::string& name) const {
    auto it = textures_.find(name);
    if (it == textures_.end()) it = textures_.find(keyFor(name));
    return it == textures_.end() ? nullptr : it->second.get();
}

std::string TextureCache::keyOfTexture(const Texture2D* texture) const {
    for (const auto& [key, cached] : textures_)
        if (texture && cached.get() == texture) return key;
    return {};
}

void TextureCache::removeTextureForKey(const std::string& name) {
    if (textures_.erase(name) == 0) textures_.erase(keyFor(name));
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.get() == texture)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the cache's own reference, so nobody else holds the texture.
        if (it->second->referenceCount() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAllTextures() { textures_.clear(); }

// Replaces pictures inside the existing textures, so whoever holds one sees the new picture. Keys
// without a file are skipped, and a file that cannot be read or decoded leaves the old picture in
// place.
std::size_t TextureCache::reloadAllTextures() {
    std::size_t reloaded = 0;
    FileUtils& files = FileUtils::getInstance();
    for (auto& [key, texture] : textures_) {
        if (!files.isFileExist(key)) continue;
        bool ok = false;
        const std::string bytes = files.getFileData(key, &ok);
        Image image;
        if (ok && decodeImage(key, bytes, image) && texture->replaceImage(std::move(image))) ++reloaded;
    }
    return reloaded;
}

} // namespace engine
