#pragma once
// Resource look-up and the writable directory. A bare file name is searched in every search
// path (in order) under every resource root (in order); results are cached until
// purgeCachedEntries() or a change of roots or search paths. Main thread only.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// The whole file at `path` as it stands (no resource look-up), read in blocks; empty (and ok
// false) when it is missing or unreadable. Safe from any thread.
std::string readFileBytes(const std::string& path, bool* ok = nullptr);

class FileUtils {
public:
    static FileUtils& getInstance();

    // Roots are absolute directories; the first root is searched first.
    void setResourceRoots(const std::vector<std::string>& roots);
    void addResourceRoot(const std::string& root);     // appended, searched last
    void prependResourceRoot(const std::string& root); // searched first
    const std::vector<std::string>& getResourceRoots() const { return roots_; }

    // Search paths are relative to each root ("" is the root itself, always searched last);
    // an absolute search path is used as it stands, not under the roots.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    void purgeCachedEntries();

    // Absolute path of a resource, or the name unchanged when it is absolute or not found
    // (a relative name found nowhere then refers to the working directory).
    std::string fullPathForFilename(const std::string& name);
    bool isFileExist(const std::string& path);  // a regular file: absolute, or a resource name
    // Whole file as bytes; empty (and ok=false) when missing or unreadable.
    std::string getFileData(const std::string& path, bool* ok = nullptr);

    // Writable directory, always absolute and ending in '/'; created here when missing. Default:
    // the desktop's XDG data directory of the game ($XDG_DATA_HOME or ~/.local/share, then
    // "bubble/"), read from the environment when first needed.
    std::string getWritablePath();
    // A relative dir is taken from the working directory now; "" restores the default.
    void setWritablePath(const std::string& dir);
    bool removeFile(const std::string& path);     // a file, not a directory; true when removed

private:
    FileUtils() = default;
    std::vector<std::string> roots_;
    std::vector<std::string> searchPaths_;
    std::unordered_map<std::string, std::string> cache_;
    std::string writablePath_;
};

// True when something other than a regular file (a directory, a device, a pipe, a socket)
// stands at `path`, links followed. Every writer refuses such a target: replacing or
// truncating it would destroy what is there (a device node, a directory's name).
bool isNonRegularFile(const std::string& path);

// Creates a directory and its parents; true when it exists afterwards.
bool createDirectories(const std::string& dir);

// Replaces the file at `path` with `bytes` so that a reader sees either the old file or the new
// one, never a mix: the bytes go to a temporary file in the same directory, are flushed to the
// disk, and the temporary file is renamed over the target. On any failure the temporary file is
// removed, one line is logged, the old file stays whole and the result is false. A target that
// is not a regular file (isNonRegularFile) is refused.
bool writeFileAtomically(const std::string& path, const std::string& bytes);

// One file's new content in a commit.
struct FileReplacement {
    std::string path;
    std::string bytes;
};
// Replaces several files of one directory as one commit: whenever the process dies, the next
// recoverFileCommit() leaves either all the old files or all the new ones. The steps: each
// content goes to "<file>.tmp.<pid>" and is flushed to the disk; the commit record `record`
// (beside the files; it names the temporary files and their targets) is written atomically;
// the temporary files are renamed over their targets; the record is removed. A failure before
// the record is on disk removes the temporary files and keeps the old files; a failed rename
// after it is finished by the next recoverFileCommit(). Either is logged; the result is true
// only when every step ran. An unfinished earlier commit of the same record is finished first.
// A target that is not a regular file (isNonRegularFile) refuses the whole commit.
bool writeFilesAsOneCommit(const std::string& record, const std::vector<FileReplacement>& files);
// Called on the calling thread after every commit that succeeded: a platform whose files reach
// lasting storage only when flushed (a browser's IndexedDB) flushes them then. Empty for none.
void setFileCommitListener(std::function<void()> listener);
// Before the files of a commit are read: finishes a commit whose record is still there (renames
// the temporary files it names that are still present, then removes the record; a damaged
// record is removed unused), then removeStaleTemporaryFiles() in the record's directory.
void recoverFileCommit(const std::string& record);
// Removes the temporary files ("<file>.tmp.<pid>" and "<file>.tmp.<pid>.<n>") that this process
// or a process no longer running left in `directory`: what interrupted saves leave behind.
// Only for a directory this program alone writes, at a moment when it is writing nothing.
void removeStaleTemporaryFiles(const std::string& directory);

} // namespace engine
