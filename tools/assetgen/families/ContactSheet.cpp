// assetgen --contact-sheet FILE: every frame of every generated sheet on one PNG, grouped by
// sheet, each with its name, on a checkered night-blue ground so transparency shows.
#include <algorithm>
#include <cstdio>
#include <cmath>
#include <string>
#include <vector>

#include "Generator.h"
#include "core/Files.h"
#include "core/Picture.h"
#include "core/SheetReader.h"
#include "core/Text.h"

namespace assetgen {
namespace {

// Reads the sheets already written under the output root and lays their frames out on one page,
// without drawing any art itself. The work goes in two passes over the same list: the first adds
// up the page height, since the picture needs its size at creation, and the second draws with a
// running y. Both passes must use the same header height, row height and rounding, or the last
// rows fall off the page.
constexpr int kColumns = 8, kCell = 160, kThumb = 128, kLabel = 28, kHeader = 44;

void drawChecker(cairo_t* cr, double x, double y, double w, double h) {
    // Tiles are clipped at the right and bottom edges: a cell's 152 × 136 ground takes 10 columns
    // and 9 rows, the last of each only 8 wide or tall.
    for (int row = 0; row * 16 < h; ++row)
        for (int col = 0; col * 16 < w; ++col) {
            cairo_rectangle(cr, x + col * 16, y + row * 16, std::min(16.0, w - col * 16), std::min(16.0, h - row * 16));
            const double shade = (row + col) % 2 ? 0.16 : 0.22;
            cairo_set_source_rgb(cr, shade * 0.7, shade * 0.8, shade * 1.6);
            cairo_fill(cr);
        }
}

void drawCell(cairo_t* cr, const SheetImage& sheet, const SheetFrame& frame, double x, double y) {
    drawChecker(cr, x + 4, y + 4, kCell - 8, kThumb + 8);
    // Frames are shrunk to fit, never enlarged: 560 × 660 gives 128 / 660, about 0.19, while a 44
    // × 44 frame stays at 1.
    const double scale = std::min(1.0, static_cast<double>(kThumb) / std::max(frame.w, frame.h));
    const double w = frame.w * scale, h = frame.h * scale;
    paintFrame(cr, sheet, frame, x + (kCell - w) / 2, y + 8 + (kThumb - h) / 2, scale);
    TextStyle label;
    label.bold = false;
    label.size = 13;
    label.fill = {0.9, 0.92, 1, 1};
    const std::string caption = frame.name + " " + std::to_string(frame.w) + "×" + std::to_string(frame.h);
    label.size = fitTextSize(caption, label, kCell - 6);
    drawText(cr, caption, label, x + kCell / 2.0, y + kThumb + 12 + kLabel / 2.0);
}

bool writeContactSheet(const std::string& file, const std::string& outRoot) {
    std::vector<SheetImage> sheets;
    for (const std::string& folder : {outRoot + "/packer", outRoot + "/colourblind/packer"}) {
        for (const std::string& name : sheetNamesIn(folder)) {
            sheets.emplace_back();
            if (!readSheet(folder, name, sheets.back())) return false;
            // Both folders can hold a sheet of the same name, such as "bubbles", so the prefix
            // tells their headers apart.
            if (folder != outRoot + "/packer") sheets.back().name = "colourblind/" + name;
        }
    }
    if (sheets.empty()) {
        std::fprintf(stderr, "assetgen: no sheets under %s/packer\n", outRoot.c_str());
        return false;
    }
    const int rowHeight = kThumb + 16 + kLabel;
    // Adding kColumns - 1 rounds the row count up: 9 frames give 16 / 8 = 2 rows, so 44 + 2 * 172
    // = 388 pixels. An empty sheet takes just its header.
    int height = 0;
    for (const SheetImage& sheet : sheets)
        height += kHeader + rowHeight * static_cast<int>((sheet.frames.size() + kColumns - 1) / kColumns);
    Picture page(kColumns * kCell, height);
    cairo_t* cr = page.cr();
    cairo_set_source_rgb(cr, 0.05, 0.06, 0.16);
    cairo_paint(cr);
    TextStyle header;
    header.size = 24;
    header.fill = {1, 0.86, 0.4, 1};
    double y = 0;
    for (const SheetImage& sheet : sheets) {
        const std::string title = sheet.name + ".plist — " + std::to_string(sheet.frames.size()) + " frames, " +
                                  std::to_string(sheet.texture.width()) + "×" + std::to_string(sheet.texture.height());
        drawText(cr, title, header, kColumns * kCell / 2.0, y + kHeader / 2.0);
        y += kHeader;
        for (std::size_t i = 0; i < sheet.frames.size(); ++i) {
            // Frame 10 lands in column 2 of row 1, at x = 320 and 172 below the first row.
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
