#pragma once
// What the software device keeps between frames so that redrawing costs less than drawing:
//  - sprites: sprite-sized upright quads keep their filtered pixels by texture, tint, size and
//    sub-pixel corner (not by place), so a sprite moved by whole pixels, or drawn again
//    elsewhere (the same bubble many times on a board), only blends them;
//  - backdrops: a large upright picture drawn at the same place, size and tint frame after
//    frame keeps its filtered pixels, so redrawing part of it only blends them;
//  - turned pictures: the same for a large picture drawn turned (a dial, a ring of lights);
//  - texel patches: a copy of the texels that quads drawn from one rectangle of a texture read
//    (the rectangle and a ring around it), rows side by side: an atlas's rows lie a page apart,
//    so a sprite's rows each cost a page of their own, a cost paid every frame anew.
#include <cstdint>
#include <vector>

#include "engine/SoftwareRenderDevice.h"
#include "render/software/KeptPixelCache.h"
#include "render/software/PixelKernels.h"

namespace engine::softdraw {

// Filtered, tinted pixels kept for a rectangle of the frame (straight alpha), with each row's
// stretches that are not see-through, from left to right: opaque ones are copied, long ones of
// one see-through colour (a veil dimming the screen) blended as that colour, the others blended
// pixel by pixel; the see-through rest is skipped.
struct KeptRows {
    struct Run {
        int from = 0, to = 0; // pixels [from, to) of the row
        bool opaque = false;
        uint32_t colour = 0; // the one colour of every pixel of the run, or 0
    };
    PixelRect rect;               // the pixels kept: the picture within the frame
    std::vector<uint32_t> pixels; // empty until a second sighting
    std::vector<Run> runs;
    std::vector<uint32_t> rowRuns; // row y's runs: runs[rowRuns[y]] up to runs[rowRuns[y + 1]]
};

// An upright quad's kept pixels.
struct Resampled : KeptRows {
    struct Key {
        TextureHandle texture = 0;
        int64_t ax = 0, ay = 0, cx = 0, cy = 0; // opposite corners, snapped (sprites: sub-pixel corner and size)
        float au = 0, av = 0, cu = 0, cv = 0;   // their texture coordinates
        uint32_t tint = 0;
        bool operator==(const Key& o) const {
            return texture == o.texture && ax == o.ax && ay == o.ay && cx == o.cx && cy == o.cy && au == o.au &&
                   av == o.av && cu == o.cu && cv == o.cv && tint == o.tint;
        }
    };
    Key key;
    uint64_t lastFrame = 0;
};

// A turned quad's kept pixels (a picture drawn turned, at the same place, frame after frame).
struct TurnedPicture : KeptRows {
    // Kept once drawn unchanged in this many frames in a row: a slowly turning button may land
    // on the same corners in two frames; a picture at rest stays for many.
    static constexpr unsigned kFramesBeforeKept = 3;
    struct Key {
        TextureHandle texture = 0;
        int64_t x[4] = {}, y[4] = {}; // the corners, snapped
        float u[4] = {}, v[4] = {};   // their texture coordinates
        uint32_t tint = 0;
        bool operator==(const Key& o) const {
            for (int i = 0; i < 4; ++i)
                if (x[i] != o.x[i] || y[i] != o.y[i] || u[i] != o.u[i] || v[i] != o.v[i]) return false;
            return texture == o.texture && tint == o.tint;
        }
    };
    Key key;
    uint64_t lastFrame = 0;
    unsigned framesInARow = 1; // the frames in a row it was drawn in, up to lastFrame
};

// Appends a row's runs (see KeptRows).
void noteRuns(const uint32_t* row, int count, std::vector<KeptRows::Run>& runs);
// True when `area` lies inside `drawn` (where `kept` is blended) and every row of it falls
// in one opaque run: drawing `kept` then copies over all of it.
bool coversOpaquely(const KeptRows& kept, const PixelRect& area, const PixelRect& drawn);
// Blends the pixels of `kept`, its first pixel placed at (originX, originY), into `area` of the
// frame (inside the placed pixels); `frame` is row 0 of the frame, `stride` words a row.
void blendKept(const PixelKernels& kernels, const KeptRows& kept, int64_t originX, int64_t originY, const PixelRect& area,
               bool additive, uint32_t* frame, std::size_t stride);

// A copy of texels [x, x + w) x [y, y + h) of a texture, rows side by side.
struct TexelPatch {
    struct Key {
        TextureHandle texture = 0;
        float au = 0, av = 0, cu = 0, cv = 0; // the rectangle's corners in texels
        bool operator==(const Key& o) const {
            return texture == o.texture && au == o.au && av == o.av && cu == o.cu && cv == o.cv;
        }
    };
    Key key;
    int x = 0, y = 0, w = 0, h = 0;
    std::vector<uint32_t> pixels; // the texels copied
    uint64_t lastFrame = 0;
};

struct KeptPixels {
    static constexpr std::size_t kMostSprites = 4096;
    static constexpr uint64_t kSpritePixels = uint64_t(1) << 17;
    static constexpr std::size_t kMostBackdrops = 4096;
    static constexpr std::size_t kMostTurned = 256;
    static constexpr std::size_t kMostPatches = 64;
    static constexpr uint64_t kPatchTexels = uint64_t(1) << 17; // 512 KiB

    KeptPixelCache<Resampled> sprites;
    KeptPixelCache<Resampled> backdrops;
    KeptPixelCache<TurnedPicture> turned;
    KeptPixelCache<TexelPatch> patches;

    // Once the sprites fill half their budget, drops those not drawn in this frame or the last.
    void startFrame(uint64_t frame) {
        if (sprites.size() >= kMostSprites / 2 || sprites.pixels() >= kSpritePixels / 2) sprites.forgetUnused(frame);
    }
    void forgetTexture(TextureHandle texture) {
        patches.forgetTexture(texture);
        sprites.forgetTexture(texture);
        backdrops.forgetTexture(texture);
        turned.forgetTexture(texture);
    }
    // The patch for draws of `texture` within texel corners (au, av), (cu, cv), made when missing
    // and worth it (the texture's rows far apart, room in the budget); null otherwise.
    const TexelPatch* patchFor(TextureHandle handle, const SoftwareRenderDevice::Texture& texture, float au, float av,
                               float cu, float cv, uint64_t frame);
};

} // namespace engine::softdraw
