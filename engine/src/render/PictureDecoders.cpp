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
