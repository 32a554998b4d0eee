#pragma once
// The engine's texture archive (".pvr.ccz" names), deflated and then encrypted with XXTEA under
// a four-word key, in two forms: a picture file's bytes (version 1), or a picture's decoded
// RGBA8 rows (version 2), which open with one inflate straight into the picture's buffer. The
// layout is described in docs/formats.md.
#include <cstdint>
#include <string>

#include "engine/Image.h"

namespace engine {

// Installs the key used by the decoders without a key argument (the application does this at
// start from its build settings). The four words are copied; safe to call from any thread.
void setTextureArchiveKey(const uint32_t key[4]);
// True once a key has been installed.
bool hasTextureArchiveKey();

// Wraps a picture file's bytes into an archive. Empty result when the input is over 256 MiB.
std::string encodeTextureArchive(const std::string& pictureBytes, const uint32_t key[4]);
// Wraps a picture's pixels into an archive of the pixel form. Empty result (with a log line)
// for an inconsistent image or one over the picture decoders' limits (16384 pixels on a side,
// 8192 x 8192 in all).
std::string encodeTextureArchivePixels(const Image& image, const uint32_t key[4]);

// Unwraps an archive of picture-file bytes into `pictureBytes`. False (with a log line,
// `pictureBytes` untouched) on bad magic or version, impossible lengths, a wrong key or damaged
// data.
bool decodeTextureArchive(const std::string& archive, const uint32_t key[4], std::string& pictureBytes);
// Same with the installed key; false when none is installed.
bool decodeTextureArchive(const std::string& archive, std::string& pictureBytes);

// Unwraps an archive of the pixel form into `out`. False (with a log line, `out` untouched) on
// bad magic, version or pixel format, an impossible picture size or lengths (all refused before
// any pixel memory is taken), a wrong key or damaged data.
bool decodeTextureArchivePixels(const std::string& archive, const uint32_t key[4], Image& out);
// Same with the installed key; false when none is installed.
bool decodeTextureArchivePixels(const std::string& archive, Image& out);
// The picture size an archive of the pixel form holds, read from its header alone (no key
// needed, nothing inflated): false, with a log line, where decodeTextureArchivePixels would
// refuse the header or its lengths.
bool textureArchivePixelSize(const std::string& archive, uint32_t& width, uint32_t& height);

// True when the bytes start with the archive's magic (a cheap test before decoding).
bool looksLikeTextureArchive(const std::string& bytes);
// True when they start like an archive of the pixel form.
bool holdsTexturePixels(const std::string& bytes);

} // namespace engine
