#pragma once
// The whole contents of a file as bytes; empty when it cannot be read. For tests that check what
// a program or a tool wrote, without going through the engine's own file reading.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace bubble_test {

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace bubble_test
