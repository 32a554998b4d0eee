// Several files of one directory replaced as one commit, and the clean-up at the next load.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Values.h"
#include "engine_testing/TestHooks.h"

namespace engine {
namespace {

constexpr const char* kRecordHeader = "bubble file commit 1";
constexpr const char* kRecordEnd = "end";

struct Paths {
    std::string directory; // ends in '/'
    std::string name;      // base name
};

// Splits at the last slash: "/d/a" gives "/d/" and "a", while a bare "a" gives "./" and "a". A
// path ending in a slash gives an empty name, which isPlainName() refuses.
Paths split(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {"./", path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// Tab and newline separate the fields and lines of a record, and a slash or ".." would let a
// rename reach outside the record's directory.
bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos && name.find('\n') == std::string::npos &&
           name.find('\t') == std::string::npos;
}

bool allDigits(const std::string& text) {
    if (text.empty() || text.size() > 10) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// The process id in a temporary file name "<name>.tmp.<pid>" or "<name>.tmp.<pid>.<n>"; 0 when
// the name is not one.
long temporaryOwner(const std::string& fileName, std::string* target = nullptr) {
    // The last mark counts, since the target's own name may contain ".tmp.": "a.tmp.b.tmp.42"
    // belongs to "a.tmp.b".
    const std::size_t mark = fileName.rfind(".tmp.");
    if (mark == std::string::npos || mark == 0) return 0;
    std::string rest = fileName.substr(mark + 5);
    // For "save.tmp.42.7" the rest is "42.7": the 7 is checked and dropped, 42 is returned and the
    // target is "save".
    const std::size_t dot = rest.find('.');
    if (dot != std::string::npos) {
        if (!allDigits(rest.substr(dot + 1))) return 0;
        rest = rest.substr(0, dot);
    }
    if (!allDigits(rest)) return 0;
    if (target) *target = fileName.substr(0, mark);
    return std::strtol(rest.c_str(), nullptr, 10);
}

void syncDirectory(const std::string& directory) {
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Sets `error` only when it returns false, and leaves a partly written file for the caller to
// remove. With failHalfway it writes half the bytes and then reports a full disk.
bool writeAndSync(const std::string& path, const std::string& bytes, bool failHalfway, int& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = errno;
        return false;
    }
    const std::size_t size = failHalfway ? bytes.size() / 2 : bytes.size();
    const char* data = bytes.data();
    std::size_t left = size;
    bool ok = true;
    while (ok && left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            error = errno;
            ok = false;
            break;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (ok && failHalfway) {
        error = ENOSPC;
        ok = false;
    }
    if (ok && ::fsync(fd) != 0) {
        error = errno;
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    return ok;
}

struct Renaming {
    std::string temporary, target; // base names in the record's directory
};

// The renames a record names; false when it is not a complete record of plain names whose
// temporary files belong to their targets.
bool readRecord(const std::string& text, std::vector<Renaming>& renames) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kRecordHeader) return false;
    while (std::getline(in, line)) {
        // The end line must be the last one and follow at least one rename. A record cut short
        // never reaches it and falls out of the loop to the final false.
        if (line == kRecordEnd) return !renames.empty() && !std::getline(in, line);
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) return false;
        Renaming r{line.substr(0, tab), line.substr(tab + 1)};
        std::string owner;
        // The temporary name must lead back to its target: "a.tmp.42" may be renamed to "a" but
        // not to "b".
        if (!isPlainName(r.temporary) || !isPlainName(r.target) || temporaryOwner(r.temporary, &owner) == 0 ||
            owner != r.target)
            return false;
        renames.push_back(r);
    }
    return false;
}

// Signal 0 sends nothing and only tests whether the process exists; EPERM means that it does but
// may not be signalled. Zero and negative ids would address process groups.
bool processRuns(long pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

// Counts the steps of one commit for the crash hook: false once the commit must stop there.
class Steps {
public:
    explicit Steps(int crashAfter) : left_(crashAfter) {}
    bool next() {
        // A negative count never stops the commit. A count of 2 lets two steps pass and refuses
        // the third and any after it.
        if (left_ < 0) return true;
        if (left_ == 0) return false;
        --left_;
        return true;
    }

private:
    int left_;
};

} // namespace

namespace {

std::function<void()>& commitListener() {
    static std::function<void()> listener;
    return listener;
}

// Writes a temporary file per target, then the record that lists the renames, then renames and
// finally removes the record. Once the record is written, false no longer means that the old files
// are kept: some may already be replaced, and recoverFileCommit() does the rest.
bool commitFiles(const std::string& record, const std::vector<FileReplacement>& files) {
    const Paths recordPaths = split(record);
    if (!isPlainName(recordPaths.name) || files.empty()) {
        log("cannot commit files: \"%s\" is not a file name, or there is nothing to write", record.c_str());
        return false;
    }
    std::vector<Renaming> renames;
    for (const FileReplacement& file : files) {
        const Paths paths = split(file.path);
        // The record holds base names only, so all targets must share its directory. The
        // directories are compared as text. The record's own name is refused because the rename
        // would overwrite the record.
        if (paths.directory != recordPaths.directory || !isPlainName(paths.name) || paths.name == recordPaths.name) {
            log("cannot commit %s: not a file beside the commit record %s", file.path.c_str(), record.c_str());
            return false;
        }
        if (isNonRegularFile(file.path)) {
            log("cannot commit %s: it exists and is not a regular file; the old files are kept", file.path.c_str());
            return false;
        }
        // The name has the process id but no counter, so a later commit of the same target by this
        // process uses the same temporary name.
        renames.push_back({formatText("%s.tmp.%ld", paths.name.c_str(), static_cast<long>(::getpid())), paths.name});
    }
    // An earlier commit that did not finish goes first, so its temporary files are not reused.
    if (FileUtils::getInstance().isFileExist(record)) recoverFileCommit(record);

    hooks::FileWriteFaults& hook = hooks::fileWriteFaults();
    Steps steps(hook.crashAfterCommitSteps);
    const std::string& dir = recordPaths.directory;
    // Only for use before the record exists; afterwards the temporary files are the only copy of
    // the new contents that recovery can use.
    auto abandon = [&](std::size_t written) {
        for (std::size_t i = 0; i < written; ++i) ::unlink((dir + renames[i].temporary).c_str());
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!steps.next()) return false; // killed here: what is on disk stays
        bool failHalfway = hook.failWrite;
        if (failHalfway && hook.writesBeforeFault > 0) {
            --hook.writesBeforeFault;
            failHalfway = false;
        }
        int error = 0;
        if (!writeAndSync(dir + renames[i].temporary, files[i].bytes, failHalfway, error)) {
            // The count includes file i itself, which may be partly written.
            abandon(i + 1);
            log("cannot write file %s (write failed: %s); the old files are kept", files[i].path.c_str(),
                std::strerror(error));
            return false;
        }
    }
    // The temporary files must be on disk under their names before a record refers to them.
    syncDirectory(dir);

    if (!steps.next()) return false;
    std::string text = std::string(kRecordHeader) + "\n";
    for (const Renaming& r : renames) text += r.temporary + "\t" + r.target + "\n";
    text += std::string(kRecordEnd) + "\n";
    // This write decides the commit: before it no target has changed, so dropping the temporary
    // files undoes everything. It uses the same fault countdown as the loop above: with two files
    // and failWrite set, a count of 2 lets both through and fails the record.
    if (!writeFileAtomically(record, text)) {
        abandon(renames.size());
        log("cannot commit %s: its record was not written; the old files are kept", files.front().path.c_str());
        return false;
    }

    // From here on the commit stands: what a crash leaves, the next recoverFileCommit() finishes.
    for (std::size_t i = 0; i < renames.size(); ++i) {
        if (!steps.next()) return false;
        // The record's own rename obeys failRename too, so a test reaches this line only with a
        // count of at least 1, which the record's write uses up.
        const bool fail = hook.failRename;
        if (fail || ::rename((dir + renames[i].temporary).c_str(), (dir + renames[i].target).c_str()) != 0) {
            log("cannot rename %s (%s); the next load finishes the save", files[i].path.c_str(),
                fail ? std::strerror(EIO) : std::strerror(errno));
            return false;
        }
    }
    // The renames must be durable before the record goes, or a crash could lose both a rename and
    // the note that it is due.
    syncDirectory(dir);
    if (!steps.next()) return false;
    ::unlink(record.c_str());
    syncDirectory(dir);
    return true;
}

} // namespace

// The listener runs only after a commit that went through to the end, not for one that
// recoverFileCommit() finishes later.
bool writeFilesAsOneCommit(const std::string& record, const std::vector<FileReplacement>& files) {
    const bool committed = commitFiles(record, files);
    if (committed && commitListener()) commitListener()();
    return committed;
}

void setFileCommitListener(std::function<void()> listener) { commitListener() = std::move(listener); }

// Can be repeated after a crash at any point: renames already done are skipped and the record is
// removed last. A damaged record is dropped without renaming, and its temporary files are then
// left to the sweep at the end.
void recoverFileCommit(const std::string& record) {
    const Paths recordPaths = split(record);
    const std::string& dir = recordPaths.directory;
    bool ok = false;
    const std::string text = FileUtils::getInstance().getFileData(record, &ok);
    if (ok) {
        std::vector<Renaming> renames;
        if (!readRecord(text, renames)) {
            log("commit record %s is damaged; it is removed", record.c_str());
        } else {
            bool finished = true;
            for (const Renaming& r : renames) {
                struct stat info;
                if (::lstat((dir + r.temporary).c_str(), &info) != 0) continue; // already renamed
                if (!S_ISREG(info.st_mode) || ::rename((dir + r.temporary).c_str(), (dir + r.target).c_str()) != 0) {
                    log("cannot finish the interrupted save of %s%s: %s", dir.c_str(), r.target.c_str(),
                        std::strerror(errno));
                    finished = false;
                }
            }
            syncDirectory(dir);
            // Returning here also skips the sweep below, which could delete the temporary files
            // that the record still needs.
            if (!finished) return; // the record stays for the next attempt
        }
        ::unlink(record.c_str());
        syncDirectory(dir);
        FileUtils::getInstance().purgeCachedEntries();
    }
    // Runs without a record too, to clear what a commit left when it stopped before writing one.
    removeStaleTemporaryFiles(dir);
}

void removeStaleTemporaryFiles(const std::string& directory) {
    DIR* listing = ::opendir(directory.c_str());
    if (!listing) return;
    const std::string dir = directory.empty() || directory.back() == '/' ? directory : directory + "/";
    const long self = static_cast<long>(::getpid());
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        const long owner = temporaryOwner(name);
        // Files of a running process are left alone, except this process's own, which count as
        // leftovers. So this must not run while another thread here is writing a temporary file in
        // the directory.
        if (owner == 0 || (owner != self && processRuns(owner))) continue;
        struct stat info;
        if (::lstat((dir + name).c_str(), &info) == 0 && S_ISREG(info.st_mode)) stale.push_back(name);
    }
    ::closedir(listing);
    // Deleting waits until the listing is closed, so the directory does not change while it is
    // read.
    for (const std::string& name : stale) ::unlink((dir + name).c_str());
}

} // namespace engine
