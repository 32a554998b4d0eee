#pragma once
// Particle files may carry their picture inline ("textureImageData": base64 of a gzip'd
// picture file). Used when the named texture file cannot be found.
#include <string>

namespace engine {

class Texture2D;

// Decodes the data, adds the texture to the texture cache under `name` and returns it; null
// (with a log line) for damaged data or a picture the decoders do not know.
Texture2D* textureFromEmbeddedData(const std::string& name, const std::string& base64Gzip);

// The two steps, for tests: false on damaged input or output above `limit` bytes.
bool decodeBase64(const std::string& text, std::string& out);
bool gunzip(const std::string& compressed, std::string& out, size_t limit);

} // namespace engine
