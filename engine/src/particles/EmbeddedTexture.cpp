/*
 * Turns picture data embedded in a particle file into a cached texture. The text passes through
 * decodeBase64() and gunzip(), and the unpacked picture file goes to the texture cache. A failure
 * at any of these steps ends in a null texture and one log line.
 */
#include "particles/EmbeddedTexture.h"

#include <zlib.h>

#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"

namespace engine {
namespace {
// Bounds the unpacked picture file, so a small input cannot expand without limit.
constexpr size_t kMaxPictureBytes = 64u << 20;

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
} // namespace

bool decodeBase64(const std::string& text, std::string& out) {
    out.clear();
    unsigned buffer = 0;
    int bits = 0;
    bool ended = false;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') {
            ended = true;
            continue;
        }
        int v = base64Value(c);
        // After the first padding sign only white space and more padding are accepted.
        if (v < 0 || ended) return false;
        buffer = (buffer << 6) | unsigned(v);
        bits += 6;
        // "TWE=" gives 12 bits after two letters: "M" is written and 4 bits stay. The third letter
        // makes 10: "a" is written, and the last 2 bits are dropped. Older bits left in buffer are
        // masked off.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(char((buffer >> bits) & 0xFF));
        }
    }
    return true;
}

bool gunzip(const std::string& compressed, std::string& out, size_t limit) {
    out.clear();
    z_stream z{};
    if (inflateInit2(&z, 15 + 32) != Z_OK) return false; // gzip or zlib header
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    z.avail_in = uInt(compressed.size());
    char chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        status = inflate(&z, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        out.append(chunk, sizeof chunk - z.avail_out);
        // Checked after each chunk, so the output overshoots the limit by at most one chunk before
        // it is refused.
        if (out.size() > limit) {
            status = Z_MEM_ERROR;
            break;
        }
        // A full chunk may mean that more output is waiting even with no input left, so only
        // unused room proves the data too short.
        if (status == Z_OK && z.avail_in == 0 && z.avail_out != 0) {
            status = Z_DATA_ERROR; // input ended before the stream did
            break;
        }
    }
    inflateEnd(&z);
    // Only a stream that reached its end counts, whatever was already written to `out`.
    return status == Z_STREAM_END;
}

Texture2D* textureFromEmbeddedData(const std::string& name, const std::string& base64Gzip) {
    std::string packed, bytes;
    Texture2D* texture = nullptr;
    if (decodeBase64(base64Gzip, packed) && gunzip(packed, bytes, kMaxPictureBytes))
        texture = TextureCache::getInstance().addImageBytes(name, bytes);
    if (!texture) log("particles: the embedded picture for %s is damaged", name.c_str());
    return texture;
}

} // namespace engine
