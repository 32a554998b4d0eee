// Installs the media module's picture decoders and sprite-sheet reader in the engine.
#include "engine/MediaCodecs.h"

#include <cstring>

#include "engine/SpriteFrameCache.h"
#include "render/SpriteSheetLoader.h"

namespace engine {
namespace {

// Lowers ASCII letters of the name only, so the suffix must be given in lower case: "ICON.PNG"
// ends with ".png".
bool endsWith(const std::string& name, const char* suffix) {
    const std::size_t n = std::strlen(suffix);
    if (name.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = name[name.size() - n + i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != suffix[i]) return false;
    }
    return true;
}

} // namespace

void registerMediaCodecs() {
    SpriteFrameCache::getInstance().setSheetLoader(loadSpriteSheet);
    // Each registration joins a test on the file name to a decoding and a measuring function. The
    // lambdas leave out the trailing description argument that those functions take.
    registerImageDecoder(
        [](const std::string& name) { return endsWith(name, ".pvr.ccz"); },
        [](const std::string& bytes, Image& out) { return decodeArchivedPictureBytes(bytes, out); },
        [](const std::string& bytes, int& width, int& height) { return measureArchivedPictureBytes(bytes, width, height); });
    registerImageDecoder(
        [](const std::string& name) {
            // The extension only leads to the shared decoder, which tells PNG from JPEG by the
            // leading bytes, so a JPEG named .png still decodes.
            return endsWith(name, ".png") || endsWith(name, ".jpg") || endsWith(name, ".jpeg");
        },
        [](const std::string& bytes, Image& out) { return decodePictureBytes(bytes, out); },
        [](const std::string& bytes, int& width, int& height) { return measurePictureBytes(bytes, width, height); });
}

} // namespace engine
