#pragma once
// The string cipher of the save files: AES in CBC mode over zero-padded bytes, then base64 with
// a line feed after every 72 characters and one at the end. Every text starts a fresh chain
// from the same initialisation vector, so equal texts give equal results.
#include <cstddef>
#include <string>

class CryptoAes {
public:
    // Bytes of the save-file key (also the initialisation vector).
    static constexpr std::size_t kKeyLength = 16;
    // Decoding buffer of decodeAES; at most kDecodeCapacity - 1 cipher bytes are kept.
    static constexpr int kDecodeCapacity = 1024;

    // Zero-pads `plain` to (length div 16 + 1) * 16 bytes, encrypts with AES-128-CBC (key and
    // initialisation vector both `key`) and returns the base64 text. "" when `key` is not
    // exactly 16 bytes.
    static std::string encodeAES(const std::string& plain, const std::string& key);
    // The reverse: decodes at most 1023 bytes, decrypts whole blocks and stops at the first
    // zero byte, so texts over 1008 bytes come back cut to 1008. Never reads or writes past its
    // buffers, whatever the input. "" when `key` is not exactly 16 bytes.
    static std::string decodeAES(const std::string& text, const std::string& key);
    // True when `text` is what encodeAES makes with `key`: base64 of whole blocks (at most
    // kDecodeCapacity - 1 bytes kept) whose plain bytes are a text followed by zero padding
    // only. A text damaged or made with another key fails, bar a chance of about 2^-8 per
    // padding byte.
    static bool isIntactAES(const std::string& text, const std::string& key);

    // Zero-pads `length` input bytes to (length div 16 + 1) * 16 and encrypts them in CBC mode
    // into `output`, which must hold that many bytes. keyLength is in bytes (16, 24 or 32); the
    // 16-byte `iv` is read, not changed. False for another key length or a library failure.
    static bool encodeAESWithCBCS(const unsigned char* input, std::size_t length,
                                  unsigned char* output, const unsigned char* key,
                                  int keyLength, const unsigned char* iv);
    // Decrypts length div 16 whole blocks of `input` into `output` (that many blocks long), in
    // CBC mode without padding removal. Same key rules as above.
    static bool decodeAESWithCBCS(const unsigned char* input, std::size_t length,
                                  unsigned char* output, const unsigned char* key,
                                  int keyLength, const unsigned char* iv);

    // Base64 of `length` bytes, a line feed after every 72 characters and one at the end.
    static std::string encodeBase64(const unsigned char* bytes, std::size_t length);
    // Zero-fills `out` (capacity bytes), decodes `text` skipping every character outside the
    // alphabet, keeps at most capacity - 1 bytes and returns their count (0 when capacity < 1).
    static int decodeBase64(const std::string& text, unsigned char* out, int capacity);
};
