#pragma once
// Decoded pictures and the registry of picture decoders.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// A decoded picture: RGBA8 with straight alpha, rows from top to bottom, width*height*4 bytes.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // True when the sizes are positive and the pixel buffer holds exactly width*height*4 bytes.
    bool isValid() const;
};

// Turns a file's bytes into an Image; false when the bytes are not a picture it understands.
using ImageDecoder = std::function<bool(const std::string& bytes, Image& out)>;
// Reads only a picture's size from its file's bytes (its header); false as the decoder would be
// for bytes that cannot be a picture of that size.
using ImageMeasurer = std::function<bool(const std::string& bytes, int& width, int& height)>;

// Registers a decoder (and, when given, its measurer) for the file names `accepts` returns true
// for. Later registrations are asked first, so a module can override an earlier decoder. Main
// thread, before decoding starts.
void registerImageDecoder(std::function<bool(const std::string& name)> accepts, ImageDecoder decode,
                          ImageMeasurer measure = nullptr);
// Decodes with the first decoder that accepts `path`; false when none accepts or it fails, or
// when it returns an inconsistent image. Safe from any thread once registration is over.
bool decodeImage(const std::string& path, const std::string& bytes, Image& out);
// The picture's size only, into `width` and `height`: read by the decoder's measurer, or by
// decoding it when the decoder has none. False as decodeImage would be (`width` and `height`
// are then untouched).
bool measureImage(const std::string& path, const std::string& bytes, int& width, int& height);
// Removes every registered decoder (tests).
void clearImageDecoders();

} // namespace engine
