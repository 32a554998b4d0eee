/*
 * Keeps one process-wide list of picture decoders, and decodes or measures a picture with the
 * first one that accepts its path. The mutex covers the list only: decoderFor copies the chosen
 * entry, and the decoding itself runs unlocked, so threads can decode at the same time and
 * clearing the list does not disturb them.
 */
#include "engine/Image.h"

#include <mutex>
#include <utility>

namespace engine {
namespace {

struct DecoderEntry {
    std::function<bool(const std::string&)> accepts;
    ImageDecoder decode;
    ImageMeasurer measure;
};

// Never destroyed: the texture loader's worker may still be decoding a picture while the
// process exits and the other statics go.
std::mutex& decodersMutex() {
    static std::mutex* mutex = new std::mutex();
    return *mutex;
}

std::vector<DecoderEntry>& decoders() {
    static std::vector<DecoderEntry>* list = new std::vector<DecoderEntry>();
    return *list;
}

} // namespace

bool Image::isValid() const {
    return width > 0 && height > 0 &&
           rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

void registerImageDecoder(std::function<bool(const std::string& name)> accepts, ImageDecoder decode,
                          ImageMeasurer measure) {
    if (!accepts || !decode) return;
    std::lock_guard<std::mutex> lock(decodersMutex());
    // Goes in front, so a decoder registered later wins over earlier ones for the same path.
    // `measure` may be empty.
    decoders().insert(decoders().begin(), DecoderEntry{std::move(accepts), std::move(decode), std::move(measure)});
}

namespace {

// The first registered decoder that accepts `path`, or none.
DecoderEntry decoderFor(const std::string& path) {
    std::lock_guard<std::mutex> lock(decodersMutex());
    // `accepts` runs under the lock, so it must not register or clear decoders, which would lock
    // the same mutex again.
    for (const DecoderEntry& entry : decoders())
        if (entry.accepts(path)) return entry;
    return {};
}

} // namespace

bool decodeImage(const std::string& path, const std::string& bytes, Image& out) {
    const DecoderEntry chosen = decoderFor(path);
    if (!chosen.decode) return false;
    Image decoded;
    // A decoder's success is not enough: the buffer must also match the sides before `out` is
    // replaced.
    if (!chosen.decode(bytes, decoded) || !decoded.isValid()) return false;
    out = std::move(decoded);
    return true;
}

bool measureImage(const std::string& path, const std::string& bytes, int& width, int& height) {
    const DecoderEntry chosen = decoderFor(path);
    // Also reached when no decoder accepts the path; decodeImage then returns false. Otherwise the
    // whole picture is decoded just for its size.
    if (!chosen.measure) {
        Image decoded;
        if (!decodeImage(path, bytes, decoded)) return false;
        width = decoded.width;
        height = decoded.height;
        return true;
    }
    int w = 0, h = 0;
    if (!chosen.measure(bytes, w, h) || w <= 0 || h <= 0) return false;
    width = w;
    height = h;
    return true;
}

void clearImageDecoders() {
    std::lock_guard<std::mutex> lock(decodersMutex());
    decoders().clear();
}

} // namespace engine
