/*
 * Encrypts and decrypts a block of 32-bit words in place, mixing each word with its two neighbours
 * in a ring. decrypt undoes encrypt's steps in reverse order, so both must use the same mix, round
 * count and block length.
 */
#include "archive/Xxtea.h"

namespace engine::xxtea {
namespace {

constexpr uint32_t kDelta = 0x9E3779B9u;

inline uint32_t mix(uint32_t y, uint32_t z, uint32_t sum, std::size_t p, uint32_t e, const uint32_t key[4]) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
}

} // namespace

void encrypt(uint32_t* v, std::size_t n, const uint32_t key[4]) {
    if (n < 2) return;
    // Short blocks get more rounds: 2 words get 32, 52 words get 7, and 53 or more get 6.
    std::size_t rounds = 6 + 52 / n;
    uint32_t sum = 0;
    uint32_t z = v[n - 1];
    while (rounds-- > 0) {
        sum += kDelta;
        const uint32_t e = (sum >> 2) & 3;
        std::size_t p = 0;
        for (; p < n - 1; ++p) {
            const uint32_t y = v[p + 1];
            z = v[p] += mix(y, z, sum, p, e, key);
        }
        const uint32_t y = v[0];
        z = v[n - 1] += mix(y, z, sum, p, e, key);
    }
}

void decrypt(uint32_t* v, std::size_t n, const uint32_t key[4]) {
    if (n < 2) return;
    std::size_t rounds = 6 + 52 / n;
    // The sum that encrypt ended with, wrapped to 32 bits.
    uint32_t sum = static_cast<uint32_t>(rounds * kDelta);
    uint32_t y = v[0];
    while (rounds-- > 0) {
        const uint32_t e = (sum >> 2) & 3;
        std::size_t p = n - 1;
        for (; p > 0; --p) {
            const uint32_t z = v[p - 1];
            y = v[p] -= mix(y, z, sum, p, e, key);
        }
        const uint32_t z = v[n - 1];
        y = v[0] -= mix(y, z, sum, p, e, key);
        sum -= kDelta;
    }
}

} // namespace engine::xxtea
