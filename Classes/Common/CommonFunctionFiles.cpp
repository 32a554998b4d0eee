/*
 * Reads and writes whole files through stdio. A FileHandle owns the open file, so early returns
 * close it, while the two writers hand theirs to writeAndClose, which closes it explicitly to
 * learn whether that worked.
 */
#include "Common/CommonFunction.h"

#include <cstdio>
#include <memory>

#include <sys/stat.h>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Writes all bytes and closes; the number of bytes written, or -1 when closing failed.
long long writeAndClose(FileHandle file, const char* bytes, std::size_t length) {
    std::size_t written = length > 0 ? std::fwrite(bytes, 1, length, file.get()) : 0;
    // fclose flushes buffered data, so a full disk may show up only here. release() gives up
    // ownership first, or the handle would close the file a second time.
    if (std::fclose(file.release()) != 0) return -1;
    return static_cast<long long>(written);
}

} // namespace

bool CommonFunction::writeFile(const std::string& path, const char* bytes, std::size_t length) {
    if (!bytes && length > 0) return false;
    FileHandle file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    return writeAndClose(std::move(file), bytes, length) == static_cast<long long>(length);
}

bool CommonFunction::saveImgDataToFile(const char* bytes, std::size_t length, const std::string& path) {
    if (!bytes || path.empty()) return false;
    if (engine::FileUtils::getInstance().isFileExist(path) && std::remove(path.c_str()) != 0)
        engine::log("can not remove downloaded image file %s", path.c_str());
    FileHandle file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    long long written = writeAndClose(std::move(file), bytes, length);
    // Length 0 is a failure here, whereas writeFile accepts it.
    return written > 0 && written == static_cast<long long>(length);
}

std::string CommonFunction::readFile(const std::string& path) {
    FileHandle file(std::fopen(path.c_str(), "rb"));
    if (!file) return "";
    // A directory opens too, and reports a nonsense size; only regular files are read.
    struct stat status {};
    if (fstat(fileno(file.get()), &status) != 0 || !S_ISREG(status.st_mode)) return "";
    if (std::fseek(file.get(), 0, SEEK_END) != 0) return "";
    long size = std::ftell(file.get());
    // ftell gives -1 on failure, so the size test catches that as well as an empty file.
    if (size <= 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return "";
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::size_t read = std::fread(&bytes[0], 1, bytes.size(), file.get());
    // After a short read, say 80 of 100 bytes, this drops the zero filling behind the bytes that
    // arrived.
    bytes.resize(read);
    return bytes;
}
