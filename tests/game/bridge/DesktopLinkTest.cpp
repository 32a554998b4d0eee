// The desktop bridge opens links with the system opener, never through a shell.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <mutex>
#include <string>
#include <vector>

#include "BridgeCalls.h"
#include "LinkOpener.h"
#include "LinkText.h"

namespace {

// Checks which links may go to the system opener, how text is percent-encoded, and how the opener
// is started and its failure reported. The opener tests write small shell scripts into a temporary
// directory and install them with setOpenerProgram, so no browser starts. That program and the
// unopened handler outlive a single test, so the fixtures set them in SetUp and reset them in
// TearDown.
struct LinkCase {
    const char* link;
    bool openable;
};

TEST(DesktopLinks, OnlyWebAndStoreLinksAreOpenable) {
    const LinkCase cases[] = {
        {"https://example.com/x?y=1", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"market://details?id=com.vantor.bubble", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:a@b.c", false},
        {"ftp://example.com", false},
        {"-help", false},
        {"", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--reset", false},
        {" https://example.com", false},
        // app identifiers from the promotion list: a package name, and a hostile one
        {"com.vantor.other", false},
        {"$(touch /tmp/pwned); rm -rf ~", false},
        {"market://details?id=x;reboot", true}, // one argument to the opener, never a shell
    };
    for (const LinkCase& c : cases) EXPECT_EQ(desktop::isOpenableLink(c.link), c.openable) << c.link;
}

// Encoding works on bytes: the single character in the last case is three bytes in UTF-8 and gives
// three escapes.
TEST(DesktopLinks, PercentEncodingKeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(desktop::percentEncode("bubble1.0-desktop-Linux"), "bubble1.0-desktop-Linux");
    EXPECT_EQ(desktop::percentEncode("a b&c=d/?"), "a%20b%26c%3Dd%2F%3F");
    EXPECT_EQ(desktop::percentEncode("泡"), "%E6%B3%A1");
}

class OpenerScript : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/bubble-opener-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        script_ = dir_ + "/opener";
        // The script records its argument count and its first argument, one per line. The unnamed
        // stream closes at the end of the statement, so the file is complete before it is run.
        std::ofstream(script_) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << dir_ << "/args\"\n";
        ASSERT_EQ(chmod(script_.c_str(), 0755), 0);
        desktop::setOpenerProgram(script_);
    }
    void TearDown() override {
        desktop::setOpenerProgram("xdg-open");
        std::system(("rm -rf '" + dir_ + "'").c_str());
    }
    // The opener writes this file while it runs, so wait for it to end before calling; without the
    // file the result is empty.
    std::string receivedArguments() const {
        std::ifstream in(dir_ + "/args");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string dir_, script_;
};

TEST_F(OpenerScript, HostileLinkArrivesAsOneArgumentAndRunsNothing) {
    std::string marker = dir_ + "/pwned";
    // Each of the three forms would create the marker file if a shell interpreted the link.
    std::string link = "https://x.example/$(touch " + marker + ")`touch " + marker + "`;touch " + marker;
    pid_t pid = desktop::spawnOpener(link);
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(receivedArguments(), "1\n" + link + "\n");
    EXPECT_NE(access(marker.c_str(), F_OK), 0);
}

TEST_F(OpenerScript, MissingOpenerIsReportedNotFatal) {
    desktop::setOpenerProgram(dir_ + "/no-such-opener");
    // A program that cannot be started is known from the return value, with no child left to wait
    // for.
    EXPECT_EQ(desktop::spawnOpener("https://example.com"), -1);
    EXPECT_FALSE(desktop::openInBackground("https://example.com", "example.com"));
}

// What the unopened handler was told, waited for up to a few seconds (the opener's end is
// noticed on its reaping thread).
class UnopenedAddresses : public OpenerScript {
protected:
    void SetUp() override {
        OpenerScript::SetUp();
        desktop::setUnopenedHandler([this](const std::string& shown) {
            std::lock_guard<std::mutex> lock(mutex_);
            told_.push_back(shown);
            changed_.notify_all();
        });
    }
    void TearDown() override {
        // The handler holds a pointer to this fixture, so it is removed before the fixture is
        // destroyed.
        desktop::setUnopenedHandler(nullptr);
        OpenerScript::TearDown();
    }
    // count is the total told since the test began, not the number of new reports. When the time
    // runs out it returns what has come, so a missing report fails the comparison instead of
    // hanging the test.
    std::vector<std::string> waitForTold(std::size_t count) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(10), [&] { return told_.size() >= count; });
        return told_;
    }
    // An opener of its own that ends with `status`.
    std::string openerEndingWith(int status) {
        const std::string path = dir_ + "/opener-" + std::to_string(status);
        std::ofstream(path) << "#!/bin/sh\nexit " << status << "\n";
        // EXPECT rather than ASSERT, which returns without a value and would not compile in a
        // function that returns a string.
        EXPECT_EQ(chmod(path.c_str(), 0755), 0);
        return path;
    }
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> told_;
};

TEST_F(UnopenedAddresses, AFailedOrMissingOpenerHandsOverTheAddressAndASuccessDoesNot) {
    desktop::setOpenerProgram(openerEndingWith(0));
    EXPECT_TRUE(desktop::openInBackground("fine", "shown-fine"));
    desktop::setOpenerProgram(openerEndingWith(3)); // xdg-open's "no tool to open it"
    // true means only that the opener started; its exit status of 3 comes later, through the
    // handler. The handler gets the second argument, the text to show, and not the link itself.
    EXPECT_TRUE(desktop::openInBackground("failed", "shown-failed"));
    EXPECT_EQ(waitForTold(1), std::vector<std::string>{"shown-failed"});
    desktop::setOpenerProgram(dir_ + "/no-such-opener");
    EXPECT_FALSE(desktop::openInBackground("missing", "shown-missing"));
    EXPECT_EQ(waitForTold(2), (std::vector<std::string>{"shown-failed", "shown-missing"}));
}

TEST(DesktopBridge, InstalledAppQueryIsFalseOnTheDesktop) {
    EXPECT_FALSE(checkAppidIsExistJNI("com.vantor.bubble"));
    EXPECT_FALSE(checkAppidIsExistJNI(nullptr));
}

} // namespace
