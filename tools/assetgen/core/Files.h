#pragma once
// Writing generated files: whole-file writes into folders that are created on demand.
#include <string>

namespace assetgen {

// Writes `bytes` to `path`, creating its parent folders; false (with a message) on failure.
bool writeFile(const std::string& path, const std::string& bytes);
// Reads a whole file; false when it cannot be read.
bool readFile(const std::string& path, std::string& bytes);
// outRoot + "/" + folder + "/" + name.
std::string resourcePath(const std::string& outRoot, const std::string& folder, const std::string& name);

} // namespace assetgen
