/*
 * Checks how engine::FileUtils finds, reads and removes files and picks its writable directory,
 * using real files in a temporary tree. FileLookup builds two resource roots with same-named
 * files, so the path returned for a name tells which folder won. The utilities are one shared
 * instance that caches lookups, so the order of writes, lookups and purges inside a test is part
 * of what it checks. The writable-directory tests also change environment variables and the
 * current directory, and put them back themselves.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "FileUtilsFixture.h"

namespace {

// Restores an environment variable when the test ends.
class ScopedEnv {
public:
    // Copies the old value, since the pointer from getenv may not survive the setenv below; a null
    // value unsets the variable. The name is kept as a bare pointer, so it must outlive the
    // object, as a literal does.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1); else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1); else ::unsetenv(name_);
    }
private:
    const char* name_;
    std::optional<std::string> old_;
};

// Two roots, r1 before r2, and two search paths, a before b. Each file holds its own relative path
// as its contents, and x.txt exists in three places.
class FileLookup : public FileUtilsFixture {
protected:
    void SetUp() override {
        FileUtilsFixture::SetUp();
        for (const char* file : {"r1/a/x.txt", "r1/x.txt", "r1/y.txt", "r2/a/y.txt", "r2/b/z.txt",
                                 "r2/x.txt", "r2/w.txt"})
            tree.write(file, file);
        // A folder with a file's name in the first place searched: a lookup that tested only for
        // existence would return it.
        std::filesystem::create_directories(tree / "r1/a/dir.txt");
        files().setResourceRoots({tree / "r1", tree / "r2"});
        files().setSearchPaths({"a", "b/"});
    }
};

} // namespace

TEST_F(FileLookup, SearchPathsComeFirstThenRootsThenTheRootItself) {
    struct Case { const char* name; std::string expected; };
    // Each search path is tried under both roots before the next one: for y.txt, r1/a has none,
    // r2/a has it, and r1/y.txt is not reached. A name that is not found, is absolute or is empty
    // comes back unchanged.
    const Case cases[] = {
        {"x.txt", tree / "r1/a/x.txt"},
        {"y.txt", tree / "r2/a/y.txt"},   // a search-path folder beats the first root's top level
        {"z.txt", tree / "r2/b/z.txt"},   // a search path written with a trailing slash
        {"w.txt", tree / "r2/w.txt"},     // the roots themselves are searched last
        {"a/x.txt", tree / "r1/a/x.txt"}, // names may carry folders
        {"dir.txt", "dir.txt"},           // directories are not files
        {"missing.txt", "missing.txt"},
        {"/etc/absolute.txt", "/etc/absolute.txt"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(files().fullPathForFilename(c.name), c.expected) << c.name;
}

TEST_F(FileLookup, ExplicitRootEntryIsSearchedWhereItStands) {
    // An empty search path stands for the roots themselves, so r1/x.txt now comes before
    // r1/a/x.txt.
    files().setSearchPaths({"", "a"});
    EXPECT_EQ(files().fullPathForFilename("x.txt"), tree / "r1/x.txt");
    files().setSearchPaths({tree / "r2/b"});  // an absolute search path stands on its own
    EXPECT_EQ(files().fullPathForFilename("z.txt"), tree / "r2/b/z.txt");
    EXPECT_EQ(files().fullPathForFilename("x.txt"), tree / "r1/x.txt");
}

TEST_F(FileLookup, CachedResultsStayUntilPurged) {
    EXPECT_EQ(files().fullPathForFilename("w.txt"), tree / "r2/w.txt");
    tree.write("r1/a/w.txt", "better");
    EXPECT_EQ(files().fullPathForFilename("w.txt"), tree / "r2/w.txt");
    files().purgeCachedEntries();
    EXPECT_EQ(files().fullPathForFilename("w.txt"), tree / "r1/a/w.txt");

    // Prepending search paths (as the game's start-up does) drops the cache by itself.
    tree.write("r2/c/w.txt", "best");
    // With c in front, r2/c/w.txt wins over r1/a/w.txt: the order of search paths counts before
    // the order of roots.
    std::vector<std::string> paths = files().getSearchPaths();
    paths.insert(paths.begin(), "c");
    files().setSearchPaths(paths);
    EXPECT_EQ(files().fullPathForFilename("w.txt"), tree / "r2/c/w.txt");
    tree.write("r1/c/w.txt", "first root");
    // No such folder exists; the call matters because it drops the cached r2/c answer, which lets
    // r1/c win.
    files().addSearchPath("unused");
    EXPECT_EQ(files().fullPathForFilename("w.txt"), tree / "r1/c/w.txt");
}

TEST_F(FileLookup, RootChangesReorderTheSearch) {
    files().setSearchPaths({});
    EXPECT_EQ(files().fullPathForFilename("x.txt"), tree / "r1/x.txt");
    files().prependResourceRoot(tree / "r2");
    EXPECT_EQ(files().fullPathForFilename("x.txt"), tree / "r2/x.txt");
    // Setting replaces the whole list and adding appends to it, so r1 is first again.
    files().setResourceRoots({tree / "r1"});
    files().addResourceRoot(tree / "r2");
    EXPECT_EQ(files().fullPathForFilename("x.txt"), tree / "r1/x.txt");
    EXPECT_EQ(files().getResourceRoots(), (std::vector<std::string>{tree / "r1", tree / "r2"}));
}

TEST_F(FileLookup, ExistenceAndData) {
    EXPECT_TRUE(files().isFileExist("z.txt"));
    EXPECT_TRUE(files().isFileExist(tree / "r1/y.txt"));
    EXPECT_FALSE(files().isFileExist("missing.txt"));
    EXPECT_FALSE(files().isFileExist(tree / "r1/a"));
    EXPECT_FALSE(files().isFileExist(""));

    const std::string binary("a\0b\r\n\xff\x80 end", 11);
    tree.write("r2/b/bin.dat", binary);
    bool ok = false;
    EXPECT_EQ(files().getFileData("bin.dat", &ok), binary);
    EXPECT_TRUE(ok);
    // An empty file and a failed read both give an empty string; the flag tells them apart.
    tree.write("r2/b/empty.dat", "");
    EXPECT_EQ(files().getFileData("empty.dat", &ok), "");
    EXPECT_TRUE(ok);
    for (const std::string& bad : {std::string("missing.txt"), tree / "r1/a", std::string()}) {
        // Preset to true, so the check fails if a failing read leaves the flag alone.
        ok = true;
        EXPECT_EQ(files().getFileData(bad, &ok), "") << bad;
        EXPECT_FALSE(ok) << bad;
    }
}

TEST_F(FileUtilsFixture, WritableDirectoryIsCreatedAbsoluteWithSlash) {
    files().setWritablePath(tree / "deep/er");
    EXPECT_EQ(files().getWritablePath(), tree / "deep/er/");
    EXPECT_TRUE(std::filesystem::is_directory(tree / "deep/er"));

    std::filesystem::remove_all(tree / "deep");
    EXPECT_EQ(files().getWritablePath(), tree / "deep/er/");
    EXPECT_TRUE(std::filesystem::is_directory(tree / "deep/er")) << "created again when it vanished";

    std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(tree.path());
    files().setWritablePath("rel/../relative");
    // The current directory is put back before the path is asked for, so a relative path must have
    // been made absolute when it was set.
    std::filesystem::current_path(saved);
    EXPECT_EQ(files().getWritablePath(), tree / "relative/");
    EXPECT_TRUE(std::filesystem::is_directory(tree / "relative"));
}

TEST_F(FileUtilsFixture, DefaultWritableDirectoryFollowsXdg) {
    // An empty, unset or relative XDG_DATA_HOME falls back to .local/share under HOME. Each case
    // has its own home, so a directory left by an earlier one cannot satisfy the check.
    struct Case { const char* xdg; std::string home; std::string expected; };
    const Case cases[] = {
        {"", tree / "home1", tree / "home1/.local/share/bubble/"},
        {nullptr, tree / "home2", tree / "home2/.local/share/bubble/"},
        {"relative/data", tree / "home3", tree / "home3/.local/share/bubble/"},
    };
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home.c_str());
        files().setWritablePath("");
        EXPECT_EQ(files().getWritablePath(), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
    std::string xdgDir = tree / "xdg";
    ScopedEnv xdg("XDG_DATA_HOME", xdgDir.c_str());
    files().setWritablePath("");
    EXPECT_EQ(files().getWritablePath(), tree / "xdg/bubble/");
    EXPECT_TRUE(std::filesystem::is_directory(tree / "xdg/bubble"));
}

TEST_F(FileUtilsFixture, RemoveFileRemovesOnlyFiles) {
    std::string file = tree.write("gone.txt", "x");
    // Left empty, since a plain remove would delete an empty folder too.
    std::filesystem::create_directories(tree / "folder");
    EXPECT_TRUE(files().removeFile(file));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(files().removeFile(file));
    EXPECT_FALSE(files().removeFile(tree / "folder"));
    EXPECT_TRUE(std::filesystem::is_directory(tree / "folder"));
}

TEST(CreateDirectories, MakesParentsAndReportsFailure) {
    TempDir tree;
    EXPECT_TRUE(engine::createDirectories(tree / "a/b/c"));
    EXPECT_TRUE(engine::createDirectories(tree / "a/b/c"));
    std::string file = tree.write("plain", "x");
    EXPECT_FALSE(engine::createDirectories(file + "/sub"));
    EXPECT_FALSE(engine::createDirectories(""));
}
