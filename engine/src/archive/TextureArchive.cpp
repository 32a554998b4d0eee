/*
 * Packs a picture file's bytes or decoded RGBA pixels into an encrypted archive, and opens such
 * archives again. Both forms share one layout: a plain 20-byte header, then a zlib stream padded
 * with zeros to whole words and encrypted with XXTEA. Encoding builds the header with headerOf and
 * the rest with sealBody; decoding runs readHeader, then lengthsFit, then openBody, so the sizes
 * are checked before memory is taken for them. The overloads without a key argument use one
 * installed key, shared behind a mutex and set beforehand with setTextureArchiveKey. Failures are
 * logged, and a failed decode leaves the caller's output as it was.
 */
#include "engine/TextureArchive.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "archive/Xxtea.h"
#include "engine/Log.h"

namespace engine {
namespace {

constexpr char kMagic[4] = {'B', 'T', 'X', 'A'};
constexpr uint8_t kFileVersion = 1;   // the body holds a picture file's bytes
constexpr uint8_t kPixelsVersion = 2; // the body holds decoded pixels
constexpr uint8_t kFormatRgba8888 = 1;
// Magic at 0, version at 4, format at 5, two zero bytes at 6 and 7, then three little-endian words
// at 8, 12 and 16. The header is not encrypted, so the kind of archive and its sizes can be read
// without a key.
constexpr std::size_t kHeaderSize = 20;
// Also keeps a plain length well inside the 32-bit header word that stores it.
constexpr uint64_t kMaxPlainLength = 256ull * 1024 * 1024;
// The largest picture held as pixels: the picture decoders' limits (256 MiB of RGBA).
constexpr uint64_t kMaxSide = 16384;
// 67,108,864 pixels of 4 bytes are exactly kMaxPlainLength, so a size that passes here cannot fail
// that limit later. A picture 16384 wide may therefore be at most 4096 high. Raise the two limits
// together.
constexpr uint64_t kMaxPixels = 8192ull * 8192ull;
// Deflate never shrinks data by more than about 1032:1; a header claiming more is forged.
constexpr uint64_t kMaxDeflateRatio = 1032;
// Pixels deflate at libdeflate's level 9: its strongest (12) made the asset generator take
// 2.5 times as long for archives only 3 % smaller.
constexpr int kPixelsLevel = 9;

// Guards installedKey and keyInstalled together, so a reader cannot see the flag set with a
// half-written key.
std::mutex keyMutex;
uint32_t installedKey[4] = {0, 0, 0, 0};
bool keyInstalled = false;

constexpr bool kLittleEndianHost = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

// Writes byte by byte, lowest first, so the file is the same on every host: 0x01020304 is stored
// as 04 03 02 01. The string must already reach at + 4 bytes.
void putWord(std::string& out, std::size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

uint32_t getWord(const std::string& in, std::size_t at) {
    uint32_t value = 0;
    // The inner cast to uint8_t matters where char is signed: a byte 0xFF would otherwise widen to
    // 0xFFFFFFFF and set the higher bytes too.
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(static_cast<uint8_t>(in[at + i])) << (8 * i);
    return value;
}

// Length of the encrypted region for D deflated bytes: a multiple of 4, at least 8.
std::size_t paddedLength(std::size_t deflated) {
    // 9 bytes become 12 and 5 become 8. 3 round up to 4 and are then raised to 8, because XXTEA
    // leaves blocks of fewer than two words unencrypted.
    std::size_t padded = (deflated + 3) / 4 * 4;
    return padded < 8 ? 8 : padded;
}

// The cipher's words are little-endian; on such a host a word's bytes in memory are the file's.
void swapWordsOnBigEndianHost(std::vector<uint32_t>& words) {
    // Swapping twice restores the words, so the same function serves before the cipher and after
    // it.
    if (kLittleEndianHost) return;
    for (uint32_t& w : words) w = (w >> 24) | ((w >> 8) & 0xFF00u) | ((w << 8) & 0xFF0000u) | (w << 24);
}

// Copying gives the cipher aligned words to change in place. Bytes after the last whole word would
// be dropped, so callers pass a multiple of 4: sealBody pads first, and openBody relies on
// lengthsFit.
std::vector<uint32_t> bytesToWords(const char* bytes, std::size_t length) {
    std::vector<uint32_t> words(length / 4);
    std::memcpy(words.data(), bytes, words.size() * 4);
    swapWordsOnBigEndianHost(words);
    return words;
}

// zlib's crc32 takes its length as a uInt, so longer data goes through in pieces of at most 1 GiB.
// Feeding each result into the next call gives the same value as one pass; empty input gives 0.
uint32_t crcOf(const uint8_t* bytes, std::size_t length) {
    uLong crc = crc32(0L, Z_NULL, 0);
    std::size_t done = 0;
    while (done < length) {
        const std::size_t chunk = std::min<std::size_t>(length - done, 1u << 30);
        crc = crc32(crc, bytes + done, static_cast<uInt>(chunk));
        done += chunk;
    }
    return static_cast<uint32_t>(crc);
}

// The archive: `header`, then the deflated bytes padded with zeros and encrypted.
std::string sealBody(const std::string& header, const std::string& deflated, const uint32_t key[4]) {
    std::string body = deflated;
    // The padding has to be zeros, because openBody rejects an archive with any other value there.
    body.resize(paddedLength(deflated.size()), '\0');
    std::vector<uint32_t> words = bytesToWords(body.data(), body.size());
    xxtea::encrypt(words.data(), words.size(), key);
    swapWordsOnBigEndianHost(words);
    std::string archive = header;
    archive.append(reinterpret_cast<const char*>(words.data()), words.size() * 4);
    return archive;
}

// The words differ by version. A picture file stores plain length, deflated length and CRC-32;
// pixels store width, height and deflated length. Bytes 6 and 7 keep the zero fill, which
// readHeader insists on.
std::string headerOf(uint8_t version, uint8_t format, uint32_t a, uint32_t b, uint32_t c) {
    std::string header(kHeaderSize, '\0');
    std::memcpy(&header[0], kMagic, sizeof kMagic);
    header[4] = static_cast<char>(version);
    header[5] = static_cast<char>(format);
    putWord(header, 8, a);
    putWord(header, 12, b);
    putWord(header, 16, c);
    return header;
}

// Inflates a zlib stream of exactly `length` bytes into exactly `plainLength` bytes at `out`
// (its Adler-32 checked). False for a damaged stream, one that ends before or after `length`
// bytes, or one that gives more or fewer bytes.
bool inflateExactly(const uint8_t* data, std::size_t length, uint8_t* out, std::size_t plainLength) {
    std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!inflater) return false;
    unsigned char spare = 0; // an empty output still needs an address
    std::size_t used = 0, produced = 0;
    // Because `produced` is passed, libdeflate reports success even when the stream yields fewer
    // bytes than the buffer holds, and `used` shows where the stream ended. Both therefore need
    // comparing below; the result code alone would let short output or trailing bytes through.
    const libdeflate_result result = libdeflate_zlib_decompress_ex(
        inflater.get(), data, length, plainLength ? out : &spare, plainLength, &used, &produced);
    return result == LIBDEFLATE_SUCCESS && used == length && produced == plainLength;
}

// The three header words at 8, 12 and 16 (their meaning depends on the version).
struct Opened {
    uint32_t a = 0, b = 0, c = 0;
};

// Both versions: the magic, the expected version (with its format byte) and the zero bytes.

bool readHeader(const std::string& archive, uint8_t version, Opened& header) {
    // 8 bytes is the smallest body paddedLength gives, so nothing under 28 bytes can be an
    // archive. This also keeps the fixed header offsets read below inside the string.
    if (archive.size() < kHeaderSize + 8 || !looksLikeTextureArchive(archive)) {
        log("texture archive: not an archive (%zu bytes, bad magic or too short)", archive.size());
        return false;
    }
    const uint8_t found = static_cast<uint8_t>(archive[4]);
    if (found != kFileVersion && found != kPixelsVersion) {
        log("texture archive: unknown version %u", static_cast<unsigned>(found));
        return false;
    }
    if (found != version) {
        log("texture archive: holds %s", found == kPixelsVersion ? "pixels, not a picture file" : "a picture file, not pixels");
        return false;
    }
    const uint8_t format = static_cast<uint8_t>(archive[5]);
    // Pixels need format 1 and a picture file needs 0. Refusing nonzero reserved bytes leaves them
    // free for a later meaning that this reader would then reject rather than misread.
    if (format != (version == kPixelsVersion ? kFormatRgba8888 : 0) || archive[6] || archive[7]) {
        log("texture archive: unknown pixel format %u or reserved bytes %u %u", static_cast<unsigned>(format),
            static_cast<unsigned>(static_cast<uint8_t>(archive[6])), static_cast<unsigned>(static_cast<uint8_t>(archive[7])));
        return false;
    }
    header.a = getWord(archive, 8);
    header.b = getWord(archive, 12);
    header.c = getWord(archive, 16);
    return true;
}

// A deflated length D that fits the file exactly and a plain length within deflate's reach,
// checked before anything is decrypted or allocated.
bool lengthsFit(const std::string& archive, uint64_t plainLength, uint64_t deflatedLength) {
    const std::size_t payload = archive.size() - kHeaderSize;
    // The order matters: D is held to the payload size before paddedLength rounds it up, so the
    // rounding cannot overflow. For D = 10 the body must be 12 bytes and the file 32, and the
    // plain length may be at most 10 * 1032 = 10320.
    if (plainLength > kMaxPlainLength || deflatedLength == 0 || deflatedLength > payload ||
        paddedLength(deflatedLength) != payload || plainLength > deflatedLength * kMaxDeflateRatio) {
        log("texture archive: impossible lengths (plain %llu, deflated %llu, file %zu)",
            static_cast<unsigned long long>(plainLength), static_cast<unsigned long long>(deflatedLength),
            archive.size());
        return false;
    }
    return true;
}

// Decrypts the body and inflates its D deflated bytes into `plainLength` bytes at `out`.
bool openBody(const std::string& archive, std::size_t deflatedLength, const uint32_t key[4], uint8_t* out,
              std::size_t plainLength) {
    const std::size_t payload = archive.size() - kHeaderSize;
    std::vector<uint32_t> words = bytesToWords(archive.data() + kHeaderSize, payload);
    xxtea::decrypt(words.data(), words.size(), key);
    swapWordsOnBigEndianHost(words);
    const auto* deflated = reinterpret_cast<const uint8_t*>(words.data());
    // XXTEA does not notice a wrong key; it just yields noise. Nonzero padding reveals that before
    // any inflating is done. When D is a multiple of 4 and at least 8 there is no padding, and the
    // checks in inflateExactly have to catch it.
    for (std::size_t i = deflatedLength; i < payload; ++i) {
        if (deflated[i] != 0) {
            log("texture archive: wrong key or damaged data (padding)");
            return false;
        }
    }
    if (!inflateExactly(deflated, deflatedLength, out, plainLength)) {
        log("texture archive: wrong key or damaged data");
        return false;
    }
    return true;
}

// Hands out a copy so that the slow decrypting and inflating run without the lock, and a key
// installed meanwhile does not affect a decode under way.
bool copyInstalledKey(uint32_t key[4]) {
    std::lock_guard<std::mutex> lock(keyMutex);
    if (!keyInstalled) {
        log("texture archive: no key installed");
        return false;
    }
    // The size comes from installedKey because the parameter `key` is really a pointer, and its
    // sizeof would be the pointer's.
    std::memcpy(key, installedKey, sizeof installedKey);
    return true;
}

} // namespace

// Copies four words from `key`, which the caller need not keep afterwards. A later call replaces
// the key for decodes that start after it.
void setTextureArchiveKey(const uint32_t key[4]) {
    std::lock_guard<std::mutex> lock(keyMutex);
    std::memcpy(installedKey, key, sizeof installedKey);
    keyInstalled = true;
}

bool hasTextureArchiveKey() {
    std::lock_guard<std::mutex> lock(keyMutex);
    return keyInstalled;
}

// Looks at the first four bytes only, so a true result does not mean that the archive will open.
bool looksLikeTextureArchive(const std::string& bytes) {
    return bytes.size() >= sizeof kMagic && std::memcmp(bytes.data(), kMagic, sizeof kMagic) == 0;
}

// Lets a caller choose between decodeTextureArchive and decodeTextureArchivePixels, each of which
// refuses the other's version.
bool holdsTexturePixels(const std::string& bytes) {
    return looksLikeTextureArchive(bytes) && bytes.size() > 4 && static_cast<uint8_t>(bytes[4]) == kPixelsVersion;
}

// Returns an empty string on failure, which cannot be confused with a result, since a finished
// archive has at least 28 bytes. An empty picture is accepted, because its zlib stream is still
// not empty.
std::string encodeTextureArchive(const std::string& pictureBytes, const uint32_t key[4]) {
    if (pictureBytes.size() > kMaxPlainLength) {
        log("texture archive: picture of %zu bytes is over the 256 MiB limit", pictureBytes.size());
        return {};
    }
    // Starts as the worst-case size for the buffer; compress2 then overwrites it with the size
    // really used, and the string is cut to that.
    uLongf deflatedLength = compressBound(static_cast<uLong>(pictureBytes.size()));
    std::string deflated(deflatedLength, '\0');
    if (compress2(reinterpret_cast<Bytef*>(&deflated[0]), &deflatedLength,
                  reinterpret_cast<const Bytef*>(pictureBytes.data()), static_cast<uLong>(pictureBytes.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        log("texture archive: deflate failed");
        return {};
    }
    deflated.resize(deflatedLength);
    const auto* plain = reinterpret_cast<const uint8_t*>(pictureBytes.data());
    return sealBody(headerOf(kFileVersion, 0, static_cast<uint32_t>(pictureBytes.size()),
                             static_cast<uint32_t>(deflatedLength), crcOf(plain, pictureBytes.size())),
                    deflated, key);
}

// The sides are tested for being positive before they are cast to unsigned types, where a negative
// one would turn into a huge number. The pixel buffer must hold exactly 4 bytes per pixel, because
// its length is not stored and the decoder works it out from the sides.
std::string encodeTextureArchivePixels(const Image& image, const uint32_t key[4]) {
    // (Image::isValid lives in the scene module, which this one does not link.)
    const bool consistent = image.width > 0 && image.height > 0 &&
                            image.rgba.size() == std::size_t(image.width) * std::size_t(image.height) * 4;
    if (!consistent || uint64_t(image.width) > kMaxSide || uint64_t(image.height) > kMaxSide ||
        uint64_t(image.width) * uint64_t(image.height) > kMaxPixels) {
        log("texture archive: cannot hold a picture of %d x %d with %zu bytes", image.width, image.height,
            image.rgba.size());
        return {};
    }
    std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> deflater(
        libdeflate_alloc_compressor(kPixelsLevel), libdeflate_free_compressor);
    if (!deflater) {
        log("texture archive: out of memory");
        return {};
    }
    std::string deflated(libdeflate_zlib_compress_bound(deflater.get(), image.rgba.size()), '\0');
    const std::size_t deflatedLength = libdeflate_zlib_compress(deflater.get(), image.rgba.data(), image.rgba.size(),
                                                                &deflated[0], deflated.size());
    if (deflatedLength == 0) {
        log("texture archive: deflate failed");
        return {};
    }
    deflated.resize(deflatedLength);
    // There is no room for a CRC here, so damage to the pixels is found by the Adler-32 inside the
    // zlib stream.
    return sealBody(headerOf(kPixelsVersion, kFormatRgba8888, static_cast<uint32_t>(image.width),
                             static_cast<uint32_t>(image.height), static_cast<uint32_t>(deflatedLength)),
                    deflated, key);
}

// Works in a local string and swaps it into `pictureBytes` only after the CRC matches. The words
// are a = plain length, b = deflated length and c = CRC-32 of the plain bytes. A plain length of 0
// is valid and gives an empty string.
bool decodeTextureArchive(const std::string& archive, const uint32_t key[4], std::string& pictureBytes) {
    Opened header;
    if (!readHeader(archive, kFileVersion, header) || !lengthsFit(archive, header.a, header.b)) return false;
    std::string plain(header.a, '\0');
    auto* out = reinterpret_cast<uint8_t*>(&plain[0]);
    if (!openBody(archive, header.b, key, out, plain.size())) return false;
    if (crcOf(out, plain.size()) != header.c) {
        log("texture archive: wrong key or damaged data");
        return false;
    }
    pictureBytes.swap(plain);
    return true;
}

bool decodeTextureArchive(const std::string& archive, std::string& pictureBytes) {
    uint32_t key[4];
    return copyInstalledKey(key) && decodeTextureArchive(archive, key, pictureBytes);
}

namespace {

// The header of an archive of the pixel form, with its picture size and lengths checked.
bool readPixelsHeader(const std::string& archive, Opened& header) {
    if (!readHeader(archive, kPixelsVersion, header)) return false;
    const uint64_t width = header.a, height = header.b;
    // Each side is limited before the product is formed, and the arithmetic is 64-bit, so two
    // large header words cannot wrap round to a small area.
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide || width * height > kMaxPixels) {
        log("texture archive: impossible picture size %llu x %llu", static_cast<unsigned long long>(width),
            static_cast<unsigned long long>(height));
        return false;
    }
    // The plain length follows from the sides: 100 x 50 pixels need 20000 bytes, so by the deflate
    // ratio D must be at least 20.
    return lengthsFit(archive, width * height * 4, header.c);
}

} // namespace

// Needs no key, since it reads the plain header and leaves the body closed. A true result means
// that the sizes are plausible, not that the pixels will decode.
bool textureArchivePixelSize(const std::string& archive, uint32_t& width, uint32_t& height) {
    Opened header;
    if (!readPixelsHeader(archive, header)) return false;
    width = header.a;
    height = header.b;
    return true;
}

// Decodes into a local image and moves it to `out` at the end. The casts to int cannot lose
// anything, as readPixelsHeader has limited both sides to 16384.
bool decodeTextureArchivePixels(const std::string& archive, const uint32_t key[4], Image& out) {
    Opened header;
    if (!readPixelsHeader(archive, header)) return false;
    const uint64_t width = header.a, height = header.b;
    Image image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.rgba.resize(static_cast<std::size_t>(width * height * 4));
    if (!openBody(archive, header.c, key, image.rgba.data(), image.rgba.size())) return false;
    out = std::move(image);
    return true;
}

bool decodeTextureArchivePixels(const std::string& archive, Image& out) {
    uint32_t key[4];
    return copyInstalledKey(key) && decodeTextureArchivePixels(archive, key, out);
}

} // namespace engine
