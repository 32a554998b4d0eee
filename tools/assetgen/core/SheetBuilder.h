#pragma once
// Packs named frames into one texture (shelf packing, 2 px apart) and writes the sheet: a
// property list "<name>.plist" with the frame rectangles and the texture as the encrypted
// archive "<name>.pvr.ccz".
#include <string>
#include <utility>
#include <vector>

#include "core/Picture.h"

namespace assetgen {

struct PackedFrame {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;  // in the texture, top-left origin
};

class SheetBuilder {
public:
    explicit SheetBuilder(std::string name) : name_(std::move(name)) {}
    // Adds a frame; a second frame of the same name replaces the first.
    void add(const std::string& frameName, Picture picture);
    // Packs and writes "<name>.plist" and "<name>.pvr.ccz" into `folder`; false on failure.
    bool write(const std::string& folder) const;
    // The placement used by write(): every frame 2 px from its neighbours and the edges.
    static std::vector<PackedFrame> pack(const std::vector<std::pair<std::string, std::pair<int, int>>>& sizes,
                                         int& textureWidth, int& textureHeight);

private:
    std::string name_;
    std::vector<std::pair<std::string, Picture>> frames_;
};

} // namespace assetgen
