#include "render/software/KeptPixels.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::softdraw {
namespace {

// Cuts the stretches of one see-through colour (at least kShortestOneColour pixels) out of the
// row's blended runs, from `firstRun` on, as runs of their own.
void splitOneColourRuns(const uint32_t* row, std::vector<KeptRows::Run>& runs, std::size_t firstRun) {
    constexpr int kShortestOneColour = 16;
    // Most rows have none: found before anything is rebuilt.
    auto hasOne = [&](const KeptRows::Run& run) {
        for (int x = run.from; x + kShortestOneColour <= run.to;) {
            int end = x + 1;
            while (end < run.to && row[end] == row[x]) ++end;
            const uint32_t alpha = row[x] >> 24;
            if (end - x >= kShortestOneColour && alpha != 0 && alpha != 255) return true;
            x = end;
        }
        return false;
    };
    std::size_t from = firstRun;
    while (from < runs.size() && (runs[from].opaque || !hasOne(runs[from]))) ++from;
    if (from == runs.size()) return;
    std::vector<KeptRows::Run> split(runs.begin() + long(firstRun), runs.begin() + long(from));
    for (std::size_t k = from; k < runs.size(); ++k) {
        const KeptRows::Run run = runs[k];
        if (run.opaque) {
            split.push_back(run);
            continue;
        }
        int start = run.from; // the first pixel not yet in a run of `split`
        for (int x = run.from; x < run.to;) {
            int end = x + 1;
            while (end < run.to && row[end] == row[x]) ++end;
            const uint32_t alpha = row[x] >> 24;
            if (end - x >= kShortestOneColour && alpha != 0 && alpha != 255) {
                if (start < x) split.push_back({start, x, false, 0});
                split.push_back({x, end, false, row[x]});
                start = end;
            }
            x = end;
        }
        if (start < run.to) split.push_back({start, run.to, false, 0});
    }
    runs.resize(firstRun);
    runs.insert(runs.end(), split.begin(), split.end());
}

} // namespace

// Appends a row's runs: stretches of opaque pixels (long enough to be worth a copy) and of
// the others, with see-through pixels left out except for short gaps inside a run (blending
// a see-through pixel leaves it as it was).
void noteRuns(const uint32_t* row, int count, std::vector<KeptRows::Run>& runs) {
    constexpr int kShortestCopy = 8, kLongestGap = 4;
    const std::size_t firstRun = runs.size();
    int x = 0;
    while (x < count) {
        const uint32_t alpha = row[x] >> 24;
        int end = x + 1;
#if defined(__SSE2__)
        // Four pixels at a time while all four are of this pixel's kind.
        const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255);
        for (; end + 4 <= count; end += 4) {
            const __m128i alphas = _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + end)), 24);
            const int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(alphas, zero));
            const int solid = _mm_movemask_epi8(_mm_cmpeq_epi32(alphas, full));
            const bool same = alpha == 0 ? clear == 0xFFFF : alpha == 255 ? solid == 0xFFFF : (clear | solid) == 0;
            if (!same) break;
        }
#endif
        while (end < count && ((row[end] >> 24) == 0) == (alpha == 0) && ((row[end] >> 24) == 255) == (alpha == 255)) ++end;
        const bool seeThrough = alpha == 0;
        const bool opaque = alpha == 255 && end - x >= kShortestCopy;
        const bool lastRunOfRow = runs.size() > firstRun;
        if (seeThrough) {
            // A short gap before more pixels joins the run before it.
            if (lastRunOfRow && end < count && end - x <= kLongestGap && !runs.back().opaque) runs.back().to = end;
        } else if (lastRunOfRow && !opaque && !runs.back().opaque && runs.back().to == x) {
            runs.back().to = end;
        } else {
            runs.push_back({x, end, opaque});
        }
        x = end;
    }
    // Rows as wide as a screen layer may hold a veil of one colour; sprites hardly do.
    constexpr int kNarrowestVeil = 128;
    if (count >= kNarrowestVeil) splitOneColourRuns(row, runs, firstRun);
}

bool coversOpaquely(const KeptRows& kept, const PixelRect& area, const PixelRect& drawn) {
    if (area.x < drawn.x || area.y < drawn.y || area.right() > drawn.right() || area.bottom() > drawn.bottom()) return false;
    for (int y = area.y; y < area.bottom(); ++y) {
        const std::size_t row = std::size_t(y - kept.rect.y);
        bool covered = false;
        for (uint32_t k = kept.rowRuns[row]; k < kept.rowRuns[row + 1] && !covered; ++k) {
            const KeptRows::Run& run = kept.runs[k];
            covered = run.opaque && kept.rect.x + run.from <= area.x && kept.rect.x + run.to >= area.right();
        }
        if (!covered) return false;
    }
    return true;
}

void blendKept(const PixelKernels& kernels, const KeptRows& kept, int64_t originX, int64_t originY, const PixelRect& area,
               bool additive, uint32_t* frame, std::size_t stride) {
    for (int64_t y = area.y; y < area.bottom(); ++y) {
        const std::size_t keptRow = std::size_t(y - originY);
        const uint32_t* keptPixels = kept.pixels.data() + keptRow * std::size_t(kept.rect.w);
        uint32_t* frameRow = frame + std::size_t(y) * stride;
        for (uint32_t i = kept.rowRuns[keptRow]; i < kept.rowRuns[keptRow + 1]; ++i) {
            const KeptRows::Run& run = kept.runs[i];
            const int64_t from = std::max<int64_t>(area.x, originX + run.from);
            const int64_t to = std::min<int64_t>(area.right(), originX + run.to);
            if (from >= to) continue;
            const int n = static_cast<int>(to - from);
            const uint32_t* src = keptPixels + std::size_t(from - originX);
            uint32_t* dst = frameRow + std::size_t(from);
            if (!additive && run.opaque)
                std::memcpy(dst, src, std::size_t(n) * sizeof(uint32_t));
            else if (!additive && run.colour != 0)
                kernels.blendColourRow(dst, run.colour, n);
            else
                kernels.blendRow(additive)(dst, src, n);
        }
    }
}

const TexelPatch* KeptPixels::patchFor(TextureHandle handle, const SoftwareRenderDevice::Texture& texture, float au,
                                       float av, float cu, float cv, uint64_t frame) {
    if (!std::isfinite(au) || !std::isfinite(av) || !std::isfinite(cu) || !std::isfinite(cv)) return nullptr;
    // One copy for every draw of the rectangle, whichever corners it starts from.
    if (cu < au) std::swap(au, cu);
    if (cv < av) std::swap(av, cv);
    // The texels a quad of these corners samples (each sample reads its texel and the next),
    // with a ring of two more for rounding, within the texture.
    auto reach = [](float from, float to, int side, int& first, int& size) {
        const double low = std::floor(double(std::min(from, to)) - 0.5) - 2, high = std::floor(double(std::max(from, to)) - 0.5) + 3;
        first = int(std::clamp<double>(low, 0, side - 1));
        size = int(std::clamp<double>(high, 0, side - 1)) - first + 1;
    };
    int x = 0, y = 0, w = 0, h = 0;
    reach(au, cu, texture.width, x, w);
    reach(av, cv, texture.height, y, h);
    // Worth it only where the texture's rows lie far apart, for a sprite's worth of texels.
    constexpr int kLargestPatch = 128 * 128;
    if (w * 2 > texture.width || w * h > kLargestPatch) return nullptr;
    uint32_t bits[4];
    std::memcpy(&bits[0], &au, 4);
    std::memcpy(&bits[1], &av, 4);
    std::memcpy(&bits[2], &cu, 4);
    std::memcpy(&bits[3], &cv, 4);
    uint64_t key = (1469598103934665603ull ^ handle) * 1099511628211ull;
    for (const uint32_t part : bits) key = (key ^ part) * 1099511628211ull;
    const TexelPatch::Key wanted{handle, au, av, cu, cv};
    if (TexelPatch* found = patches.find(key, wanted)) {
        found->lastFrame = frame;
        return found;
    }
    const uint64_t area = uint64_t(w) * uint64_t(h);
    if (!patches.makeRoom(area, kPatchTexels, kMostPatches, frame)) return nullptr;
    TexelPatch p;
    p.key = wanted;
    p.x = x, p.y = y, p.w = w, p.h = h;
    p.lastFrame = frame;
    p.pixels.resize(std::size_t(area));
    for (int row = 0; row < h; ++row)
        std::memcpy(p.pixels.data() + std::size_t(row) * std::size_t(w),
                    texture.texels.data() + std::size_t(y + row) * std::size_t(texture.width) + std::size_t(x),
                    std::size_t(w) * sizeof(uint32_t));
    return &patches.insert(key, std::move(p));
}

} // namespace engine::softdraw
