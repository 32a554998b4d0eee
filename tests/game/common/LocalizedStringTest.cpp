// Localised text: the line rules of the table files, the file chosen by language, and the
// lazy, load-once table behind LocalizedString.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "Common/LocalizedString.h"
#include "Common/LocalizedTable.h"
#include "Common/VariableCell.h"
#include "PeerTools.h"
#include "engine/FileUtils.h"

namespace {

using Table = std::map<std::string, std::string>;

const std::string kFixtureStrings = std::string(BUBBLE_SOURCE_DIR) + "/tests/fixtures/common/strings";

// Each row parses a whole file's text and compares the complete map, so a stray extra entry fails
// too. The key loses the one character before '=', whatever it is: a space in the spaced form, the
// closing quote in "Score"=, the final e in Score=1. A // inside a quoted value still drops its
// line, and a trailing carriage return shields the closing quote and semicolon from being
// stripped.
TEST(LocalizedTable, LineRules) {
    struct Case { const char* name; std::string bytes; Table expected; };
    const Case cases[] = {
        {"spaced entry", "\"Score\" = \"Punkte\";\n", {{"Score", "Punkte"}}},
        {"entry without spaces", "\"Score\"=\"Punkte\";", {{"Score", "Punkte"}}},
        {"character before = is dropped", "Score=1\n", {{"Scor", "1"}}},
        {"backslash n is a line feed", "\"Two\" = \"first\\nsecond\";\n", {{"Two", "first\nsecond"}}},
        {"// drops the line", "\"Site\" = \"http://example.com\";\n\"A\" = \"a\";\n", {{"A", "a"}}},
        {"first occurrence wins", "\"K\" = \"first\";\n\"K\" = \"second\";\n", {{"K", "first"}}},
        {"block comment markers", "/* start\n\"In\" = \"kept\";\nend */\n", {{"In", "kept"}}},
        {"carriage return stays", "\"Cr\" = \"x\";\r\n", {{"Cr", "x\";\r"}}},
        {"blanks trimmed", "\t\"Pad\"  =  \"v\";  \n", {{"Pad", "v"}}},
        {"quotes and semicolons", "\"\"K\"\" = \"\"v\"\";;\n", {{"K", "v"}}},
        {"no = and empty lines", "just text\n\n\n", {}},
        {"UTF-8 passes", "\"Coins\" = \"金币\";\n", {{"Coins", "金币"}}},
        {"= first", "=abc\n", {{"", "abc"}}},
        {"empty input", "", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(localized_table::parse(c.bytes), c.expected) << c.name;
}

TEST(LocalizedTable, FileByLanguage) {
    EXPECT_STREQ(localized_table::fileNameForLanguage(1), "Localized_zh");
    EXPECT_STREQ(localized_table::fileNameForLanguage(9), "Localized_jp");
    // Neighbours of 1 and 9 and a negative number show that just the exact values select those
    // files; the rest fall back to English.
    for (int other : {0, 2, 3, 8, 10, -1}) EXPECT_STREQ(localized_table::fileNameForLanguage(other), "Localized_en");
}

// Changes the process-wide FileUtils, so the new root outlasts the calling test. The purge comes
// after the switch so that entries cached under the earlier root are not used again.
void useResourceRoot(const std::string& root) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setResourceRoots({root});
    files.purgeCachedEntries();
}

// Each language in a fresh process (the table is process-wide and loaded once).
TEST(LocalizedStringDeathTest, EachLanguageReadsItsOwnFile) {
    // The threadsafe style re-executes the test binary for the child instead of only forking, so
    // no table loaded in the parent carries over.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case { int language; const char* expected; };
    for (const Case& c : {Case{0, "English"}, Case{1, "中文"}, Case{9, "日本語"}, Case{3, "English"}}) {
        // The block runs in the child, which can report back only through its exit code: 0 for a
        // match, 1 otherwise.
        EXPECT_EXIT(
            {
                useResourceRoot(kFixtureStrings);
                VariableCell::sharedBank()->setCurrentLanguage(c.language);
                std::_Exit(std::string(LocalizedString("Language", nullptr)) == c.expected ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "")
            << c.language;
    }
}

// The one test in this process that uses the shared table: it starts empty.
TEST(LocalizedString, LoadsLazilyRetriesWhileEmptyAndNeverReloads) {
    peer::TempDir empty;
    useResourceRoot(empty.path());
    VariableCell::sharedBank()->setCurrentLanguage(3); // French: the English table
    // With no table file to read, the key itself comes back, not the second argument.
    EXPECT_STREQ(LocalizedString("Score", "ignored"), "Score");

    useResourceRoot(kFixtureStrings);
    EXPECT_STREQ(LocalizedString("Language", nullptr), "English");
    const char* coins = LocalizedString("Coins", nullptr);
    const char* missing = "NoSuchKey";
    // EXPECT_EQ on char pointers compares addresses: an unknown key returns the caller's own
    // pointer.
    EXPECT_EQ(LocalizedString(missing, nullptr), missing);

    // Language and root both change here, so a reload would lose or replace the English entries
    // checked below.
    VariableCell::sharedBank()->setCurrentLanguage(1);
    useResourceRoot(empty.path());
    EXPECT_STREQ(LocalizedString("Language", nullptr), "English");
    // The same address as before shows that the stored text was neither rebuilt nor moved.
    EXPECT_EQ(LocalizedString("Coins", nullptr), coins);
    EXPECT_STREQ(LocalizedString(nullptr, nullptr), "");
}

} // namespace
