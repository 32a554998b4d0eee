/*
 * Checks the key and value store, which holds its values in memory and keeps them in
 * UserDefault.xml in the writable directory. Setters change memory alone; flush writes the file,
 * and reload drops the memory so that the next read comes from the file. The store is one shared
 * instance, so the fixture moves it to a fresh directory and reloads it around each test.
 */
#include <gtest/gtest.h>

#include <climits>

#include "FileUtilsFixture.h"
#include "LogCapture.h"
#include "PythonPeer.h"
#include "engine_testing/TestHooks.h"
#include "engine/AutoreleasePool.h"
#include "engine/UserDefault.h"

namespace {

// The store on a fresh writable directory; each test starts from an empty store.
class UserDefaultStore : public FileUtilsFixture {
protected:
    void SetUp() override {
        FileUtilsFixture::SetUp();
        // The directory changes before the reload, so what the store reads next comes from the new
        // directory.
        files().setWritablePath(tree / "writable");
        store().reload();
    }
    void TearDown() override {
        // Drops the test's values, flushed or not, before the writable directory goes back to its
        // default.
        store().reload();
        FileUtilsFixture::TearDown();
    }
    static engine::UserDefault& store() { return engine::UserDefault::getInstance(); }
    std::string file() const { return tree / "writable/UserDefault.xml"; }

    engine::AutoreleasePool pool;
};

} // namespace

TEST_F(UserDefaultStore, AbsentKeysGiveTheDefaults) {
    EXPECT_FALSE(store().getBoolForKey("IsRatingEntered"));
    EXPECT_TRUE(store().getBoolForKey("IsRatingEntered", true));
    EXPECT_EQ(store().getIntegerForKey("n", -4), -4);
    EXPECT_FLOAT_EQ(store().getFloatForKey("f", 2.5f), 2.5f);
    EXPECT_EQ(store().getStringForKey("s", "none"), "none");
    EXPECT_FALSE(std::filesystem::exists(file())) << "reading creates no file";
}

TEST_F(UserDefaultStore, FlushedValuesSurviveAReloadAndLoadInPlistlib) {
    store().setBoolForKey("IsRatingEntered", true);
    store().setIntegerForKey("launches", INT_MIN);
    store().setFloatForKey("volume", 0.1f);
    store().setStringForKey("name", " 泡泡 \r\n");
    store().setIntegerForKey("launches", 7); // replaced, keeps its place
    ASSERT_TRUE(store().flush());

    store().setIntegerForKey("unsaved", 1);
    store().reload();
    EXPECT_TRUE(store().getBoolForKey("IsRatingEntered"));
    EXPECT_EQ(store().getIntegerForKey("launches"), 7);
    EXPECT_EQ(store().getFloatForKey("volume"), 0.1f);
    EXPECT_EQ(store().getStringForKey("name"), " 泡泡 \r\n");
    EXPECT_EQ(store().getIntegerForKey("unsaved", -1), -1);

    // Compares a list of pairs, so order counts too: launches keeps second place after being
    // replaced. 0x1.99999ap-4 is exactly the float nearest to 0.1. On a mismatch the script prints
    // the dictionary it read.
    EXPECT_EQ(runPython({"-c",
                         "import plistlib, sys\n"
                         "d = plistlib.load(open(sys.argv[1], 'rb'))\n"
                         "print(list(d.items()) == [('IsRatingEntered', True), ('launches', 7), "
                         "('volume', float.fromhex('0x1.99999ap-4')), ('name', ' 泡泡 \\r\\n')] or d)",
                         file()}),
              "True");
}

TEST_F(UserDefaultStore, ReadsAFileAnotherProgramWrote) {
    ASSERT_EQ(runPython({"-c",
                         "import plistlib, sys\n"
                         "plistlib.dump({'IsRatingEntered': True, 'count': '12 apples', 'ratio': 0.25, "
                         "'flag': 'false', 'whole': 3}, open(sys.argv[1], 'wb'))\n",
                         tree.write("writable/UserDefault.xml", "")}),
              "");
    store().reload();
    EXPECT_TRUE(store().getBoolForKey("IsRatingEntered"));
    struct Case { const char* key; bool b; int i; float f; const char* s; };
    // A number is read from the leading digits of a text, as count shows; ratio gives 0 as an
    // integer but true as a bool, since it is not zero.
    const Case cases[] = {
        // Values of one type read through another convert as the engine's text objects do.
        {"IsRatingEntered", true, 1, 1.f, "true"},
        {"count", true, 12, 12.f, "12 apples"},
        {"ratio", true, 0, 0.25f, "0.25"},
        {"flag", false, 0, 0.f, "false"},
        {"whole", true, 3, 3.f, "3"},
    };
    for (const Case& c : cases) {
        // The defaults passed here differ from the expected values, so falling back to one would
        // show.
        EXPECT_EQ(store().getBoolForKey(c.key, !c.b), c.b) << c.key;
        EXPECT_EQ(store().getIntegerForKey(c.key, -1), c.i) << c.key;
        EXPECT_FLOAT_EQ(store().getFloatForKey(c.key, -1), c.f) << c.key;
        EXPECT_EQ(store().getStringForKey(c.key), c.s) << c.key;
    }
}

TEST_F(UserDefaultStore, FailedFlushKeepsTheOldFileAndTheNewValues) {
    store().setIntegerForKey("coins", 1);
    ASSERT_TRUE(store().flush());
    const std::string old = TempDir::read(file());

    store().setIntegerForKey("coins", 2);
    {
        LogCapture capture;
        // The switch is shared by the whole process, so it is cleared right after the flush; the
        // check in between uses EXPECT, which lets the test go on to that line.
        engine::hooks::fileWriteFaults().failRename = true;
        EXPECT_FALSE(store().flush());
        engine::hooks::fileWriteFaults().failRename = false;
        EXPECT_EQ(capture.lines.size(), 1u);
    }
    EXPECT_EQ(TempDir::read(file()), old);
    EXPECT_EQ(store().getIntegerForKey("coins"), 2);
    ASSERT_TRUE(store().flush());
    store().reload();
    EXPECT_EQ(store().getIntegerForKey("coins"), 2);
}

TEST_F(UserDefaultStore, DamagedFileIsSetAsideNotOverwritten) {
    // Cut-off XML, bytes that are no XML, and a list whose root is not a dictionary: all three
    // count as damaged.
    for (const std::string& damaged : {std::string("<plist><dict><key>cut"), std::string("\x00\x01garbage", 9),
                                      std::string("<plist><array/></plist>")}) {
        tree.write("writable/UserDefault.xml", damaged);
        // Clears the copy from the round before, so the one read below belongs to this round.
        std::filesystem::remove(file() + ".damaged");
        store().reload();
        // Starts after the reload and still gets the line, because the damage is noticed at the
        // first access.
        LogCapture capture;
        EXPECT_FALSE(store().getBoolForKey("IsRatingEntered"));
        EXPECT_EQ(capture.lines.size(), 1u);
        store().setBoolForKey("IsRatingEntered", true);
        ASSERT_TRUE(store().flush());
        EXPECT_EQ(TempDir::read(file() + ".damaged"), damaged);
        store().reload();
        EXPECT_TRUE(store().getBoolForKey("IsRatingEntered"));
    }
}

TEST_F(UserDefaultStore, TextThatXmlCannotCarryFailsTheFlushCleanly) {
    store().setStringForKey("ok", "fine");
    ASSERT_TRUE(store().flush());
    const std::string old = TempDir::read(file());
    // One value that XML cannot hold fails the whole flush, and the file with the earlier values
    // stays as it was.
    store().setStringForKey("bad", "bell\x07");
    LogCapture capture;
    EXPECT_FALSE(store().flush());
    EXPECT_EQ(TempDir::read(file()), old);
}
