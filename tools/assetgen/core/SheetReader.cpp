/*
 * Opens packed sheets and paints single frames out of them. readSheet() loads the property list
 * and the texture archive into a SheetImage, and paintFrame() cuts one rectangle from its texture.
 * FrameAtlas keeps several such sheets and maps a frame name to a sheet position and a frame
 * position, which find() and draw() look up. load() has to run before either can find a frame.
 */
#include "core/SheetReader.h"

#include <algorithm>
#include <cstdio>
#include <dirent.h>

#include "BuildSettings.h"
#include "core/Files.h"
#include "engine/AutoreleasePool.h"
#include "engine/Plist.h"
#include "engine/TextureArchive.h"
#include "engine/Values.h"

namespace assetgen {

bool readSheet(const std::string& folder, const std::string& name, SheetImage& sheet) {
    std::string xml, archive, png;
    engine::Image pixels;
    // The archive holds either raw pixels or a PNG, and just one of the two outputs is filled. The
    // empty one tells the texture step below which kind it was.
    const bool opened = readFile(folder + "/" + name + ".plist", xml) && readFile(folder + "/" + name + ".pvr.ccz", archive) &&
                        (engine::holdsTexturePixels(archive)
                             ? engine::decodeTextureArchivePixels(archive, settings::kTextureArchiveKey, pixels)
                             : engine::decodeTextureArchive(archive, settings::kTextureArchiveKey, png));
    if (!opened) {
        std::fprintf(stderr, "assetgen: cannot open the sheet %s/%s\n", folder.c_str(), name.c_str());
        return false;
    }
    engine::AutoreleasePool pool;
    auto* frames = dynamic_cast<engine::Dictionary*>(engine::parsePlistDictionary(xml)->objectForKey("frames"));
    sheet.name = name;
    sheet.texture = pixels.rgba.empty() ? Picture::fromPng(png) : Picture::fromStraightRgba(pixels.width, pixels.height, pixels.rgba);
    // Both decoders return a 0 × 0 picture for content they cannot use, so the width covers either
    // kind.
    if (!frames || sheet.texture.width() == 0) return false;
    for (const auto& [frameName, entry] : frames->entries()) {
        auto* frame = dynamic_cast<engine::Dictionary*>(entry.get());
        const engine::String* rect = frame ? frame->valueForKey("frame") : nullptr;
        SheetFrame f{frameName};
        // sscanf returns the number of values read, so a rectangle with fewer than four numbers
        // fails the whole sheet. Frames read before it stay in the sheet.
        if (!rect || std::sscanf(rect->getCString(), "{{%d,%d},{%d,%d}}", &f.x, &f.y, &f.w, &f.h) != 4) return false;
        // Frames are appended, not replaced, so the caller should pass a fresh SheetImage, as
        // load() does.
        sheet.frames.push_back(f);
    }
    return true;
}

void paintFrame(cairo_t* cr, const SheetImage& sheet, const SheetFrame& frame, double x, double y, double scale) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_rectangle(cr, 0, 0, frame.w, frame.h);
    // The clip keeps neighbouring frames of the texture out. It is set after the scaling, so it is
    // measured in frame pixels, and the source is shifted to bring the frame's corner to the
    // origin.
    cairo_clip(cr);
    cairo_set_source_surface(cr, sheet.texture.surface(), -frame.x, -frame.y);
    cairo_paint(cr);
    cairo_restore(cr);
}

std::vector<std::string> sheetNamesIn(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            const std::string file = entry->d_name;
            // The length test rejects a file called just ".plist", while "ui.plist" gives "ui".
            if (file.size() > 6 && file.compare(file.size() - 6, 6, ".plist") == 0) names.push_back(file.substr(0, file.size() - 6));
        }
        closedir(dir);
    }
    // readdir returns entries in no set order, so sorting makes the result repeatable. A folder
    // that cannot be opened gives an empty list.
    std::sort(names.begin(), names.end());
    return names;
}

bool FrameAtlas::load(const std::string& folder, const std::vector<std::string>& sheetNames) {
    for (const std::string& name : sheetNames) {
        sheets_.emplace_back();
        if (!readSheet(folder, name, sheets_.back())) return false;
        // Positions are stored instead of pointers because sheets_ may move its elements as it
        // grows. A name that occurs again in a later sheet replaces the earlier entry.
        for (std::size_t i = 0; i < sheets_.back().frames.size(); ++i)
            index_[sheets_.back().frames[i].name] = {sheets_.size() - 1, i};
    }
    return true;
}

const SheetFrame* FrameAtlas::find(const std::string& frame) const {
    auto it = index_.find(frame);
    // The pointer refers into sheets_, so another load() can invalidate it.
    return it == index_.end() ? nullptr : &sheets_[it->second.first].frames[it->second.second];
}

bool FrameAtlas::draw(cairo_t* cr, double height, const std::string& frame, double x, double y, double anchorX,
                      double anchorY, double scale) const {
    auto it = index_.find(frame);
    if (it == index_.end()) {
        std::fprintf(stderr, "assetgen: no frame %s\n", frame.c_str());
        return false;
    }
    const SheetImage& sheet = sheets_[it->second.first];
    const SheetFrame& f = sheet.frames[it->second.second];
    // Turns the y-up anchor into a y-down top-left corner. In a picture 200 tall, a frame 40 high
    // at y = 50 with anchorY 0.5 gets its top at 200 - 50 - 20 = 130, so its middle is 50 above
    // the bottom.
    paintFrame(cr, sheet, f, x - anchorX * f.w * scale, height - y - (1 - anchorY) * f.h * scale, scale);
    return true;
}

} // namespace assetgen
