// The software device's large turned pictures (a dial, a ring of lights): a textured quad drawn
// turned at the same place, size and tint for some frames in a row is filtered once and kept,
// so that redrawing part of it (under a change nearby) only blends the kept pixels.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/SoftwareRenderDevice.h"
#include "render/software/FixedPoint.h"
#include "render/software/KeptPixels.h"
#include "render/software/PixelKernels.h"
#include "render/software/RasterVertex.h"

namespace engine {

using namespace softdraw;

namespace {
constexpr int64_t kSmallestTurnedPicture = 128 * 128;

// True when the snapped corners make a convex quad (either winding, no three in a line): its
// triangles (0, 1, 2) and (0, 2, 3) then share only their diagonal, so each pixel is drawn once.
bool convex(const int64_t x[4], const int64_t y[4]) {
    int positive = 0, negative = 0;
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4, k = (i + 2) % 4;
        const int64_t turn = (x[j] - x[i]) * (y[k] - y[j]) - (y[j] - y[i]) * (x[k] - x[j]);
        positive += turn > 0;
        negative += turn < 0;
    }
    return positive == 4 || negative == 4;
}

uint64_t hashOf(const TurnedPicture::Key& key) {
    uint64_t hash = (1469598103934665603ull ^ key.texture) * 1099511628211ull;
    for (int i = 0; i < 4; ++i) {
        uint32_t u = 0, v = 0;
        std::memcpy(&u, &key.u[i], 4);
        std::memcpy(&v, &key.v[i], 4);
        for (const uint64_t part : {uint64_t(key.x[i]), uint64_t(key.y[i]), uint64_t(u), uint64_t(v)})
            hash = (hash ^ part) * 1099511628211ull;
    }
    return (hash ^ key.tint) * 1099511628211ull;
}
} // namespace

bool SoftwareRenderDevice::drawKeptTurnedQuad(TextureHandle handle, const Texture* texture, const RasterVertex* const corners[4],
                                              BlendMode blend, const PixelRect& clip) {
    if (handle == 0 || !texture) return false;
    TurnedPicture::Key key;
    key.texture = handle;
    key.tint = corners[0]->colour;
    for (int i = 0; i < 4; ++i) {
        const RasterVertex& corner = *corners[i];
        if (!finite(corner) || std::fabs(corner.x) > kGuard || std::fabs(corner.y) > kGuard || corner.colour != key.tint)
            return false;
        key.x[i] = roundHalfAway(double(corner.x) * kSubpixel);
        key.y[i] = roundHalfAway(double(corner.y) * kSubpixel);
        key.u[i] = corner.u;
        key.v[i] = corner.v;
    }
    if (!convex(key.x, key.y)) return false;
    // The pixels the quad may cover, within the frame.
    const int64_t left = std::max<int64_t>(firstPixelFrom(*std::min_element(key.x, key.x + 4)), 0);
    const int64_t right = std::min<int64_t>(lastPixelTo(*std::max_element(key.x, key.x + 4)), width_ - 1);
    const int64_t top = std::max<int64_t>(firstPixelFrom(*std::min_element(key.y, key.y + 4)), 0);
    const int64_t bottom = std::min<int64_t>(lastPixelTo(*std::max_element(key.y, key.y + 4)), height_ - 1);
    if (right < left || bottom < top) return false;
    const PixelRect bounds{int(left), int(top), int(right - left + 1), int(bottom - top + 1)};
    const uint64_t area = uint64_t(bounds.w) * uint64_t(bounds.h);
    if (area < uint64_t(kSmallestTurnedPicture)) return false;

    KeptPixelCache<TurnedPicture>& turned = kept_->turned;
    const uint64_t frame = frameNumber_;
    const uint64_t hash = hashOf(key);
    TurnedPicture* kept = turned.find(hash, key);
    if (!kept) {
        // Seen for the first time (a picture turning every frame never comes back): remembered,
        // drawn directly.
        if (turned.size() >= KeptPixels::kMostTurned) turned.forgetUnused(frame);
        if (turned.size() < KeptPixels::kMostTurned) {
            TurnedPicture fresh;
            fresh.key = key;
            fresh.lastFrame = frame;
            turned.insert(hash, std::move(fresh));
        }
        return false;
    }
    if (kept->lastFrame + 1 == frame)
        ++kept->framesInARow;
    else if (kept->lastFrame != frame)
        kept->framesInARow = 1;
    // At most one frame's worth of kept pixels.
    const uint64_t budget = uint64_t(width_) * uint64_t(height_);
    if (kept->pixels.empty() && kept->framesInARow >= TurnedPicture::kFramesBeforeKept &&
        turned.makeRoom(area, budget, SIZE_MAX, frame)) {
        // Drawn unchanged frame after frame: both triangles filtered whole and kept.
        kept->rect = bounds;
        kept->pixels.assign(std::size_t(area), 0);
        turned.grew(area);
        drawTriangle(handle, texture, corners[0], corners[1], corners[2], blend, bounds, kept);
        drawTriangle(handle, texture, corners[0], corners[2], corners[3], blend, bounds, kept);
        kept->runs.clear();
        kept->rowRuns.assign(std::size_t(bounds.h) + 1, 0);
        for (int y = 0; y < bounds.h; ++y) {
            noteRuns(kept->pixels.data() + std::size_t(y) * std::size_t(bounds.w), bounds.w, kept->runs);
            kept->rowRuns[std::size_t(y) + 1] = uint32_t(kept->runs.size());
        }
    }
    kept->lastFrame = frame;
    if (kept->pixels.empty()) return false;
    if (!uncleared_.empty()) clearBeforeDrawing();
    const PixelRect drawn = clip.intersection(bounds);
    if (!drawn.empty())
        blendKept(*kernels_, *kept, bounds.x, bounds.y, drawn, blend == BlendMode::Additive, target_, stride_);
    return true;
}

} // namespace engine
