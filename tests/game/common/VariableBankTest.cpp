// The player profile and its three files, checked with Python's plistlib and the openssl
// command as the outside readers and writers of the format.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "Common/CounterMask.h"
#include "Common/CryptoAes.h"
#include "Common/VariableBank.h"
#include "PeerTools.h"
#include "engine_testing/TestHooks.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

const std::string kKey = settings::kSaveFileKey;

std::string masked(int value) { return std::to_string(counter_mask::apply(value)); }

class ProfileFiles : public ::testing::Test {
protected:
    void SetUp() override { engine::FileUtils::getInstance().setWritablePath(dir.path()); }

    static engine::RefPtr<VariableBank> freshProfile() { return engine::adopt(new VariableBank()); }
    // A new process: the creation defaults, then the launch's load.
    static engine::RefPtr<VariableBank> loadedProfile() {
        auto profile = freshProfile();
        profile->resetInfoFromFile();
        return profile;
    }
    std::string profilePath() const { return dir.file("variable_info_file.plist"); }
    std::string scorePath() const { return dir.file("levelscore_info_file.plist"); }
    std::string starsPath() const { return dir.file("levelstars_info_file.plist"); }

    peer::TempDir dir;
};

TEST_F(ProfileFiles, FreshProfileHasTheCreationDefaults) {
    auto p = freshProfile();
    EXPECT_EQ(p->getCoins(), 1000);
    EXPECT_EQ(p->getBaidaNum(), 3);
    EXPECT_EQ(p->getBombNum(), 3);
    EXPECT_EQ(p->getLineNum(), 3);
    EXPECT_EQ(p->getInvincibleNum(), 3);
    EXPECT_EQ(p->getHighestScore(), 0);
    EXPECT_EQ(p->getMaxLevel(), 1);
    EXPECT_TRUE(p->getIsFirstTimeGame());
    EXPECT_TRUE(p->getIsFstMovedown());
    EXPECT_EQ(p->getIsPlayingStage(), -1);
    EXPECT_EQ(p->getBubbleTypeColor(), 5);
    EXPECT_EQ(p->getUseBubbleNum(), 8);
    EXPECT_EQ(p->getProbabilityNoBubble(), 35.0f);
    EXPECT_EQ(p->getEffectVolume(), 50.0f);
    EXPECT_EQ(p->getMusicVolume(), 10.0f);
    EXPECT_EQ(p->getDateSaved(), "");
    EXPECT_EQ(p->getFocusLayerTag(), 0);
    EXPECT_EQ(p->getBestScoreInLevel(7), 0);
    EXPECT_EQ(p->getBestStarsInLevel(7), 0);
    EXPECT_EQ(VariableBank::sharedBank(), VariableBank::sharedBank());
}

// Every entry, its key, form and place in the file, as an outside reader decrypts them.
TEST_F(ProfileFiles, SavedProfileReadsInPlistlibWithTheKeysFormsAndOrder) {
    auto p = freshProfile();
    p->addCoins(-2000);
    p->setEffectVolume(33.5f);
    p->setPopStarPosY(123.75f);
    p->setDateSaved("2026-12-21");
    p->setIsRated(true);
    p->setHighestScore(48200);
    ASSERT_TRUE(p->saveInfoToFile());

    const peer::Pairs expected = {
        {"maxLevel", "1"}, {"coins", masked(-1000)}, {"effectVolume", "33.500000"},
        {"musicVolume", "10.000000"}, {"launchTimes", "0"}, {"isRated", "true"}, {"isFirstTimeGame", "true"},
        {"isUseShootButtonByDefault", "false"}, {"isChangedBubble", "false"}, {"isUsedBomb", "false"},
        {"isUsedLine", "false"}, {"isUsedBaida", "false"}, {"isUsedInvincible", "false"},
        {"dateSaved", "2026-12-21"}, {"dateToday", ""}, {"dateSavedNum", "0"}, {"highestScore", masked(48200)},
        {"baidaNum", masked(3)}, {"lineNum", masked(3)}, {"bombNum", masked(3)}, {"invincibleNum", masked(3)},
        {"endlessScore", "0"}, {"popStarPosY", "123.750000"}, {"isPlayingGame", "false"}, {"difficult", "0"},
        {"shootedNum", "0"}, {"bubbleTypeColor", "5"}, {"probabilitySame", "40.000000"},
        {"probabilityNoBubble", "35.000000"}, {"probabilityBubble", "90.000000"}, {"probabilityEle", "1.000000"},
        {"probabilityAir", "6.000000"}, {"probabilityCoin", "3.000000"}, {"probabilityWood", "0.000000"},
        {"useBubbleNum", "8"}, {"useBubbleNumNow", "0"}, {"isFstMovedown", "true"}, {"useBossNum", "0"},
        {"stageScore", "0"}, {"isPlayingStage", "-1"}, {"popStarPosYStage", "0.000000"},
        {"useBubbleNumNowStage", "0"}, {"shootedNumStage", "0"}, {"levelStageHandleRow", "0"},
        {"spinTimes", "0"}, {"isWechatClicked", "false"}, {"dateClaimed", ""},
    };
    EXPECT_EQ(peer::decodeSaveFile(profilePath(), kKey), expected);
    EXPECT_NE(masked(1000), "1000");
    EXPECT_TRUE(peer::decodeSaveFile(scorePath(), kKey).empty());
    EXPECT_TRUE(peer::decodeSaveFile(starsPath(), kKey).empty());

    // The stored key of a plain key is the same on every save.
    std::string stored = peer::readBytes(profilePath());
    EXPECT_NE(stored.find("<key>" + CryptoAes::encodeAES("coins", kKey) + "</key>"), std::string::npos);
    ASSERT_TRUE(p->saveInfoToFile());
    EXPECT_EQ(peer::readBytes(profilePath()), stored);
}

// A profile made outside (plistlib + openssl): conversions, masked counters, the whole-number
// popStarPosY, booleans, and keys the file lacks.
TEST_F(ProfileFiles, ProfileMadeOutsideLoadsIntoTheRightFields) {
    peer::encodeSaveFile({{"coins", masked(1500)}, {"bombNum", masked(-4)}, {"highestScore", masked(99999)},
                          {"maxLevel", "87"}, {"launchTimes", "12abc"}, {"difficult", "nonsense"},
                          {"popStarPosY", "123.75"}, {"popStarPosYStage", "123.75"}, {"probabilityAir", "7.25"},
                          {"isRated", "false"}, {"isUsedBomb", "0"}, {"isUsedLine", ""}, {"isUsedBaida", "true"},
                          {"isChangedBubble", "yes"}, {"isFstMovedown", "false"}, {"dateSaved", "2026-12-20"},
                          {"dateToday", "2026-12-22"}, {"isPlayingStage", "-1"}, {"unknownKey", "5"}},
                         profilePath(), kKey);
    peer::encodeSaveFile({{"level_score_7", "31200"}, {"level_score_400", "9"}}, scorePath(), kKey);
    peer::encodeSaveFile({{"level_star_7", "3"}}, starsPath(), kKey);

    auto p = freshProfile();
    p->setSpinTimes(4); // absent from the file: keeps its value
    p->resetInfoFromFile();
    EXPECT_EQ(p->getCoins(), 1500);
    EXPECT_EQ(p->getBombNum(), -4);
    EXPECT_EQ(p->getHighestScore(), 99999);
    EXPECT_EQ(p->getBaidaNum(), 3);
    EXPECT_EQ(p->getMaxLevel(), 87);
    EXPECT_EQ(p->getLaunchTimes(), 12);
    EXPECT_EQ(p->getDifficult(), 0);
    EXPECT_EQ(p->getPopStarPosY(), 123.0f);
    EXPECT_EQ(p->getPopStarPosYStage(), 123.75f);
    EXPECT_EQ(p->getProbabilityAir(), 7.25f);
    EXPECT_FALSE(p->getIsRated());
    EXPECT_FALSE(p->getIsUsedBomb());
    EXPECT_FALSE(p->getIsUsedLine());
    EXPECT_TRUE(p->getIsUsedBaida());
    EXPECT_TRUE(p->getIsChangedBubble());
    EXPECT_FALSE(p->getIsFstMovedown());
    EXPECT_TRUE(p->getIsFirstTimeGame());
    EXPECT_EQ(p->getDateSaved(), "2026-12-20");
    EXPECT_EQ(p->getDateToday(), "2026-12-22");
    EXPECT_EQ(p->getSpinTimes(), 4);
    EXPECT_EQ(p->getBestScoreInLevel(7), 31200);
    EXPECT_EQ(p->getBestScoreInLevel(400), 9);
    EXPECT_EQ(p->getBestScoreInLevel(8), 0);
    EXPECT_EQ(p->getBestStarsInLevel(7), 3);
}

TEST_F(ProfileFiles, EverythingSurvivesASaveAndAFreshLoad) {
    auto p = freshProfile();
    EXPECT_EQ(p->getBestStarsInLevel(7), 0);
    p->setBestStarsInLevel(2, 7);
    p->setBestScoreInLevel(45100, 7);
    p->addCoins(-2000);
    p->addLineNum(5);
    p->setPopStarPosYStage(-12.5f);
    p->setProbabilitySame(41.125f);
    p->setIsUseShootButtonByDefault(true);
    p->setIsFirstTimeGame(false);
    p->setDateToday("2026-12-22");
    p->setIsPlayingStage(23);
    ASSERT_TRUE(p->saveInfoToFile());

    auto q = loadedProfile();
    EXPECT_EQ(q->getBestStarsInLevel(7), 2);
    EXPECT_EQ(q->getBestScoreInLevel(7), 45100);
    EXPECT_EQ(q->getCoins(), -1000);
    EXPECT_EQ(q->getLineNum(), 8);
    EXPECT_EQ(q->getPopStarPosYStage(), -12.5f);
    EXPECT_EQ(q->getProbabilitySame(), 41.125f);
    EXPECT_TRUE(q->getIsUseShootButtonByDefault());
    EXPECT_FALSE(q->getIsFirstTimeGame());
    EXPECT_EQ(q->getDateToday(), "2026-12-22");
    EXPECT_EQ(q->getIsPlayingStage(), 23);

    const peer::Pairs stars = {{"level_star_7", "2"}};
    EXPECT_EQ(peer::decodeSaveFile(starsPath(), kKey), stars);

    // Coins collected in a game that was never saved are gone after the foreground reload.
    q->addCoins(250);
    q->resetInfoFromFile();
    EXPECT_EQ(q->getCoins(), -1000);
}

TEST_F(ProfileFiles, MissingAndDamagedFilesKeepTheProfileWhole) {
    auto p = freshProfile();
    p->setCoins(777);
    p->setBestStarsInLevel(3, 1);
    p->resetInfoFromFile(); // no files: fields stay, level results start empty
    EXPECT_EQ(p->getCoins(), 777);
    EXPECT_EQ(p->getBestStarsInLevel(1), 0);

    // Not a property list at all, and level files that are damaged or missing.
    peer::writeBytes(profilePath(), std::string("\x00\xff garbage <dict>", 16));
    peer::writeBytes(scorePath(), "<?xml version=\"1.0\"?><plist><dict><key>x</key>");
    p->setBestStarsInLevel(3, 1);
    p->resetInfoFromFile();
    EXPECT_EQ(p->getCoins(), 777);
    EXPECT_EQ(p->getBestScoreInLevel(1), 0);
    EXPECT_EQ(p->getBestStarsInLevel(1), 0);

    // Written with another key: meaningless text, turned into numbers and flags without error.
    peer::encodeSaveFile({{"coins", "1500"}, {"isRated", "false"}, {"maxLevel", "9"}}, profilePath(),
                         "AnotherKey123456");
    p->resetInfoFromFile();
    EXPECT_EQ(p->getCoins(), 777);
    EXPECT_EQ(p->getMaxLevel(), 1);
}

// Collects the engine's log lines while it lives.
struct LogCapture {
    LogCapture() { engine::setLogSink([this](const std::string& line) { lines.push_back(line); }); }
    ~LogCapture() { engine::setLogSink(nullptr); }
    std::vector<std::string> lines;
};

// The leftovers a save may leave in the writable directory: temporary files and the commit record.
std::vector<std::string> leftovers(const std::string& dir) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".tmp") != std::string::npos || name.find(".commit") != std::string::npos) found.push_back(name);
    }
    return found;
}

// The three files change as one: a save that fails at any write (a temporary file, the commit
// record) or at the record's rename keeps every old file, and the next load sees the old round
// whole, with nothing left behind.
TEST_F(ProfileFiles, FailedSavesKeepTheWholeOldProfile) {
    LogCapture log;
    for (bool failRename : {false, true}) {
        for (int spared = 0; spared < (failRename ? 1 : 4); ++spared) {
            SCOPED_TRACE(testing::Message() << (failRename ? "rename" : "write") << " fails after " << spared);
            auto before = freshProfile();
            before->setCoins(100);
            before->setBestScoreInLevel(1000, 5);
            before->setBestStarsInLevel(1, 5);
            ASSERT_TRUE(before->saveInfoToFile());

            before->setCoins(200);
            before->setBestScoreInLevel(2000, 5);
            before->setBestStarsInLevel(3, 5);
            log.lines.clear();
            engine::hooks::FileWriteFaults& faults = engine::hooks::fileWriteFaults();
            faults.writesBeforeFault = spared;
            (failRename ? faults.failRename : faults.failWrite) = true;
            const bool saved = before->saveInfoToFile();
            faults = engine::hooks::FileWriteFaults();
            EXPECT_FALSE(saved);
            EXPECT_FALSE(log.lines.empty());
            EXPECT_TRUE(leftovers(dir.path()).empty()) << testing::PrintToString(leftovers(dir.path()));

            auto after = loadedProfile();
            EXPECT_EQ(after->getCoins(), 100);
            EXPECT_EQ(after->getBestScoreInLevel(5), 1000);
            EXPECT_EQ(after->getBestStarsInLevel(5), 1);
        }
    }
}

// A process killed between any two steps of a save (three temporary files and their three
// backups written and synced, the commit record written, six renames, the record removed): the
// next launch loads either the whole old profile or the whole new one, never a mix, and leaves
// nothing behind.
TEST_F(ProfileFiles, ASaveKilledBetweenAnyTwoStepsLoadsWhole) {
    constexpr int kSteps = 14;
    for (int done = 0; done < kSteps; ++done) {
        SCOPED_TRACE(testing::Message() << "killed after " << done << " steps");
        auto before = freshProfile();
        before->setCoins(100);
        before->setBestScoreInLevel(1000, 5);
        before->setBestStarsInLevel(1, 5);
        ASSERT_TRUE(before->saveInfoToFile());

        before->setCoins(200);
        before->setBestScoreInLevel(2000, 5);
        before->setBestStarsInLevel(3, 5);
        engine::hooks::fileWriteFaults().crashAfterCommitSteps = done;
        EXPECT_FALSE(before->saveInfoToFile());
        engine::hooks::fileWriteFaults() = engine::hooks::FileWriteFaults();
        if (done > 0) {
            EXPECT_FALSE(leftovers(dir.path()).empty()) << "a killed save leaves its files";
        }

        auto after = loadedProfile();
        const bool committed = done >= 7; // the record is on disk after the seventh step
        EXPECT_EQ(after->getCoins(), committed ? 200 : 100);
        EXPECT_EQ(after->getBestScoreInLevel(5), committed ? 2000 : 1000);
        EXPECT_EQ(after->getBestStarsInLevel(5), committed ? 3 : 1);
        EXPECT_TRUE(leftovers(dir.path()).empty()) << testing::PrintToString(leftovers(dir.path()));
    }
    auto last = freshProfile();
    ASSERT_TRUE(last->saveInfoToFile());
    EXPECT_TRUE(leftovers(dir.path()).empty()) << "a save that runs through leaves nothing";
}

// Temporary files of interrupted writes, left by this process or by one that no longer runs,
// are removed when the profile loads; a running process's files and other names stay.
TEST_F(ProfileFiles, LoadRemovesStaleTemporaryFiles) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(0);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    const std::string dead = std::to_string(child), self = std::to_string(getpid()), running = "1";
    const std::vector<std::string> stale = {
        "variable_info_file.plist.tmp." + dead, "levelscore_info_file.plist.tmp." + dead + ".3",
        "cell_info_file.plist.tmp." + self + ".0", "levelstars_info_file.plist.tmp." + self};
    const std::vector<std::string> kept = {"variable_info_file.plist.tmp." + running, "notes.tmp.txt",
                                           "picture.tmp.12ab", "other.plist"};
    for (const std::string& name : stale) std::ofstream(dir.file(name)) << "partial";
    for (const std::string& name : kept) std::ofstream(dir.file(name)) << "keep";
    auto profile = freshProfile();
    ASSERT_TRUE(profile->saveInfoToFile());
    for (const std::string& name : stale) std::ofstream(dir.file(name)) << "partial";
    loadedProfile();
    for (const std::string& name : stale) EXPECT_FALSE(std::filesystem::exists(dir.file(name))) << name;
    for (const std::string& name : kept) EXPECT_TRUE(std::filesystem::exists(dir.file(name))) << name;
}

// A profile of an older build (the three files, no commit record) loads as before, and a
// damaged commit record is dropped without touching any file.
TEST_F(ProfileFiles, OlderProfilesLoadAndDamagedRecordsAreDropped) {
    peer::encodeSaveFile({{"coins", std::to_string(counter_mask::apply(640))}, {"maxLevel", "12"}}, profilePath(), kKey);
    peer::encodeSaveFile({{"level_star_4", "2"}}, starsPath(), kKey);
    const std::string records[] = {"", "bubble file commit 1\n", "bubble file commit 1\nx.tmp.1\t../variable_info_file.plist\nend\n",
                                   "bubble file commit 1\nlevelstars_info_file.plist.tmp.1\tvariable_info_file.plist\nend\n"};
    for (const std::string& record : records) {
        SCOPED_TRACE(testing::PrintToString(record));
        std::ofstream(dir.file("levelstars_info_file.plist.tmp.1")) << "not a plist";
        std::ofstream(dir.file("variable_info_file.commit")) << record;
        LogCapture log;
        auto p = loadedProfile();
        EXPECT_EQ(p->getCoins(), 640);
        EXPECT_EQ(p->getMaxLevel(), 12);
        EXPECT_EQ(p->getBestStarsInLevel(4), 2);
        EXPECT_FALSE(std::filesystem::exists(dir.file("variable_info_file.commit")));
        std::filesystem::remove(dir.file("levelstars_info_file.plist.tmp.1"));
    }
}

// What a file can hold that the game never writes: each value is clamped into its range, or
// the saved game it belongs to is dropped, with a log line; the rest of the profile loads.
TEST_F(ProfileFiles, ImpossibleValuesAreClampedOrTheirSavedGameDropped) {
    using P = VariableBank;
    const struct {
        peer::Pairs entries;
        std::function<bool(const P&)> expected;
        const char* what;
    } cases[] = {
        {{{"isPlayingStage", "5"}, {"levelStageHandleRow", "61"}}, [](const P& p) { return p.getIsPlayingStage() == -1 && p.getLevelStageHandleRow() == 0; }, "row 61"},
        {{{"isPlayingStage", "5"}, {"levelStageHandleRow", "5000"}}, [](const P& p) { return p.getIsPlayingStage() == -1; }, "row 5000"},
        {{{"isPlayingStage", "5"}, {"levelStageHandleRow", "2000000000"}}, [](const P& p) { return p.getIsPlayingStage() == -1; }, "row 2e9"},
        {{{"isPlayingStage", "5"}, {"levelStageHandleRow", "-3"}}, [](const P& p) { return p.getIsPlayingStage() == -1; }, "row -3"},
        {{{"isPlayingStage", "900"}}, [](const P& p) { return p.getIsPlayingStage() == -1; }, "stage level 900"},
        {{{"isPlayingStage", "5"}, {"popStarPosYStage", "1e400"}}, [](const P& p) { return p.getIsPlayingStage() == -1; }, "stage board infinite"},
        {{{"isPlayingGame", "true"}, {"popStarPosY", "99999999999"}}, [](const P& p) { return !p.getIsPlayingGame(); }, "endless board far off"},
        {{{"maxLevel", "0"}}, [](const P& p) { return p.getMaxLevel() == 1; }, "maxLevel 0"},
        {{{"maxLevel", "5000"}}, [](const P& p) { return p.getMaxLevel() == 401; }, "maxLevel 5000"},
        {{{"launchTimes", "-7"}}, [](const P& p) { return p.getLaunchTimes() == 0; }, "launchTimes -7"},
        {{{"effectVolume", "250"}, {"musicVolume", "-4"}}, [](const P& p) { return p.getEffectVolume() == 100 && p.getMusicVolume() == 0; }, "volumes"},
        {{{"effectVolume", "-1e400"}}, [](const P& p) { return p.getEffectVolume() == 0; }, "volume infinite"},
        {{{"probabilityCoin", "1e30"}, {"probabilityAir", "-1"}}, [](const P& p) { return p.getProbabilityCoin() == 100 && p.getProbabilityAir() == 0; }, "probabilities"},
        {{{"bubbleTypeColor", "2147483647"}}, [](const P& p) { return p.getBubbleTypeColor() == 9; }, "colours"},
        {{{"useBubbleNum", "0"}, {"useBubbleNumNow", "7"}}, [](const P& p) { return p.getUseBubbleNum() == 1 && p.getUseBubbleNumNow() == 0; }, "shots per advance"},
        {{{"shootedNum", "2147483647"}}, [](const P& p) { return p.getShootedNum() == 19; }, "shots before the next step"},
        {{{"spinTimes", "-1"}, {"dateSavedNum", "-9"}}, [](const P& p) { return p.getSpinTimes() == 0 && p.getDateSavedNum() == 0; }, "day counters"},
        {{{"highestScore", masked(-50)}}, [](const P& p) { return p.getHighestScore() == 0; }, "best score"},
        {{{"dateSaved", "2026-13-45"}, {"dateToday", "<script>"}, {"dateClaimed", "2026-02-30"}}, [](const P& p) { return p.getDateSaved().empty() && p.getDateToday().empty() && p.getDateClaimed().empty(); }, "dates"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        peer::Pairs entries = c.entries;
        entries.push_back({"coins", masked(-300)}); // a balance below zero is kept
        peer::encodeSaveFile(entries, profilePath(), kKey);
        LogCapture log;
        auto p = loadedProfile();
        EXPECT_TRUE(c.expected(*p));
        EXPECT_EQ(p->getCoins(), -300);
        EXPECT_FALSE(log.lines.empty());
    }
    // Values in range load as they are, without a word.
    peer::encodeSaveFile({{"isPlayingStage", "5"}, {"levelStageHandleRow", "59"}, {"maxLevel", "401"},
                          {"effectVolume", "100"}, {"dateSaved", "2026-12-31"}},
                         profilePath(), kKey);
    LogCapture log;
    auto p = loadedProfile();
    EXPECT_EQ(p->getIsPlayingStage(), 5);
    EXPECT_EQ(p->getLevelStageHandleRow(), 59);
    EXPECT_EQ(p->getMaxLevel(), 401);
    EXPECT_EQ(p->getDateSaved(), "2026-12-31");
    EXPECT_TRUE(log.lines.empty()) << testing::PrintToString(log.lines);
}

// Files of the save in a name other than their own, sorted.
std::vector<std::string> keptAside(const std::string& dir) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".unreadable-") != std::string::npos) found.push_back(name);
    }
    std::sort(found.begin(), found.end());
    return found;
}

// A save file that cannot be read (another key, damage) is kept under another name before
// anything can overwrite it, and the backup the last save wrote beside it is read instead: the
// player's 5000 coins and level 37 survive. Without a backup the profile keeps its values and
// the unreadable file still stays where the next save cannot reach it.
TEST_F(ProfileFiles, AnUnreadableFileIsKeptAsideAndItsBackupLoads) {
    const auto saveGood = [&] {
        auto p = freshProfile();
        p->setCoins(5000);
        p->setMaxLevel(37);
        p->setBestScoreInLevel(88000, 36);
        p->setBestStarsInLevel(3, 36);
        ASSERT_TRUE(p->saveInfoToFile());
    };
    const struct {
        const char* what;
        std::function<std::string()> file;
        std::function<void(const std::string&)> damage;
    } cases[] = {
        {"profile with another key", [&] { return profilePath(); },
         [](const std::string& path) { peer::encodeSaveFile({{"coins", "1500"}, {"maxLevel", "1"}}, path, "AnotherKey123456"); }},
        {"profile cut short", [&] { return profilePath(); },
         [](const std::string& path) { peer::writeBytes(path, peer::readBytes(path).substr(0, 300)); }},
        {"profile of zero bytes", [&] { return profilePath(); }, [](const std::string& path) { peer::writeBytes(path, ""); }},
        {"scores with another key", [&] { return scorePath(); },
         [](const std::string& path) { peer::encodeSaveFile({{"level_score_36", "1"}}, path, "AnotherKey123456"); }},
        {"stars not a property list", [&] { return starsPath(); }, [](const std::string& path) { peer::writeBytes(path, "\x89PNG"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& name : keptAside(dir.path())) std::filesystem::remove(dir.file(name));
        saveGood();
        c.damage(c.file());
        const std::string damaged = peer::readBytes(c.file());
        LogCapture log;
        auto p = loadedProfile();
        EXPECT_EQ(p->getCoins(), 5000);
        EXPECT_EQ(p->getMaxLevel(), 37);
        EXPECT_EQ(p->getBestScoreInLevel(36), 88000);
        EXPECT_EQ(p->getBestStarsInLevel(36), 3);
        const std::vector<std::string> aside = keptAside(dir.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(peer::readBytes(dir.file(aside[0])), damaged);
        EXPECT_EQ(aside[0].rfind(std::filesystem::path(c.file()).filename().string() + ".unreadable-", 0), 0u) << aside[0];
        EXPECT_GE(log.lines.size(), 2u) << "kept aside, read from the backup";
        ASSERT_TRUE(p->saveInfoToFile());
        EXPECT_EQ(peer::readBytes(dir.file(aside[0])), damaged) << "a later save leaves it alone";
    }

    // No backup either: the values in memory stay, the file is kept aside all the same.
    for (const std::string& name : keptAside(dir.path())) std::filesystem::remove(dir.file(name));
    saveGood();
    std::filesystem::remove(profilePath() + ".bak");
    peer::encodeSaveFile({{"coins", "1500"}}, profilePath(), "AnotherKey123456");
    auto p = freshProfile();
    p->resetInfoFromFile();
    EXPECT_EQ(p->getCoins(), 1000);
    ASSERT_EQ(keptAside(dir.path()).size(), 1u);
    ASSERT_TRUE(p->saveInfoToFile());
    EXPECT_EQ(keptAside(dir.path()).size(), 1u);
}

// The backups are the very files of the last save, written in the same commit.
TEST_F(ProfileFiles, EverySaveWritesABackupOfEachFile) {
    auto p = freshProfile();
    p->setCoins(4321);
    ASSERT_TRUE(p->saveInfoToFile());
    for (const std::string& path : {profilePath(), scorePath(), starsPath()})
        EXPECT_EQ(peer::readBytes(path + ".bak"), peer::readBytes(path)) << path;
    EXPECT_EQ(peer::decodeSaveFile(profilePath() + ".bak", kKey), peer::decodeSaveFile(profilePath(), kKey));
}

} // namespace
