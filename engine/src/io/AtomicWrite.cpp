/*
 * Replaces a file so that its path holds either the old bytes or the new ones, never a mixture.
 * The bytes go to a temporary file beside the target, which is synced and closed before it is
 * renamed over the target. The first step that fails is kept with its errno, and a shared exit
 * removes the temporary file and logs the cause. Test hooks can make the write or the rename fail.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Values.h"
#include "engine_testing/TestHooks.h"

namespace engine {
namespace {

std::string directoryOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A name next to the target that no other writer (thread or process) picks at the same time.
std::string temporaryNameFor(const std::string& path) {
    // The process id separates processes and the atomic counter separates threads: in process 42
    // the first write, if to "a", uses "a.tmp.42.0".
    static std::atomic<unsigned> counter{0};
    return formatText("%s.tmp.%ld.%u", path.c_str(), static_cast<long>(::getpid()), counter++);
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // write() may take fewer bytes than asked for, so the loop moves on by what was taken.
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes the rename itself durable; a file system that cannot sync a directory is no failure.
void syncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

namespace hooks {
FileWriteFaults& fileWriteFaults() {
    static FileWriteFaults faults;
    return faults;
}
} // namespace hooks

bool writeFileAtomically(const std::string& path, const std::string& bytes) {
    if (path.empty() || path.back() == '/') {
        log("cannot write file \"%s\": not a file name", path.c_str());
        return false;
    }
    if (isNonRegularFile(path)) {
        log("cannot write file %s: it exists and is not a regular file", path.c_str());
        return false;
    }
    hooks::FileWriteFaults& hook = hooks::fileWriteFaults();
    // This is a copy, so clearing the faults below spares only this call. The countdown goes to
    // the hook itself: with 2 writes before the fault, the third call fails.
    hooks::FileWriteFaults faults = hook;
    if ((faults.failWrite || faults.failRename) && hook.writesBeforeFault > 0) {
        --hook.writesBeforeFault;
        faults.failWrite = faults.failRename = false;
    }
    std::string temporary = temporaryNameFor(path);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        log("cannot write file %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    // A replaced file keeps its permissions; a new one gets the usual 0666 less the umask.
    struct stat old;
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);

    const char* step = nullptr;
    int error = 0;
    if (faults.failWrite) {
        writeAll(fd, bytes.data(), bytes.size() / 2);
        step = "write";
        error = ENOSPC;
    } else if (!writeAll(fd, bytes.data(), bytes.size())) {
        step = "write";
        error = errno;
    } else if (::fsync(fd) != 0) {
        step = "sync";
        error = errno;
    }
    // The descriptor is closed after a failure too, but an earlier error is the one reported.
    if (::close(fd) != 0 && !step) {
        step = "close";
        error = errno;
    }
    if (!step) {
        if (faults.failRename) {
            step = "rename";
            error = EIO;
        } else if (::rename(temporary.c_str(), path.c_str()) != 0) {
            step = "rename";
            error = errno;
        }
    }
    if (step) {
        ::unlink(temporary.c_str());
        log("cannot write file %s (%s failed: %s); the old file is kept", path.c_str(), step,
            std::strerror(error));
        return false;
    }
    syncDirectory(directoryOf(path));
    return true;
}

} // namespace engine
