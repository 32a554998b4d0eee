/*
 * Resolves relative resource names to full paths by trying the search paths under the resource
 * roots, and reads whole files found that way. Hits are cached, so each setter that changes the
 * roots or search paths clears the cache. It also chooses and creates the writable directory, and
 * has helpers that test or remove files at a path taken as given.
 */
#include "engine/FileUtils.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"

namespace engine {
namespace {

bool isAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

// An empty directory adds nothing, so an empty search path leads to the root itself.
std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

std::string withTrailingSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

bool isRegularFile(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Tries HOME, then the user database, then the working directory, passing over relative values. If
// even the last one fails, the result is empty.
std::string homeDirectory() {
    const char* home = std::getenv("HOME");
    if (home && isAbsolute(home)) return home;
    if (const passwd* entry = ::getpwuid(::getuid())) {
        if (entry->pw_dir && isAbsolute(entry->pw_dir)) return entry->pw_dir;
    }
    std::error_code error;
    return std::filesystem::current_path(error).string();
}

// $XDG_DATA_HOME/bubble/, or ~/.local/share/bubble/ when the variable is unset, empty or
// relative (the XDG rules say a relative value is to be ignored).
std::string defaultWritablePath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    std::string base = (dataHome && isAbsolute(dataHome)) ? std::string(dataHome)
                                                         : joinPath(homeDirectory(), ".local/share");
    return withTrailingSlash(joinPath(base, "bubble"));
}

} // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setResourceRoots(const std::vector<std::string>& roots) {
    roots_ = roots;
    purgeCachedEntries();
}

void FileUtils::addResourceRoot(const std::string& root) {
    roots_.push_back(root);
    purgeCachedEntries();
}

void FileUtils::prependResourceRoot(const std::string& root) {
    roots_.insert(roots_.begin(), root);
    purgeCachedEntries();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_ = paths;
    purgeCachedEntries();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (front)
        searchPaths_.insert(searchPaths_.begin(), path);
    else
        searchPaths_.push_back(path);
    purgeCachedEntries();
}

// Hits are not checked again on disk, so this is also needed when files appear or vanish under
// names already looked up.
void FileUtils::purgeCachedEntries() { cache_.clear(); }

// Search paths take precedence over roots: with roots r1 and r2 and the search path "hd", "a" is
// tried as r1/hd/a, r2/hd/a, r1/a and r2/a. A miss returns the name unchanged and is not cached,
// so a file created later is still found.
std::string FileUtils::fullPathForFilename(const std::string& name) {
    if (name.empty() || isAbsolute(name)) return name;
    auto cached = cache_.find(name);
    if (cached != cache_.end()) return cached->second;

    std::vector<std::string> paths = searchPaths_;
    bool hasRoot = false;
    for (const std::string& p : paths) hasRoot = hasRoot || p.empty();
    // The bare roots are tried last, unless an empty search path already gives them a place in the
    // order.
    if (!hasRoot) paths.emplace_back();

    for (const std::string& searchPath : paths) {
        if (isAbsolute(searchPath)) {
            std::string candidate = joinPath(searchPath, name);
            if (isRegularFile(candidate)) return cache_[name] = candidate;
            continue;
        }
        for (const std::string& root : roots_) {
            std::string candidate = joinPath(joinPath(root, searchPath), name);
            if (isRegularFile(candidate)) return cache_[name] = candidate;
        }
    }
    return name;
}

bool FileUtils::isFileExist(const std::string& path) {
    // A name that is not found comes back unchanged, so this also accepts a file relative to the
    // working directory.
    return !path.empty() && isRegularFile(fullPathForFilename(path));
}

// Only `ok` tells an empty file from a failed read, since both return an empty string. An error
// midway discards what was read so far.
std::string readFileBytes(const std::string& path, bool* ok) {
    if (ok) *ok = false;
    std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (!file) return std::string();
    std::string data;
    char buffer[64 * 1024];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) data.append(buffer, got);
    bool failed = std::ferror(file) != 0; // e.g. a directory: fopen works, reading does not
    std::fclose(file);
    if (failed) return std::string();
    if (ok) *ok = true;
    return data;
}

std::string FileUtils::getFileData(const std::string& path, bool* ok) {
    if (path.empty()) {
        if (ok) *ok = false;
        return std::string();
    }
    return readFileBytes(fullPathForFilename(path), ok);
}

std::string FileUtils::getWritablePath() {
    if (writablePath_.empty()) writablePath_ = defaultWritablePath();
    // Tried on each call, so a directory deleted meanwhile is made again. A failure is only
    // logged, and the path is returned all the same.
    if (!createDirectories(writablePath_)) log("cannot create the writable directory %s", writablePath_.c_str());
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& dir) {
    if (dir.empty()) {
        // An empty path brings the default back: the next getWritablePath() works it out anew.
        writablePath_.clear();
        return;
    }
    std::error_code error;
    // Made absolute so that a later change of working directory does not move it. From /home,
    // "x/../data" becomes "/home/data/"; the ".." is resolved as text, without looking at links.
    std::filesystem::path absolute = std::filesystem::absolute(dir, error);
    writablePath_ = withTrailingSlash(error ? dir : absolute.lexically_normal().string());
}

bool FileUtils::removeFile(const std::string& path) {
    // The path is used as given, not looked up in the resource roots.
    return !path.empty() && isRegularFile(path) && ::unlink(path.c_str()) == 0;
}

bool isNonRegularFile(const std::string& path) {
    struct stat info;
    // A missing path gives false, so callers that refuse non-regular files can still create new
    // ones.
    return ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

bool createDirectories(const std::string& dir) {
    if (dir.empty()) return false;
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    // The outcome is judged by what is there now, so a directory that already existed counts as
    // success.
    return std::filesystem::is_directory(dir, error);
}

} // namespace engine
