// The once-a-day date check against a real server on 127.0.0.1.
#include <fstream>
#include <iterator>
#include <string>

#include "Common/SceneTags.h"
#include "Common/VariableBank.h"
#include "RouteServer.h"
#include "ShellFixture.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Scene.h"


namespace shell_test {
namespace {

using bubble_test::RouteServer;

// Runs the daily date check of GameApplication against a local RouteServer. A test sets the
// server's reply first, then launches with the server's address; splashOver starts the check and
// deliverTransfers brings the answer in. The outcome is read in three places: the live profile, a
// second profile loaded from the files, and the scene count, where 1 is the running scene alone
// and 2 means the bonus screen was pushed over it. The last test calls the date parser directly
// and needs no server.
class DateCheck : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        VariableBank* profile = VariableBank::sharedBank();
        // This day differs from the tests' local day, 2026-12-23, so the check does ask the
        // server. The 3 spins are there to show a reset to 0.
        profile->setDateSaved("2026-12-22"); // yesterday's bonus was taken
        profile->setSpinTimes(3);
    }

    // Launches against `url`, runs the check and delivers its reply; the profile is then
    // compared with what a fresh load of the files gives.
    void checkAgainst(const std::string& url) {
        launch(0, url);
        app_->splashOver();
        deliverTransfers();
    }

    // Returns the file byte for byte, so a change to any saved field shows. A file that cannot be
    // opened gives an empty string, so a caller must rule that out before comparing two results.
    static std::string savedProfileBytes() {
        std::ifstream file(engine::FileUtils::getInstance().getWritablePath() + "variable_info_file.plist",
                           std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    static std::string savedDateToday() {
        // A separate VariableBank is filled from the files, so the answer shows what was saved and
        // not what the shared profile holds in memory.
        auto stored = engine::adopt(new VariableBank());
        stored->resetInfoFromFile();
        return stored->getDateToday();
    }

    void expectNothingChanged() {
        VariableBank* profile = VariableBank::sharedBank();
        EXPECT_EQ(profile->getSpinTimes(), 3);
        EXPECT_EQ(profile->getDateToday(), "");
        EXPECT_EQ(savedDateToday(), "");
        EXPECT_EQ(engine::Director::getInstance()->sceneCount(), 1u);
    }

    // GoogleTest builds a new fixture object for each test, so the request counts start afresh in
    // each one.
    RouteServer server;
};

TEST_F(DateCheck, SameLocalDaySendsNoRequest) {
    VariableBank::sharedBank()->setDateSaved("2026-12-23");
    // This date is later than the saved one, so a check that did ask would also reset the spins.
    server.reply("/today.php", {200, "2026-12-24"});
    launch(0, server.baseUrl());
    app_->splashOver();
    deliverTransfers(); // the promotion list may be asked for; the date is not
    EXPECT_EQ(server.requests("/today.php"), 0);
    EXPECT_EQ(VariableBank::sharedBank()->getSpinTimes(), 3);
}

TEST_F(DateCheck, ServerDateEqualToTheSavedOneChangesNothing) {
    server.reply("/today.php", {200, "2026-12-22"});
    checkAgainst(server.baseUrl());
    EXPECT_EQ(server.requests("/today.php"), 1);
    expectNothingChanged();
}

TEST_F(DateCheck, NewDayResetsSpinsStoresTheDateSavesAndOpensTheBonus) {
    // The date may stand alone or be followed by one line end, either LF or CR LF; the stored date
    // has no line end.
    for (const char* body : {"2026-12-23", "2026-12-23\n", "2026-12-23\r\n"}) {
        VariableBank* profile = VariableBank::sharedBank();
        // The pass before left 0 spins and 2026-12-23 as the saved day. With that day still saved,
        // the check would send no request at all.
        profile->setSpinTimes(3);
        profile->setDateToday("");
        profile->setDateSaved("2026-12-22");
        server.reply("/today.php", {200, body});
        checkAgainst(server.baseUrl());
        EXPECT_EQ(profile->getSpinTimes(), 0) << body;
        EXPECT_EQ(profile->getDateToday(), "2026-12-23");
        EXPECT_EQ(savedDateToday(), "2026-12-23");
        // The bonus screen, pushed over the running one, moves the saved day on.
        engine::Director* director = engine::Director::getInstance();
        EXPECT_EQ(director->sceneCount(), 2u) << body;
        ASSERT_NE(director->getRunningScene(), nullptr);
        EXPECT_NE(director->getRunningScene()->getChildByTag(SceneTags::kTagDailyBonusLayer), nullptr) << body;
        EXPECT_EQ(profile->getDateSaved(), "2026-12-23") << body;
    }
}

// With no server configured (an empty URL, the desktop's default) the local calendar date is
// today's, under the same rules: the saved day again changes nothing, each new day starts one.
TEST_F(DateCheck, WithoutAServerTheLocalDateStartsEachNewDay) {
    struct Case {
        int day;       // the local clock's day of December 2026
        bool newDay;
    };
    VariableBank* profile = VariableBank::sharedBank();
    launch(0, "");
    profile->setDateSaved("2026-12-22");
    profile->saveInfoToFile();
    for (const Case& c : {Case{22, false}, Case{23, true}, Case{23, false}, Case{24, true}}) {
        SCOPED_TRACE(c.day);
        engine::Clock::setSource([day = c.day] { return localNoon(2026, 12, day); });
        launch(0, ""); // the profile as the last day left it in its files
        profile->setSpinTimes(3);
        const std::string before = profile->getDateSaved();
        app_->splashOver();
        deliverTransfers();
        engine::Director* director = engine::Director::getInstance();
        director->stepFrame(1.f / 60); // a pushed scene comes in
        if (c.newDay) {
            const std::string today = "2026-12-" + std::to_string(c.day);
            EXPECT_EQ(profile->getSpinTimes(), 0);
            EXPECT_EQ(savedDateToday(), today);
            ASSERT_EQ(director->sceneCount(), 2u);
            EXPECT_NE(director->getRunningScene()->getChildByTag(SceneTags::kTagDailyBonusLayer), nullptr);
            EXPECT_EQ(profile->getDateSaved(), today); // the bonus screen takes the day
        } else {
            EXPECT_EQ(profile->getSpinTimes(), 3);
            EXPECT_EQ(director->sceneCount(), 1u);
            EXPECT_EQ(profile->getDateSaved(), before);
        }
    }
    EXPECT_EQ(server.requests("/today.php"), 0);
}

// Through the real splash: the main menu comes, and the daily bonus over it.
TEST_F(DateCheck, WithoutAServerTheBonusOpensOverTheMenuAfterTheSplash) {
    launch(0, "");
    advance(8);
    engine::Director* director = engine::Director::getInstance();
    ASSERT_EQ(director->sceneCount(), 2u);
    EXPECT_NE(director->getRunningScene()->getChildByTag(SceneTags::kTagDailyBonusLayer), nullptr);
    director->popScene();
    advance(0.1f);
    EXPECT_NE(director->getRunningScene()->getChildByTag(SceneTags::kTagMainMenu), nullptr);
}

// Any real calendar day other than the saved one is a new day, earlier ones too (a saved day in
// the future must not hold the days back), and none more than a day ahead of the local clock;
// days are compared as calendar days ("987-01-09" is a real day, "2026-04-31" is none).
TEST_F(DateCheck, AnyOtherRealDayThanTheSavedOneStartsANewDay) {
    struct Case {
        const char* saved;
        const char* reply;
        bool newDay;
    };
    const Case cases[] = {
        {"2026-12-22", "2026-12-21", true},  {"2026-12-22", "2025-12-30", true}, // earlier days
        {"2026-12-22", "987-01-09", true},
        {"2099-01-01", "2026-12-23", true},  // a saved day in the future holds nothing back
        {"2026-12-22", "2027-02-29", false}, {"2026-12-22", "2026-04-31", false}, // no such day
        {"2026-12-22", "2026-12-24", true},  {"2024-02-28", "2024-02-29", true},
        {"999-12-31", "1000-01-01", true},   {"", "987-01-09", true}, // nothing saved yet
        {"no date", "2026-12-20", true},     // a damaged saved date
        // More than a day ahead of the local clock (2026-12-23): not believed, never stored.
        {"2026-12-22", "2026-12-25", false}, {"2026-12-22", "2028-02-29", false},
        {"2026-12-22", "9999-12-31", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.saved) + " then " + c.reply);
        VariableBank* profile = VariableBank::sharedBank();
        profile->setSpinTimes(3);
        profile->setDateToday("");
        profile->setDateSaved(c.saved);
        profile->setDateSavedNum(4);
        server.reply("/today.php", {200, c.reply});
        launch(0, server.baseUrl());
        profile->saveInfoToFile(); // as the splash does before the check
        const std::string before = savedProfileBytes();
        ASSERT_FALSE(before.empty());
        app_->splashOver();
        deliverTransfers();
        engine::Director* director = engine::Director::getInstance();
        if (c.newDay) {
            EXPECT_EQ(profile->getSpinTimes(), 0);
            EXPECT_EQ(profile->getDateToday(), c.reply);
            EXPECT_EQ(savedDateToday(), c.reply);
            EXPECT_EQ(director->sceneCount(), 2u);
        } else {
            EXPECT_EQ(profile->getSpinTimes(), 3);
            EXPECT_EQ(profile->getDateToday(), "");
            EXPECT_EQ(profile->getDateSaved(), c.saved);
            EXPECT_EQ(profile->getDateSavedNum(), 4);
            EXPECT_EQ(savedProfileBytes(), before); // nothing saved changes
            EXPECT_EQ(director->sceneCount(), 1u);
        }
    }
    EXPECT_EQ(server.requests("/today.php"), static_cast<int>(std::size(cases)));
}

TEST_F(DateCheck, FailuresAndBodiesThatAreNoDateChangeNothing) {
    struct Case {
        const char* what;
        RouteServer::Reply reply;
    };
    // The 404 and 500 replies carry a good date, so the status alone must refuse them. The body
    // with a NUL is built with its length, 10 + 1 + 1 = 12; without it the string would end at the
    // NUL and be a valid date.
    const Case cases[] = {
        {"404 with a date", {404, "2026-12-23"}},
        {"500", {500, "2026-12-23"}},
        {"empty", {200, ""}},
        {"html", {200, "<html><body>Service Unavailable</body></html>", "text/html"}},
        {"date and more", {200, "2026-12-23 12:00"}},
        {"two line feeds", {200, "2026-12-23\n\n"}},
        {"signed", {200, "+2026-12-23"}},
        {"short month", {200, "2026-1-23"}},
        {"month 13", {200, "2026-13-01"}},
        {"day 32", {200, "2026-12-32"}},
        {"spaces", {200, " 2026-12-23"}},
        {"nul inside", {200, std::string("2026-12-23\0x", 12)}},
        {"10 MB", {200, std::string(10u * 1024 * 1024, '7')}},
    };
    // The profile is not set up again between cases, because no case may change it; a slip in one
    // would show in the later ones as well.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.reply("/today.php", c.reply);
        checkAgainst(server.baseUrl());
        expectNothingChanged();
    }
    // One request for each case also means that a failed check is not sent again within the same
    // launch.
    EXPECT_EQ(server.requests("/today.php"), static_cast<int>(std::size(cases)));
}

TEST_F(DateCheck, RefusedConnectionAndASilentServerChangeNothingAndNeverHang) {
    {
        bubble_test::ClosedPort closed;
        checkAgainst(closed.baseUrl());
        expectNothingChanged();
    }
    // Unlike the closed port, this server takes the request but holds back its answer, so only the
    // read timeout can end the transfer.
    server.hold("/today.php");
    launch(0, server.baseUrl());
    // Set before splashOver sends the request, so the wait lasts about half a second.
    engine::HttpClient::getInstance().setTimeoutForRead(0.5);
    app_->splashOver();
    deliverTransfers();
    expectNothingChanged();
    EXPECT_EQ(server.requests("/today.php"), 1);
}

TEST(ServerDate, OnlyTheGamesDateFormPasses) {
    struct Case {
        const char* body;
        bool ok;
        const char* date;
    };
    // The year has one to four digits, no leading zero, and is at least 1; month and day have
    // exactly two digits. One LF at the end is dropped, but LF CR, a sign or slashes are refused.
    const Case cases[] = {
        {"2026-12-23", true, "2026-12-23"}, {"2026-12-23\n", true, "2026-12-23"},
        {"1-01-01", true, "1-01-01"},       {"9999-12-31", true, "9999-12-31"},
        {"0-01-01", false, ""},             {"02026-12-23", false, ""},
        {"2026-12-3", false, ""},           {"2026-00-10", false, ""},
        {"2026-12-00", false, ""},          {"2026/12/23", false, ""},
        {"", false, ""},                    {"\n", false, ""},
        {"2026-12-23\n\r", false, ""},      {"-2026-12-23", false, ""},
    };
    for (const Case& c : cases) {
        std::string date;
        EXPECT_EQ(GameApplication::parseServerDate(c.body, date), c.ok) << c.body;
        // The output string is checked only on success; after a refusal this test asks nothing of
        // its content.
        if (c.ok) {
            EXPECT_EQ(date, c.date);
        }
    }
}

} // namespace
} // namespace shell_test
