#pragma once
// Pixels the software device keeps from one frame for the next, found by a 64-bit hash of what
// made them. An `Entry` has a `Key key` (compared in full, so two things of one hash never
// share pixels), the `uint64_t lastFrame` it was drawn in, and its `std::vector<uint32_t>
// pixels`, whose sizes the cache adds up against its budget.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "engine/RenderDevice.h"

namespace engine::softdraw {

template <typename Entry>
class KeptPixelCache {
public:
    using Key = typename Entry::Key;

    std::size_t size() const { return entries_.size(); }
    uint64_t pixels() const { return pixels_; }

    // The entry made from `key`, or null. One of another key with the same hash gives way.
    Entry* find(uint64_t hash, const Key& key) {
        const auto found = entries_.find(hash);
        if (found == entries_.end()) return nullptr;
        if (found->second.key == key) return &found->second;
        pixels_ -= found->second.pixels.size();
        entries_.erase(found);
        return nullptr;
    }
    Entry& insert(uint64_t hash, Entry entry) {
        pixels_ += entry.pixels.size();
        return entries_.insert_or_assign(hash, std::move(entry)).first->second;
    }
    // An entry found earlier now holds `count` more pixels.
    void grew(uint64_t count) { pixels_ += count; }

    // Drops what was not drawn in frame `frame` or the one before.
    void forgetUnused(uint64_t frame) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (it->second.lastFrame + 1 < frame) {
                pixels_ -= it->second.pixels.size();
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Drops what was made from `texture`.
    void forgetTexture(TextureHandle texture) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (it->second.key.texture == texture) {
                pixels_ -= it->second.pixels.size();
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Frees the least recently drawn entries that hold pixels, never one drawn in `frame` or the
    // one before (two pictures taking turns would be made again every frame), until `count` more
    // pixels fit in `budget` and fewer than `most` entries are kept; false when they cannot.
    bool makeRoom(uint64_t count, uint64_t budget, std::size_t most, uint64_t frame) {
        if (count > budget) return false;
        while (entries_.size() >= most || pixels_ + count > budget) {
            auto oldest = entries_.end();
            for (auto it = entries_.begin(); it != entries_.end(); ++it)
                if (!it->second.pixels.empty() && it->second.lastFrame + 1 < frame &&
                    (oldest == entries_.end() || it->second.lastFrame < oldest->second.lastFrame))
                    oldest = it;
            if (oldest == entries_.end()) return false;
            pixels_ -= oldest->second.pixels.size();
            entries_.erase(oldest);
        }
        return true;
    }

private:
    std::unordered_map<uint64_t, Entry> entries_;
    uint64_t pixels_ = 0;
};

} // namespace engine::softdraw
