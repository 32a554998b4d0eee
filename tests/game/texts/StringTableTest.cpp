// The three string tables: written in the exact line format the game reads, the same keys in
// every language, and every key a screen asks for answered through LocalizedString.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Common/LocalizedString.h"
#include "Common/LocalizedTable.h"
#include "Common/VariableCell.h"
#include "FntFile.h"
#include "ScreenTexts.h"
#include "engine/FileUtils.h"

namespace {

std::string tableBytes(const std::string& table) {
    std::ifstream in(std::string(BUBBLE_SOURCE_RESOURCES) + "/" + table, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::map<std::string, std::string> parsedTable(const std::string& table) {
    return localized_table::parse(tableBytes(table));
}

TEST(StringTables, EveryLineIsOneEntryInTheExactFormat) {
    const std::regex entry("\"[A-Za-z0-9]+\" = \"[^\"]+\";");
    for (const texttest::Language& language : texttest::languages()) {
        const std::string bytes = tableBytes(language.table);
        ASSERT_FALSE(bytes.empty()) << language.table;
        EXPECT_EQ(bytes.back(), '\n') << language.table;
        std::vector<uint32_t> codePoints;
        EXPECT_TRUE(texttest::codePointsOf(bytes, codePoints)) << language.table << " is not UTF-8";
        std::istringstream lines(bytes);
        std::string line;
        int count = 0;
        while (std::getline(lines, line)) {
            ++count;
            EXPECT_TRUE(std::regex_match(line, entry)) << language.table << ": " << line;
            // The game's reader drops a whole line holding a comment marker.
            for (const char* marker : {"//", "/*", "*/"})
                EXPECT_EQ(line.find(marker), std::string::npos) << language.table << ": " << line;
        }
        // No key twice: a repeated key would silently lose its second text.
        EXPECT_EQ(parsedTable(language.table).size(), static_cast<std::size_t>(count)) << language.table;
    }
}

TEST(StringTables, AllLanguagesHaveTheSameKeysAndPlaceholders) {
    const auto english = parsedTable("Localized_en");
    for (const texttest::Language& language : texttest::languages()) {
        const auto table = parsedTable(language.table);
        std::set<std::string> keys, englishKeys;
        for (const auto& [key, text] : table) keys.insert(key);
        for (const auto& [key, text] : english) englishKeys.insert(key);
        EXPECT_EQ(keys, englishKeys) << language.table;
        // Texts are shown as they are, except the formats, each with exactly its conversions in
        // this order: day 7 (the streak), the locked world's note (a world's name), the wheel's
        // coins and props (a prop's name and how many).
        const std::map<std::string, std::vector<std::string>> formats = {
            {"BonusGetDay7", {"%d"}}, {"WorldLocked", {"%s"}}, {"PrizeCoins", {"%d"}}, {"PrizeProp", {"%s", "%d"}}};
        for (const auto& [key, text] : table) {
            std::vector<std::string> conversions;
            for (std::size_t percent = text.find('%'); percent != std::string::npos; percent = text.find('%', percent + 1))
                conversions.push_back(text.substr(percent, 2));
            const auto format = formats.find(key);
            EXPECT_EQ(conversions, format != formats.end() ? format->second : std::vector<std::string>{}) << language.table << " " << key;
        }
    }
}

TEST(StringTables, EveryTextHasAScreenFont) {
    // A new text must be placed in the font its screen uses, or its glyphs go unchecked; only
    // the window's own texts are drawn by the desktop instead.
    const std::vector<std::string> screenKeys = texttest::everyScreenKey();
    const std::vector<std::string>& windowKeys = texttest::windowTextKeys();
    for (const auto& [key, text] : parsedTable("Localized_en"))
        EXPECT_TRUE(std::find(screenKeys.begin(), screenKeys.end(), key) != screenKeys.end() ||
                    std::find(windowKeys.begin(), windowKeys.end(), key) != windowKeys.end())
            << key;
}

// Only the reward prompt pays for rating: the plain prompt's rate button and the no-coins text
// (also shown to a player who has rated already) must not promise the 1000 coins, while the
// reward prompt's message tells the player about them.
TEST(StringTables, OnlyTheRewardPromptPromisesCoinsForRating) {
    for (const texttest::Language& language : texttest::languages()) {
        const auto table = parsedTable(language.table);
        for (const char* key : {"Ratingyes1", "NoCoin"}) {
            ASSERT_TRUE(table.count(key)) << language.table << " " << key;
            EXPECT_EQ(table.at(key).find("1000"), std::string::npos) << language.table << " " << key;
        }
        ASSERT_TRUE(table.count("RatingMessagePop")) << language.table;
        EXPECT_NE(table.at("RatingMessagePop").find("1000"), std::string::npos) << language.table;
    }
}

// Each language in a fresh process: LocalizedString reads its table once per process.
TEST(LocalizedStringDeathTest, EveryScreenKeyIsFoundInEachLanguage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        int language;
        const char* expectedScore; // what "Score" reads in that language
    };
    for (const Case& c : {Case{0, "Score"}, Case{1, "得分"}, Case{9, "スコア"}, Case{3, "Score"}}) {
        EXPECT_EXIT(
            {
                engine::FileUtils::getInstance().setResourceRoots({BUBBLE_SOURCE_RESOURCES});
                VariableCell::sharedBank()->setCurrentLanguage(c.language);
                int missing = 0;
                for (const std::string& key : texttest::everyScreenKey()) {
                    const char* text = LocalizedString(key.c_str(), nullptr);
                    if (text == key.c_str() || text[0] == '\0') {
                        std::fprintf(stderr, "missing %s\n", key.c_str());
                        ++missing;
                    }
                }
                if (std::string(LocalizedString("Score", nullptr)) != c.expectedScore) ++missing;
                std::fflush(stderr);
                std::_Exit(missing == 0 ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "")
            << "language " << c.language;
    }
}

} // namespace
