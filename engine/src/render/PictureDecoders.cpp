// PNG and JPEG decoding through SDL_image, and the texture-archive wrapper around it.
#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>

#include "engine/Log.h"
#include "engine/MediaCodecs.h"
#include "engine/TextureArchive.h"

namespace engine {
namespace {

// Largest picture decoded: each side (what GPUs take), and all pixels (256 MiB of RGBA).
constexpr uint32_t kMaxPictureSide = 16384;
constexpr uint64_t kMaxPicturePixels = 8192ull * 8192ull;

uint32_t bigEndian(const std::string& bytes, std::size_t at, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// The size a PNG's header or a JPEG's frame header claims; false when it cannot be found
// (the decoder then judges the file).
bool declaredSize(const std::string& bytes, uint32_t& width, uint32_t& height) {
    if (bytes.size() >= 24 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n", 8) == 0 && bytes.compare(12, 4, "IHDR") == 0) {
        width = bigEndian(bytes, 16, 4);
        height = bigEndian(bytes, 20, 4);
        return true;
    }
    if (bytes.size() < 4 || static_cast<uint8_t>(bytes[0]) != 0xFF || static_cast<uint8_t>(bytes[1]) != 0xD8)
        return false;
    // JPEG segments up to the first frame header (SOF0 ... SOF15 but DHT, JPG and DAC).
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<uint8_t>(bytes[at]) != 0xFF) return false;
        const uint8_t marker = static_cast<uint8_t>(bytes[at + 1]);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // no length
            at += 2;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) return false; // scan data or end before a frame
        const uint32_t length = bigEndian(bytes, at + 2, 2);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7 || at + 9 > bytes.size()) return false;
            height = bigEndian(bytes, at + 5, 2);
            width = bigEndian(bytes, at + 7, 2);
            return true;
        }
        if (length < 2) return false;
        at += 2 + length;
    }
    return false;
}

// Copies a surface into RGBA8 rows, whatever its pixel format or pitch.
bool surfaceToImage(SDL_Surface* surface, Image& out) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.rgba.data() + y * rowBytes, static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    rowBytes);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    out = std::move(image);
    return true;
}

} // namespace

bool decodePictureBytes(const std::string& bytes, Image& out, const std::string& what) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        log("picture %s: %zu bytes cannot be a picture", what.c_str(), bytes.size());
        return false;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) {
        log("picture %s: %s", what.c_str(), SDL_GetError());
        return false;
    }
    const bool known = IMG_isPNG(stream) || IMG_isJPG(stream);
    uint32_t width = 0, height = 0;
    if (known && declaredSize(bytes, width, height) &&
        (width > kMaxPictureSide || height > kMaxPictureSide || uint64_t(width) * height > kMaxPicturePixels)) {
        SDL_RWclose(stream);
        log("picture %s: %u x %u pixels is larger than %u per side or %llu in all", what.c_str(), width, height,
            kMaxPictureSide, static_cast<unsigned long long>(kMaxPicturePixels));
        return false;
    }
    SDL_Surface* surface = known ? IMG_Load_RW(stream, 0) : nullptr;
    SDL_RWclose(stream);
    if (!surface) {
        log("picture %s: %s", what.c_str(), known ? IMG_GetError() : "neither PNG nor JPEG");
        return false;
    }
    const bool ok = surface->w > 0 && surface->h > 0 && surfaceToImage(surface, out);
    SDL_FreeSurface(surface);
    if (!ok) log("picture %s: cannot convert to RGBA", what.c_str());
    return ok;
}

bool decodeArchivedPictureBytes(const std::string& bytes, Image& out, const std::string& what) {
    std::string picture;
    if (!decodeTextureArchive(bytes, picture)) {
        log("picture %s: cannot open the texture archive", what.c_str());
        return false;
    }
    return decodePictureBytes(picture, out, what);
}

} // namespace engine
