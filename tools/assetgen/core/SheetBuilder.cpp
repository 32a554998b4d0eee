/*
 * Collects named pictures and turns them into one texture plus a property list that says where
 * each lies. write() passes the sizes to pack() in the order of frames_, then copies every picture
 * to the place returned under the same index. The pixels are taken back as straight RGBA for the
 * archive, and the rectangles go into the list as text. Nothing is written to disk until the size
 * check and the archive encoding have succeeded.
 */
#include "core/SheetBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "BuildSettings.h"
#include "core/Files.h"
#include "engine/AutoreleasePool.h"
#include "engine/Plist.h"
#include "engine/TextureArchive.h"
#include "engine/Values.h"

namespace assetgen {

namespace {

constexpr int kPadding = 2;
constexpr int kMaxTextureSide = 4096;

std::string rectText(const PackedFrame& f) {
    // Gives text such as "{{2,54},{100,50}}", the form readSheet() scans back, so the two formats
    // must change together.
    return engine::formatText("{{%d,%d},{%d,%d}}", f.x, f.y, f.width, f.height);
}

} // namespace

void SheetBuilder::add(const std::string& frameName, Picture picture) {
    for (auto& entry : frames_) {
        if (entry.first == frameName) {
            // The new picture takes the old one's slot, so the order of the frames, and with it
            // the layout of equal heights, does not shift.
            entry.second = std::move(picture);
            return;
        }
    }
    frames_.emplace_back(frameName, std::move(picture));
}

std::vector<PackedFrame> SheetBuilder::pack(const std::vector<std::pair<std::string, std::pair<int, int>>>& sizes,
                                            int& textureWidth, int& textureHeight) {
    long area = 0;
    int widest = 0;
    for (const auto& [name, size] : sizes) {
        // Counts one gap per frame in each direction. The cast makes the product a long before it
        // can overflow int.
        area += static_cast<long>(size.first + kPadding) * (size.second + kPadding);
        widest = std::max(widest, size.first);
    }
    // Roughly square, never narrower than the widest frame.
    int width = 64;
    // Doubles the width until its square holds the area plus 30 percent for space lost on shelves.
    // Three 100 × 50 frames cover 15912, or 20685 with the extra, so 128 (16384) is too small and
    // 256 is taken.
    while (width < kMaxTextureSide && (static_cast<long>(width) * width < area * 13 / 10 || width < widest + 2 * kPadding))
        width *= 2;

    std::vector<std::size_t> order(sizes.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Tallest first keeps the frames on a shelf close in height, which wastes less space. The
    // stable sort leaves equal heights in the order they were given.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return sizes[a].second.second > sizes[b].second.second;
    });

    std::vector<PackedFrame> placed(sizes.size());
    int x = kPadding, y = kPadding, shelfHeight = 0;
    for (std::size_t index : order) {
        const auto& [name, size] = sizes[index];
        // With width 256 and three frames 100 wide, the third would start at 206 and need 308, so
        // it opens a new shelf at x = 2.
        if (x + size.first + kPadding > width) {
            x = kPadding;
            y += shelfHeight + kPadding;
            shelfHeight = 0;
        }
        // Stored under the input index, not the sorted one, because write() pairs the result with
        // frames_ by position.
        placed[index] = PackedFrame{name, x, y, size.first, size.second};
        x += size.first + kPadding;
        shelfHeight = std::max(shelfHeight, size.second);
    }
    textureWidth = width;
    // Rounds the height up to a multiple of 4: a last edge at 106 gives 108.
    textureHeight = (y + shelfHeight + kPadding + 3) / 4 * 4;
    return placed;
}

bool SheetBuilder::write(const std::string& folder) const {
    std::vector<std::pair<std::string, std::pair<int, int>>> sizes;
    for (const auto& [name, picture] : frames_) sizes.push_back({name, {picture.width(), picture.height()}});
    int width = 0, height = 0;
    const std::vector<PackedFrame> placed = pack(sizes, width, height);
    // pack() stops widening at the limit, so too many frames show up here as excess height.
    if (width > kMaxTextureSide || height > kMaxTextureSide) {
        std::fprintf(stderr, "assetgen: sheet %s needs %d x %d, more than the texture limit\n", name_.c_str(), width, height);
        return false;
    }

    Picture texture(width, height);
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        cairo_set_source_surface(texture.cr(), frames_[i].second.surface(), placed[i].x, placed[i].y);
        // SOURCE copies colour and alpha instead of blending. The rectangle confines it, since
        // painting the whole surface this way would erase the frames already placed.
        cairo_set_operator(texture.cr(), CAIRO_OPERATOR_SOURCE);
        cairo_rectangle(texture.cr(), placed[i].x, placed[i].y, placed[i].width, placed[i].height);
        cairo_fill(texture.cr());
    }

    engine::AutoreleasePool pool;
    auto* frameTable = engine::Dictionary::create();
    for (const PackedFrame& f : placed) {
        auto* entry = engine::Dictionary::create();
        entry->setObject(engine::String::create(rectText(f)), "frame");
        // Frames are packed untrimmed and unturned, so the offset is zero and the source size
        // equals the rectangle's size.
        entry->setObject(engine::String::create("{0,0}"), "offset");
        entry->setObject(engine::String::create(engine::formatText("{%d,%d}", f.width, f.height)), "sourceSize");
        entry->setObject(engine::Bool::create(false), "rotated");
        frameTable->setObject(entry, f.name);
    }
    auto* metadata = engine::Dictionary::create();
    metadata->setObject(engine::Integer::create(2), "format");
    metadata->setObject(engine::String::create(engine::formatText("{%d,%d}", width, height)), "size");
    // Must match the file name used for the archive at the end.
    metadata->setObject(engine::String::create(name_ + ".pvr.ccz"), "textureFileName");
    auto* root = engine::Dictionary::create();
    root->setObject(frameTable, "frames");
    root->setObject(metadata, "metadata");

    // The archive holds the decoded pixels, so the game opens it with one inflate.
    engine::Image pixels;
    pixels.width = width;
    pixels.height = height;
    pixels.rgba = texture.straightRgba();
    const std::string archive = engine::encodeTextureArchivePixels(pixels, settings::kTextureArchiveKey);
    if (archive.empty()) return false;
    return writeFile(folder + "/" + name_ + ".plist", engine::writePlist(root)) &&
           writeFile(folder + "/" + name_ + ".pvr.ccz", archive);
}

} // namespace assetgen
