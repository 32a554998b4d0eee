// assetgen --contact-sheet FILE: every frame of every generated sheet on one PNG, grouped by
// sheet, each with its name, on a checkered night-blue ground so transparency shows.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "Generator.h"
#include "core/Files.h"
#include "core/Picture.h"
#include "core/Text.h"
#include "engine/AutoreleasePool.h"
#include "engine/Plist.h"
#include "engine/TextureArchive.h"
#include "engine/Values.h"

namespace assetgen {
namespace {

constexpr int kColumns = 8, kCell = 160, kThumb = 128, kLabel = 28, kHeader = 44;

struct Frame {
    std::string name;
    int x, y, w, h;
};

struct LoadedSheet {
    std::string name;
    Picture texture{0, 0};
    std::vector<Frame> frames;
};

std::vector<std::string> sheetNames(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            const std::string file = entry->d_name;
            if (file.size() > 6 && file.compare(file.size() - 6, 6, ".plist") == 0) names.push_back(file.substr(0, file.size() - 6));
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool loadSheet(const std::string& folder, const std::string& name, LoadedSheet& sheet) {
    std::string xml, archive, png;
    if (!readFile(folder + "/" + name + ".plist", xml) || !readFile(folder + "/" + name + ".pvr.ccz", archive) ||
        !engine::decodeTextureArchive(archive, settings::kTextureArchiveKey, png)) {
        std::fprintf(stderr, "assetgen: cannot open the sheet %s\n", name.c_str());
        return false;
    }
    engine::AutoreleasePool pool;
    auto* frames = dynamic_cast<engine::Dictionary*>(engine::parsePlistDictionary(xml)->objectForKey("frames"));
    sheet.name = name;
    sheet.texture = Picture::fromPng(png);
    if (!frames || sheet.texture.width() == 0) return false;
    for (const auto& [frameName, entry] : frames->entries()) {
        auto* frame = dynamic_cast<engine::Dictionary*>(entry.get());
        const engine::String* rect = frame ? frame->valueForKey("frame") : nullptr;
        Frame f{frameName, 0, 0, 0, 0};
        if (!rect || std::sscanf(rect->getCString(), "{{%d,%d},{%d,%d}}", &f.x, &f.y, &f.w, &f.h) != 4) return false;
        sheet.frames.push_back(f);
    }
    return true;
}

void drawChecker(cairo_t* cr, double x, double y, double w, double h) {
    for (int row = 0; row * 16 < h; ++row)
        for (int col = 0; col * 16 < w; ++col) {
            cairo_rectangle(cr, x + col * 16, y + row * 16, std::min(16.0, w - col * 16), std::min(16.0, h - row * 16));
            const double shade = (row + col) % 2 ? 0.16 : 0.22;
            cairo_set_source_rgb(cr, shade * 0.7, shade * 0.8, shade * 1.6);
            cairo_fill(cr);
        }
}

void drawCell(cairo_t* cr, const LoadedSheet& sheet, const Frame& frame, double x, double y) {
    drawChecker(cr, x + 4, y + 4, kCell - 8, kThumb + 8);
    const double scale = std::min(1.0, static_cast<double>(kThumb) / std::max(frame.w, frame.h));
    const double w = frame.w * scale, h = frame.h * scale;
    cairo_save(cr);
    cairo_translate(cr, x + (kCell - w) / 2, y + 8 + (kThumb - h) / 2);
    cairo_scale(cr, scale, scale);
    cairo_rectangle(cr, 0, 0, frame.w, frame.h);
    cairo_clip(cr);
    cairo_set_source_surface(cr, sheet.texture.surface(), -frame.x, -frame.y);
    cairo_paint(cr);
    cairo_restore(cr);
    TextStyle label;
    label.bold = false;
    label.size = 13;
    label.fill = {0.9, 0.92, 1, 1};
    const std::string caption = frame.name + " " + std::to_string(frame.w) + "×" + std::to_string(frame.h);
    label.size = fitTextSize(caption, label, kCell - 6);
    drawText(cr, caption, label, x + kCell / 2.0, y + kThumb + 12 + kLabel / 2.0);
}

bool writeContactSheet(const std::string& file, const std::string& outRoot) {
    std::vector<LoadedSheet> sheets;
    for (const std::string& folder : {outRoot + "/packer", outRoot + "/colourblind/packer"}) {
        for (const std::string& name : sheetNames(folder)) {
            sheets.emplace_back();
            if (!loadSheet(folder, name, sheets.back())) return false;
            if (folder != outRoot + "/packer") sheets.back().name = "colourblind/" + name;
        }
    }
    if (sheets.empty()) {
        std::fprintf(stderr, "assetgen: no sheets under %s/packer\n", outRoot.c_str());
        return false;
    }
    const int rowHeight = kThumb + 16 + kLabel;
    int height = 0;
    for (const LoadedSheet& sheet : sheets)
        height += kHeader + rowHeight * static_cast<int>((sheet.frames.size() + kColumns - 1) / kColumns);
    Picture page(kColumns * kCell, height);
    cairo_t* cr = page.cr();
    cairo_set_source_rgb(cr, 0.05, 0.06, 0.16);
    cairo_paint(cr);
    TextStyle header;
    header.size = 24;
    header.fill = {1, 0.86, 0.4, 1};
    double y = 0;
    for (const LoadedSheet& sheet : sheets) {
        const std::string title = sheet.name + ".plist — " + std::to_string(sheet.frames.size()) + " frames, " +
                                  std::to_string(sheet.texture.width()) + "×" + std::to_string(sheet.texture.height());
        drawText(cr, title, header, kColumns * kCell / 2.0, y + kHeader / 2.0);
        y += kHeader;
        for (std::size_t i = 0; i < sheet.frames.size(); ++i) {
            const double x = static_cast<double>(i % kColumns) * kCell;
            drawCell(cr, sheet, sheet.frames[i], x, y + static_cast<double>(i / kColumns) * rowHeight);
        }
        y += rowHeight * static_cast<double>((sheet.frames.size() + kColumns - 1) / kColumns);
    }
    return writeFile(file, page.png());
}

} // namespace
} // namespace assetgen

ASSETGEN_COMMAND("--contact-sheet", assetgen::writeContactSheet);
