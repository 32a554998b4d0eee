#include "Common/CryptoAes.h"

#include <nettle/aes.h>
#include <nettle/cbc.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

extern "C" {
#include <b64/cdecode.h>
#include <b64/cencode.h>
}

namespace {

constexpr std::size_t kBlock = 16;
// Keeps every length handed to the libraries well inside their int arguments.
constexpr std::size_t kLargestInput = static_cast<std::size_t>(INT_MAX) - 2 * kBlock;

// One AES key size: its key schedules and block functions, called through nettle's CBC.
template <typename Context, void (*SetEncrypt)(Context*, const uint8_t*), void (*SetDecrypt)(Context*, const uint8_t*),
          void (*Encrypt)(const Context*, size_t, uint8_t*, const uint8_t*),
          void (*Decrypt)(const Context*, size_t, uint8_t*, const uint8_t*)>
struct AesKind {
    static void encryptBlocks(const void* context, size_t length, uint8_t* dst, const uint8_t* src) {
        Encrypt(static_cast<const Context*>(context), length, dst, src);
    }
    static void decryptBlocks(const void* context, size_t length, uint8_t* dst, const uint8_t* src) {
        Decrypt(static_cast<const Context*>(context), length, dst, src);
    }
    static void run(bool encrypt, const uint8_t* key, uint8_t* chain, std::size_t length, uint8_t* output,
                    const uint8_t* input) {
        Context context;
        if (encrypt) {
            SetEncrypt(&context, key);
            cbc_encrypt(&context, &encryptBlocks, kBlock, chain, length, output, input);
        } else {
            SetDecrypt(&context, key);
            cbc_decrypt(&context, &decryptBlocks, kBlock, chain, length, output, input);
        }
    }
};
using Aes128 = AesKind<aes128_ctx, aes128_set_encrypt_key, aes128_set_decrypt_key, aes128_encrypt, aes128_decrypt>;
using Aes192 = AesKind<aes192_ctx, aes192_set_encrypt_key, aes192_set_decrypt_key, aes192_encrypt, aes192_decrypt>;
using Aes256 = AesKind<aes256_ctx, aes256_set_encrypt_key, aes256_set_decrypt_key, aes256_encrypt, aes256_decrypt>;

// Runs `length` bytes (a whole number of blocks) through AES-CBC without padding. Nettle does
// the cipher: it is small and already mapped (the network stack's TLS library links it),
// while OpenSSL's first cipher set-up alone makes about 2 MiB of the program resident.
bool runCbc(bool encrypt, const unsigned char* input, std::size_t length, unsigned char* output,
            const unsigned char* key, int keyLength, const unsigned char* iv) {
    auto* run = keyLength == 16 ? &Aes128::run : keyLength == 24 ? &Aes192::run : keyLength == 32 ? &Aes256::run : nullptr;
    if (!run || !key || !iv || length % kBlock != 0 || length > kLargestInput) return false;
    if (length == 0) return true;
    if (!input || !output) return false;
    uint8_t chain[kBlock];
    std::memcpy(chain, iv, kBlock);
    run(encrypt, key, chain, length, output, input);
    return true;
}

const unsigned char* bytesOf(const std::string& text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// Steps 1 and 2 of the reading side: at most 1023 decoded bytes, whole blocks decrypted into a
// zero-filled buffer as long as the decoded count. Empty for a key of the wrong length.
std::vector<unsigned char> decryptedBuffer(const std::string& text, const std::string& key, int* decodedCount) {
    *decodedCount = 0;
    if (key.size() != CryptoAes::kKeyLength) return {};
    unsigned char decoded[CryptoAes::kDecodeCapacity];
    int count = CryptoAes::decodeBase64(text, decoded, CryptoAes::kDecodeCapacity);
    std::vector<unsigned char> plain(static_cast<std::size_t>(count), 0);
    if (count >= static_cast<int>(kBlock) &&
        !CryptoAes::decodeAESWithCBCS(decoded, static_cast<std::size_t>(count), plain.data(), bytesOf(key),
                                      static_cast<int>(CryptoAes::kKeyLength), bytesOf(key)))
        return {};
    *decodedCount = count;
    return plain;
}

} // namespace

bool CryptoAes::encodeAESWithCBCS(const unsigned char* input, std::size_t length,
                                  unsigned char* output, const unsigned char* key, int keyLength,
                                  const unsigned char* iv) {
    if (length > kLargestInput || (length > 0 && !input)) return false;
    std::size_t padded = (length / kBlock + 1) * kBlock;
    std::vector<unsigned char> plain(padded, 0);
    if (length > 0) std::memcpy(plain.data(), input, length);
    return runCbc(true, plain.data(), padded, output, key, keyLength, iv);
}

bool CryptoAes::decodeAESWithCBCS(const unsigned char* input, std::size_t length,
                                  unsigned char* output, const unsigned char* key, int keyLength,
                                  const unsigned char* iv) {
    return runCbc(false, input, length - length % kBlock, output, key, keyLength, iv);
}

std::string CryptoAes::encodeBase64(const unsigned char* bytes, std::size_t length) {
    constexpr std::size_t kChunk = 3 * 1024;
    // 4 characters per 3 bytes, a line feed per 72 characters, and the state's carried group.
    std::vector<char> code(2 * kChunk + 16);
    base64_encodestate state;
    base64_init_encodestate(&state);
    std::string text;
    for (std::size_t done = 0; bytes && done < length; done += kChunk) {
        std::size_t piece = std::min(kChunk, length - done);
        int produced = base64_encode_block(reinterpret_cast<const char*>(bytes + done),
                                           static_cast<int>(piece), code.data(), &state);
        text.append(code.data(), static_cast<std::size_t>(produced));
    }
    int produced = base64_encode_blockend(code.data(), &state);
    text.append(code.data(), static_cast<std::size_t>(produced));
    return text;
}

namespace {

bool inBase64Alphabet(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

} // namespace

int CryptoAes::decodeBase64(const std::string& raw, unsigned char* out, int capacity) {
    if (!out || capacity < 1) return 0;
    // libb64 skips characters outside the alphabet only where char is signed; on targets where
    // it is unsigned it would decode line feeds and padding as data. It gets the alphabet alone.
    std::string text;
    text.reserve(raw.size());
    for (char c : raw)
        if (inBase64Alphabet(static_cast<unsigned char>(c))) text += c;
    std::memset(out, 0, static_cast<std::size_t>(capacity));
    const std::size_t keep = static_cast<std::size_t>(capacity) - 1;
    // The decoder writes one partial byte past its count; the scratch buffer leaves room.
    constexpr std::size_t kChunk = 1024;
    char scratch[kChunk];
    base64_decodestate state;
    base64_init_decodestate(&state);
    std::size_t kept = 0;
    for (std::size_t done = 0; done < text.size() && kept < keep; done += kChunk) {
        std::size_t piece = std::min(kChunk, text.size() - done);
        int produced = base64_decode_block(text.data() + done, static_cast<int>(piece), scratch, &state);
        std::size_t take = std::min(static_cast<std::size_t>(produced), keep - kept);
        std::memcpy(out + kept, scratch, take);
        kept += take;
    }
    return static_cast<int>(kept);
}

std::string CryptoAes::encodeAES(const std::string& plain, const std::string& key) {
    if (key.size() != kKeyLength || plain.size() > kLargestInput) return "";
    std::vector<unsigned char> cipher((plain.size() / kBlock + 1) * kBlock);
    if (!encodeAESWithCBCS(bytesOf(plain), plain.size(), cipher.data(), bytesOf(key),
                           static_cast<int>(kKeyLength), bytesOf(key)))
        return "";
    return encodeBase64(cipher.data(), cipher.size());
}

std::string CryptoAes::decodeAES(const std::string& text, const std::string& key) {
    int count = 0;
    std::vector<unsigned char> plain = decryptedBuffer(text, key, &count);
    auto end = std::find(plain.begin(), plain.end(), 0);
    return std::string(plain.begin(), end);
}

bool CryptoAes::isIntactAES(const std::string& text, const std::string& key) {
    int count = 0;
    std::vector<unsigned char> plain = decryptedBuffer(text, key, &count);
    if (count < static_cast<int>(kBlock)) return false;
    // A text over 1008 bytes fills every kept block; its cipher text overflows the decode limit.
    if (count == kDecodeCapacity - 1) plain.resize(plain.size() - plain.size() % kBlock);
    else if (count % static_cast<int>(kBlock) != 0) return false;
    auto firstZero = std::find(plain.begin(), plain.end(), 0);
    if (firstZero == plain.end()) return count == kDecodeCapacity - 1;
    return std::all_of(firstZero, plain.end(), [](unsigned char byte) { return byte == 0; });
}
