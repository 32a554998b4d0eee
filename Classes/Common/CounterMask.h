#pragma once
// The one-byte XOR mask under which the score and the profile's counters (coins, prop stock,
// best endless score) are held in memory and in the profile file, so a memory scanner or a
// quick look into the file does not find the plain numbers.

namespace counter_mask {

constexpr int kMask = 0x5A;

// The masked word of a plain value and back; the mask is its own inverse.
constexpr int apply(int value) { return value ^ kMask; }

// value + delta with two's-complement wrap-around instead of undefined overflow; the counters
// have no bounds of their own.
constexpr int wrappingAdd(int value, int delta) {
    return static_cast<int>(static_cast<unsigned>(value) + static_cast<unsigned>(delta));
}

} // namespace counter_mask
