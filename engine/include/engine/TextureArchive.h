#pragma once
// The engine's texture archive (".pvr.ccz" names): a picture file's bytes, deflated and then
// encrypted with XXTEA under a four-word key. The layout is described in docs/formats.md.
#include <cstdint>
#include <string>

namespace engine {

// Installs the key used by the one-argument decodeTextureArchive (the application does this at
// start from its build settings). The four words are copied; safe to call from any thread.
void setTextureArchiveKey(const uint32_t key[4]);
// True once a key has been installed.
bool hasTextureArchiveKey();

// Wraps a picture file's bytes into an archive. Empty result when the input is over 256 MiB.
std::string encodeTextureArchive(const std::string& pictureBytes, const uint32_t key[4]);

// Unwraps an archive into `pictureBytes`. False (with a log line, `pictureBytes` untouched) on
// bad magic or version, impossible lengths, a wrong key or damaged data.
bool decodeTextureArchive(const std::string& archive, const uint32_t key[4], std::string& pictureBytes);
// Same with the installed key; false when none is installed.
bool decodeTextureArchive(const std::string& archive, std::string& pictureBytes);

// True when the bytes start with the archive's magic (a cheap test before decoding).
bool looksLikeTextureArchive(const std::string& bytes);

} // namespace engine
