#pragma once
// Picture file codecs of the media module: PNG (libspng) and JPEG (libjpeg-turbo) decoding, texture
// texture archives (".pvr.ccz" names), and PNG writing (libpng) for screenshots.
#include <cstdint>
#include <string>

#include "engine/Image.h"

namespace engine {

// Registers the PNG, JPEG and ".pvr.ccz" decoders with the image loader and installs the
// sprite-sheet reader in the sprite-frame cache. Calling it again registers them again, which
// is harmless (after clearImageDecoders() it is needed). Main thread, at start.
void registerMediaCodecs();

// Decodes PNG or JPEG file bytes into RGBA8, top row first. False (and a log line naming
// `what`) for anything else: damaged or cut-short files of any length (decoded in time bounded
// by their size), and pictures whose header claims more than 16384 pixels on a side or
// 8192 x 8192 in all (refused before any pixel memory is taken); `out` is then untouched.
// Safe from any thread.
bool decodePictureBytes(const std::string& bytes, Image& out, const std::string& what = "picture");
// The size a PNG's header chunk or a JPEG's frame header claims, read without decoding
// anything; false when the bytes hold no such header where the format puts it (the decoder
// then judges the file).
bool pictureHeaderSize(const std::string& bytes, uint32_t& width, uint32_t& height);
// Decodes a texture archive (opened with the installed key) of either form: pixels, or a
// picture file's bytes.
bool decodeArchivedPictureBytes(const std::string& bytes, Image& out, const std::string& what = "archive");
// The size of the picture decodePictureBytes or decodeArchivedPictureBytes would decode, read
// from the headers (an archive of the pixel form is not inflated); false, with a log line,
// where the header is refused (damage past the header is found only by decoding).
bool measurePictureBytes(const std::string& bytes, int& width, int& height, const std::string& what = "picture");
bool measureArchivedPictureBytes(const std::string& bytes, int& width, int& height,
                                 const std::string& what = "archive");

// Writes an RGBA8 image as a PNG file. False (and a log line) when the image is inconsistent
// or the file cannot be written.
bool writePngFile(const Image& image, const std::string& path);

} // namespace engine
