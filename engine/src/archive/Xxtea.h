#pragma once
// XXTEA (Corrected Block TEA) over whole 32-bit words, in place.
#include <cstddef>
#include <cstdint>

namespace engine::xxtea {

// `count` must be at least 2; shorter blocks are left unchanged.
void encrypt(uint32_t* words, std::size_t count, const uint32_t key[4]);
void decrypt(uint32_t* words, std::size_t count, const uint32_t key[4]);

} // namespace engine::xxtea
