// PNG writing through libpng's simplified API.
#include <png.h>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/MediaCodecs.h"

namespace engine {

bool writePngFile(const Image& image, const std::string& path) {
    if (!image.isValid()) {
        log("png %s: image of %dx%d with %zu bytes is inconsistent", path.c_str(), image.width, image.height,
            image.rgba.size());
        return false;
    }
    // libpng removes what it fails to write: a device or directory must never be its target.
    if (isNonRegularFile(path)) {
        log("png %s: cannot write (it exists and is not a regular file)", path.c_str());
        return false;
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), 0, nullptr)) {
        log("png %s: cannot write (%s)", path.c_str(), png.message);
        png_image_free(&png);
        return false;
    }
    return true;
}

} // namespace engine
