#include "engine/TextureArchive.h"

#include <zlib.h>

#include <cstring>
#include <mutex>
#include <vector>

#include "archive/Xxtea.h"
#include "engine/Log.h"

namespace engine {
namespace {

constexpr char kMagic[4] = {'B', 'T', 'X', 'A'};
constexpr uint8_t kVersion = 1;
constexpr std::size_t kHeaderSize = 20;
constexpr uint64_t kMaxPlainLength = 256ull * 1024 * 1024;
// Deflate never shrinks data by more than about 1032:1; a header claiming more is forged.
constexpr uint64_t kMaxDeflateRatio = 1032;

std::mutex keyMutex;
uint32_t installedKey[4] = {0, 0, 0, 0};
bool keyInstalled = false;

void putWord(std::string& out, std::size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

uint32_t getWord(const std::string& in, std::size_t at) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(static_cast<uint8_t>(in[at + i])) << (8 * i);
    return value;
}

// Length of the encrypted region for D deflated bytes: a multiple of 4, at least 8.
std::size_t paddedLength(std::size_t deflated) {
    std::size_t padded = (deflated + 3) / 4 * 4;
    return padded < 8 ? 8 : padded;
}

std::vector<uint32_t> bytesToWords(const std::string& bytes, std::size_t at, std::size_t length) {
    std::vector<uint32_t> words(length / 4);
    for (std::size_t i = 0; i < words.size(); ++i) words[i] = getWord(bytes, at + 4 * i);
    return words;
}

uint32_t crcOf(const std::string& bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t chunk = std::min<std::size_t>(bytes.size() - done, 1u << 30);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data() + done), static_cast<uInt>(chunk));
        done += chunk;
    }
    return static_cast<uint32_t>(crc);
}

// Inflates exactly `plainLength` bytes from a zlib stream that must end there.
bool inflateExactly(const uint8_t* data, std::size_t length, std::size_t plainLength, std::string& out) {
    std::string plain(plainLength, '\0');
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(length);
    // One spare byte tells a stream that is longer than announced from one that fits.
    unsigned char spare = 0;
    stream.next_out = plainLength ? reinterpret_cast<Bytef*>(&plain[0]) : &spare;
    stream.avail_out = static_cast<uInt>(plainLength ? plainLength : 1);
    int status = inflate(&stream, Z_FINISH);
    if (status != Z_STREAM_END && plainLength && stream.avail_out == 0) {
        stream.next_out = &spare;
        stream.avail_out = 1;
        status = inflate(&stream, Z_FINISH);
    }
    const bool ok = status == Z_STREAM_END && stream.total_out == plainLength && stream.avail_in == 0;
    inflateEnd(&stream);
    if (ok) out.swap(plain);
    return ok;
}

} // namespace

void setTextureArchiveKey(const uint32_t key[4]) {
    std::lock_guard<std::mutex> lock(keyMutex);
    std::memcpy(installedKey, key, sizeof installedKey);
    keyInstalled = true;
}

bool hasTextureArchiveKey() {
    std::lock_guard<std::mutex> lock(keyMutex);
    return keyInstalled;
}

bool looksLikeTextureArchive(const std::string& bytes) {
    return bytes.size() >= sizeof kMagic && std::memcmp(bytes.data(), kMagic, sizeof kMagic) == 0;
}

std::string encodeTextureArchive(const std::string& pictureBytes, const uint32_t key[4]) {
    if (pictureBytes.size() > kMaxPlainLength) {
        log("texture archive: picture of %zu bytes is over the 256 MiB limit", pictureBytes.size());
        return {};
    }
    uLongf deflatedLength = compressBound(static_cast<uLong>(pictureBytes.size()));
    std::string deflated(deflatedLength, '\0');
    if (compress2(reinterpret_cast<Bytef*>(&deflated[0]), &deflatedLength,
                  reinterpret_cast<const Bytef*>(pictureBytes.data()), static_cast<uLong>(pictureBytes.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        log("texture archive: deflate failed");
        return {};
    }
    deflated.resize(deflatedLength);
    const std::size_t padded = paddedLength(deflated.size());
    deflated.resize(padded, '\0');

    std::vector<uint32_t> words = bytesToWords(deflated, 0, padded);
    xxtea::encrypt(words.data(), words.size(), key);

    std::string archive(kHeaderSize + padded, '\0');
    std::memcpy(&archive[0], kMagic, sizeof kMagic);
    archive[4] = static_cast<char>(kVersion);
    putWord(archive, 8, static_cast<uint32_t>(pictureBytes.size()));
    putWord(archive, 12, static_cast<uint32_t>(deflatedLength));
    putWord(archive, 16, crcOf(pictureBytes));
    for (std::size_t i = 0; i < words.size(); ++i) putWord(archive, kHeaderSize + 4 * i, words[i]);
    return archive;
}

bool decodeTextureArchive(const std::string& archive, const uint32_t key[4], std::string& pictureBytes) {
    if (archive.size() < kHeaderSize + 8 || !looksLikeTextureArchive(archive)) {
        log("texture archive: not an archive (%zu bytes, bad magic or too short)", archive.size());
        return false;
    }
    if (static_cast<uint8_t>(archive[4]) != kVersion || archive[5] || archive[6] || archive[7]) {
        log("texture archive: unknown version %u", static_cast<unsigned>(static_cast<uint8_t>(archive[4])));
        return false;
    }
    const uint64_t plainLength = getWord(archive, 8);
    const uint64_t deflatedLength = getWord(archive, 12);
    const uint32_t expectedCrc = getWord(archive, 16);
    const std::size_t payload = archive.size() - kHeaderSize;
    if (plainLength > kMaxPlainLength || deflatedLength == 0 || deflatedLength > payload ||
        paddedLength(deflatedLength) != payload || plainLength > deflatedLength * kMaxDeflateRatio) {
        log("texture archive: impossible lengths (plain %llu, deflated %llu, file %zu)",
            static_cast<unsigned long long>(plainLength), static_cast<unsigned long long>(deflatedLength),
            archive.size());
        return false;
    }

    std::vector<uint32_t> words = bytesToWords(archive, kHeaderSize, payload);
    xxtea::decrypt(words.data(), words.size(), key);
    std::vector<uint8_t> deflated(payload);
    for (std::size_t i = 0; i < words.size(); ++i)
        for (int b = 0; b < 4; ++b) deflated[4 * i + b] = static_cast<uint8_t>(words[i] >> (8 * b));

    for (std::size_t i = deflatedLength; i < payload; ++i) {
        if (deflated[i] != 0) {
            log("texture archive: wrong key or damaged data (padding)");
            return false;
        }
    }
    std::string plain;
    if (!inflateExactly(deflated.data(), deflatedLength, plainLength, plain) || crcOf(plain) != expectedCrc) {
        log("texture archive: wrong key or damaged data");
        return false;
    }
    pictureBytes.swap(plain);
    return true;
}

bool decodeTextureArchive(const std::string& archive, std::string& pictureBytes) {
    uint32_t key[4];
    {
        std::lock_guard<std::mutex> lock(keyMutex);
        if (!keyInstalled) {
            log("texture archive: no key installed");
            return false;
        }
        std::memcpy(key, installedKey, sizeof key);
    }
    return decodeTextureArchive(archive, key, pictureBytes);
}

} // namespace engine
