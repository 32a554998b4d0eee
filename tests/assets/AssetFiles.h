#pragma once
// Finding and opening generated resources the way the game does: bare names looked up in the
// resource folders, pictures decoded, sheets read with their archive opened by the build's key.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace assettest {

// The folders the game searches, in its order.
const std::vector<std::string>& searchFolders();
// Absolute path of a bare name under `root` (its search folders, then the root); "" if absent.
std::string findResource(const std::string& root, const std::string& name);
bool readBytes(const std::string& path, std::string& bytes);

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // straight alpha, top row first
    uint8_t alphaAt(int x, int y) const { return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3]; }
};
// PNG or JPEG file bytes, through the engine's decoders; false for anything else.
bool decodePicture(const std::string& bytes, Picture& out);

struct FrameRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct Sheet {
    std::map<std::string, FrameRect> frames;
    std::string textureFileName;
    int declaredWidth = 0, declaredHeight = 0;
    Picture texture;
    std::string error;  // empty when the sheet opened completely
};
// Reads "<name>.plist" and its texture archive from `root`'s search folders.
Sheet loadSheet(const std::string& root, const std::string& name);

} // namespace assettest
