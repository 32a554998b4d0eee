#pragma once
// Limits shared by the property-list reader and writer.
#include <cstddef>

namespace engine::plist {

constexpr int kMaxDepth = 256;                        // nested dictionaries and arrays
constexpr std::size_t kMaxBytes = 64u * 1024u * 1024u; // whole document

} // namespace engine::plist
