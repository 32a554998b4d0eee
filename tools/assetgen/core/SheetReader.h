#pragma once
// Reads a generated sheet back: its frame rectangles and its texture, opened with the build's
// texture-archive key (used by the review pictures).
#include <map>
#include <string>
#include <vector>

#include "core/Picture.h"

namespace assetgen {

struct SheetFrame {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
};

struct SheetImage {
    std::string name;
    Picture texture{0, 0};
    std::vector<SheetFrame> frames;  // in file order
};

// Reads "<folder>/<name>.plist" and its archive; false (with a message) when either is damaged.
bool readSheet(const std::string& folder, const std::string& name, SheetImage& sheet);
// Paints one frame of a sheet with its top-left corner at (x, y), scaled.
void paintFrame(cairo_t* cr, const SheetImage& sheet, const SheetFrame& frame, double x, double y, double scale = 1.0);
// The sheet names (without ".plist") in a folder, sorted.
std::vector<std::string> sheetNamesIn(const std::string& folder);

// Every frame of several sheets, found by name.
class FrameAtlas {
public:
    bool load(const std::string& folder, const std::vector<std::string>& sheetNames);
    // Draws a frame with its anchor at (x, y) in y-up coordinates of a picture `height` tall.
    bool draw(cairo_t* cr, double height, const std::string& frame, double x, double y, double anchorX = 0.5,
              double anchorY = 0.5, double scale = 1.0) const;
    const SheetFrame* find(const std::string& frame) const;

private:
    std::vector<SheetImage> sheets_;
    std::map<std::string, std::pair<std::size_t, std::size_t>> index_;
};

} // namespace assetgen
