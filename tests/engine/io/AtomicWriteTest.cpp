/*
 * Drives the atomic file writer and the multi-file commit against a real temporary directory and
 * checks what is on disk afterwards. Directory listings matter as much as contents, because a
 * leftover temporary file would show up as an extra name. Failures are provoked through
 * process-wide hook flags, which a scoped guard sets and clears, and captured log lines show that
 * each refused call reports once. The commit listener is process-wide too, so the test that
 * installs one has to remove it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "LogCapture.h"
#include "TempDir.h"
#include "engine_testing/TestHooks.h"
#include "engine/FileUtils.h"

namespace {

// Arms one fault of writeFileAtomically for the lifetime of the object.
class ArmedFault {
public:
    // The pointer to member picks which flag to raise, so one guard class serves write and rename
    // faults alike. The flag is shared by the whole process, and the destructor sets it to false
    // instead of restoring an earlier value, so guards for the same flag must not be nested.
    ArmedFault(bool engine::hooks::FileWriteFaults::*flag) : flag_(flag) { engine::hooks::fileWriteFaults().*flag_ = true; }
    ~ArmedFault() { engine::hooks::fileWriteFaults().*flag_ = false; }
private:
    bool engine::hooks::FileWriteFaults::*flag_;
};

} // namespace

TEST(WriteFileAtomically, CreatesAndReplacesWithNothingLeftBehind) {
    TempDir dir;
    const std::string target = dir / "save.plist";
    // The explicit length keeps the zero byte and the CR LF behind it; built from the bare
    // literal, the string would end after "first".
    const std::string bytes("first\0\r\n", 8);
    ASSERT_TRUE(engine::writeFileAtomically(target, bytes));
    EXPECT_EQ(TempDir::read(target), bytes);
    ASSERT_TRUE(engine::writeFileAtomically(target, "second, longer than the first"));
    EXPECT_EQ(TempDir::read(target), "second, longer than the first");
    // Empty contents are a valid write. TempDir::read also gives "" for a missing file, so the
    // listing below is what proves that the file still exists.
    ASSERT_TRUE(engine::writeFileAtomically(target, ""));
    EXPECT_EQ(TempDir::read(target), "");
    EXPECT_EQ(TempDir::listing(dir.path()), "save.plist");
}

TEST(WriteFileAtomically, KeepsThePermissionsOfTheReplacedFile) {
    TempDir dir;
    const std::string target = dir.write("private.plist", "old");
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    ASSERT_TRUE(engine::writeFileAtomically(target, "new"));
    struct stat info;
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also carries and keeps the permission, set-id
    // and sticky bits.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST(WriteFileAtomically, FailedStepLeavesTheOldFileWhole) {
    const std::pair<bool engine::hooks::FileWriteFaults::*, const char*> faults[] = {
        {&engine::hooks::FileWriteFaults::failWrite, "write failed"},
        {&engine::hooks::FileWriteFaults::failRename, "rename failed"},
    };
    for (const auto& [flag, message] : faults) {
        // A fresh directory for each fault keeps the listing and the old contents independent of
        // the previous round.
        TempDir dir;
        const std::string target = dir.write("save.plist", "the old, complete contents");
        LogCapture capture;
        {
            // The inner scope ends the fault before the last write of the round, which has to
            // succeed.
            ArmedFault fault(flag);
            // The new contents are far longer than the old, so even a partial write into the
            // target itself would be noticed.
            EXPECT_FALSE(engine::writeFileAtomically(target, std::string(10000, 'n')));
        }
        EXPECT_EQ(TempDir::read(target), "the old, complete contents") << message;
        EXPECT_EQ(TempDir::listing(dir.path()), "save.plist") << message;
        ASSERT_EQ(capture.lines.size(), 1u) << message;
        EXPECT_NE(capture.lines[0].find(target), std::string::npos) << capture.lines[0];
        EXPECT_NE(capture.lines[0].find(message), std::string::npos) << capture.lines[0];

        EXPECT_TRUE(engine::writeFileAtomically(target, "after the fault")) << "hook cleared";
        EXPECT_EQ(TempDir::read(target), "after the fault");
    }
}

TEST(WriteFileAtomically, ImpossibleTargetsFailCleanly) {
    TempDir dir;
    std::filesystem::create_directories(dir / "folder");
    LogCapture capture;
    EXPECT_FALSE(engine::writeFileAtomically(dir / "no/such/dir/file", "x"));
    EXPECT_FALSE(engine::writeFileAtomically(dir / "folder", "x")); // rename over a directory
    EXPECT_FALSE(engine::writeFileAtomically("", "x"));
    EXPECT_FALSE(engine::writeFileAtomically(dir / "folder/", "x"));
    // One line for each refusal: missing parent, existing directory, empty path and trailing
    // slash.
    EXPECT_EQ(capture.lines.size(), 4u);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
    EXPECT_EQ(TempDir::listing(dir.path()), "folder");
    EXPECT_EQ(TempDir::listing(dir / "folder"), "");
}

TEST(WriteFileAtomically, ArmedFaultCanSpareTheFirstWrites) {
    TempDir dir;
    const std::string first = dir / "first.plist", second = dir / "second.plist";
    LogCapture capture;
    // With a count of 1 the first write passes although the fault is armed, and the two after it
    // fail. ArmedFault handles only the flag, so the count is set separately.
    engine::hooks::fileWriteFaults().writesBeforeFault = 1;
    {
        ArmedFault fault(&engine::hooks::FileWriteFaults::failWrite);
        EXPECT_TRUE(engine::writeFileAtomically(first, "spared"));
        EXPECT_FALSE(engine::writeFileAtomically(second, "struck"));
        EXPECT_FALSE(engine::writeFileAtomically(second, "struck again"));
    }
    EXPECT_EQ(TempDir::read(first), "spared");
    EXPECT_EQ(TempDir::listing(dir.path()), "first.plist");
    EXPECT_EQ(capture.lines.size(), 2u);
}

// A pipe, a device or a directory standing where a file is to be written stays what it is: the
// atomic rename would replace it with a regular file.
TEST(WriteFileAtomically, TargetsThatAreNoRegularFileAreRefusedAndKept) {
    TempDir dir;
    const std::string pipe = dir / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_directories(dir / "folder");
    const std::string file = dir / "file.plist";
    LogCapture capture;
    EXPECT_FALSE(engine::writeFileAtomically(pipe, "x"));
    // The ordinary file comes first in the list and could be written, yet it must not appear: one
    // bad target refuses the whole commit.
    EXPECT_FALSE(engine::writeFilesAsOneCommit(dir / "files.commit", {{file, "new"}, {pipe, "x"}}));
    EXPECT_FALSE(engine::writeFilesAsOneCommit(dir / "files.commit", {{dir / "folder", "x"}}));
    struct stat info;
    // lstat looks at the entry without opening it; opening a pipe that has no writer for reading
    // would block the test.
    ASSERT_EQ(::lstat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
    EXPECT_EQ(TempDir::listing(dir.path()), "folder pipe") << "no temporary file and no half commit is left";
    EXPECT_EQ(capture.lines.size(), 3u);
}

// The listener (a browser flushes its IndexedDB there) hears of every commit that reached its
// files, and of no commit that was refused or failed on the way.
TEST(WriteFilesAsOneCommit, TellsItsListenerOfTheCommitsThatSucceededOnly) {
    TempDir dir;
    std::filesystem::create_directories(dir / "folder");
    int heard = 0;
    // The callback holds a reference to a local counter, so it must be removed before the test
    // returns.
    engine::setFileCommitListener([&heard] { ++heard; });
    LogCapture capture;
    EXPECT_TRUE(engine::writeFilesAsOneCommit(dir / "files.commit", {{dir / "a.plist", "1"}, {dir / "b.plist", "2"}}));
    EXPECT_EQ(heard, 1);
    // a.plist alone would be writable, but the folder beside it fails the commit, so the file
    // keeps "1" and the count stays at 1.
    EXPECT_FALSE(engine::writeFilesAsOneCommit(dir / "files.commit", {{dir / "a.plist", "3"}, {dir / "folder", "x"}}));
    {
        ArmedFault fault(&engine::hooks::FileWriteFaults::failRename);
        EXPECT_FALSE(engine::writeFilesAsOneCommit(dir / "files.commit", {{dir / "a.plist", "4"}}));
    }
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(TempDir::read(dir / "a.plist"), "1");
    engine::setFileCommitListener(nullptr);
    // Without a listener a commit still succeeds, and the old callback is no longer called.
    EXPECT_TRUE(engine::writeFilesAsOneCommit(dir / "files.commit", {{dir / "a.plist", "5"}}));
    EXPECT_EQ(heard, 1);
}
