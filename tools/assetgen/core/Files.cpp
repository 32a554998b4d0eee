/*
 * Moves whole files between memory and disk: a write creates the parent folders first and reports
 * trouble on stderr, a read passes on the engine's success flag.
 */
#include "core/Files.h"

#include <cstdio>
#include <fstream>

#include "engine/FileUtils.h"

namespace assetgen {

bool writeFile(const std::string& path, const std::string& bytes) {
    const auto slash = path.find_last_of('/');
    // A path such as "/a.txt" has its slash at 0, so its parent is the root and nothing is
    // created.
    if (slash != std::string::npos && slash > 0 && !engine::createDirectories(path.substr(0, slash))) {
        std::fprintf(stderr, "assetgen: cannot create the folder of %s\n", path.c_str());
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the single test below covers a failed open, write or flush.
    out.close();
    if (!out) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool readFile(const std::string& path, std::string& bytes) {
    bool ok = false;
    bytes = engine::FileUtils::getInstance().getFileData(path, &ok);
    return ok;
}

std::string resourcePath(const std::string& outRoot, const std::string& folder, const std::string& name) {
    return outRoot + "/" + folder + "/" + name;
}

} // namespace assetgen
