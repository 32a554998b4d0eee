#pragma once
// UTF-8 to code points for label text. Invalid bytes become U+FFFD, so no input is rejected.
#include <string>

namespace engine {

std::u32string decodeUtf8(const std::string& text);

} // namespace engine
