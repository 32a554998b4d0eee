#pragma once
// UTF-8 text and code points. Decoding turns invalid bytes (and overlong forms, surrogates,
// values past U+10FFFF) into U+FFFD, so no input is rejected.
#include <string>

namespace engine {

std::u32string decodeUtf8(const std::string& text);
// The UTF-8 bytes of one code point (1 to 4 bytes).
std::string encodeUtf8(char32_t codePoint);

} // namespace engine
