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

// Registers a decoder for the file names `accepts` returns true for. Later registrations are
// asked first, so a module can override an earlier decoder. Main thread, before decoding starts.
void registerImageDecoder(std::function<bool(const std::string& name)> accepts, ImageDecoder decode);
// Decodes with the first decoder that accepts `path`; false when none accepts or it fails, or
// when it returns an inconsistent image. Safe from any thread once registration is over.
bool decodeImage(const std::string& path, const std::string& bytes, Image& out);
// Removes every registered decoder (tests).
void clearImageDecoders();

} // namespace engine
