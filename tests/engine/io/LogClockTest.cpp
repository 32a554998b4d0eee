/*
 * Checks the log sink and the clock source, two process-wide hooks whose callbacks refer to
 * objects local to a test, so each hook is removed before the test ends.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "LogCapture.h"
#include "engine/Clock.h"
#include "engine/Log.h"

TEST(Log, EachCallIsOneLineInTheSink) {
    LogCapture capture;
    engine::log("can not remove downloaded image file %s", "/tmp/a.png");
    // The line feed at the end is dropped, and %04X pads 502 to 0502.
    engine::log("OpenGL error 0x%04X in %s %s %d\n", 0x502u, "file.cpp", "draw", 12);
    engine::log("%s", "");
    ASSERT_EQ(capture.lines.size(), 3u);
    EXPECT_EQ(capture.lines[0], "can not remove downloaded image file /tmp/a.png");
    EXPECT_EQ(capture.lines[1], "OpenGL error 0x0502 in file.cpp draw 12");
    EXPECT_EQ(capture.lines[2], "");
}

TEST(Log, RemovedSinkReceivesNothing) {
    std::vector<std::string> seen;
    engine::setLogSink([&](const std::string& line) { seen.push_back(line); });
    engine::log("first");
    engine::setLogSink(nullptr);
    engine::log("second");
    EXPECT_EQ(seen, std::vector<std::string>{"first"});
}

TEST(Clock, InstalledSourceReplacesTheSystemClock) {
    std::time_t fake = 1700000000;
    // The source is called again on each now(), so adding a day to the captured variable moves the
    // clock.
    engine::Clock::setSource([&] { return fake; });
    EXPECT_EQ(engine::Clock::now(), 1700000000);
    fake += 86400;
    EXPECT_EQ(engine::Clock::now(), 1700086400);

    engine::Clock::setSource(nullptr);
    // Two readings of the system clock bracket the engine's, so a tick in between cannot fail the
    // check.
    std::time_t before = std::time(nullptr);
    std::time_t now = engine::Clock::now();
    std::time_t after = std::time(nullptr);
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}
