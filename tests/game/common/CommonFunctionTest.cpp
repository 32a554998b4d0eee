// The shared helpers: random draws at their extremes, the volume curve, dates with the clock
// injected, the angle helper, the vector utility and the raw file helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "Common/CommonFunction.h"
#include "PeerTools.h"
#include "engine/Clock.h"
#include "engine/Log.h"

namespace {

// Places the 48-bit generator so that the next lrand48() returns `draw` (0 <= draw < 2^31).
void nextDrawIs(std::uint32_t draw) {
    // lrand48 steps the state as next = a * state + c mod 2^48 and returns the top 31 bits of
    // next. The helper therefore builds the wanted next state and solves for the one before it:
    // state = (next - c) * a^-1.
    const std::uint64_t mask = (std::uint64_t(1) << 48) - 1;
    const std::uint64_t a = 0x5DEECE66DULL, c = 0xB;
    std::uint64_t inverse = 1; // a^-1 mod 2^48 by Newton's iteration
    // The starting 1 is right in at least the lowest bit because a is odd, and each pass doubles
    // the number of right bits: 2, 4, 8, 16, 32, 64. Six passes thus cover all 48. Unsigned
    // wraparound at 2^64 does no harm, since 2^48 divides it.
    for (int i = 0; i < 6; ++i) inverse = (inverse * (2 - a * inverse)) & mask;
    // The low 17 bits are dropped by lrand48, so their value does not affect the draw.
    std::uint64_t next = (std::uint64_t(draw) << 17) | 0x1FFFF;
    std::uint64_t state = ((next - c) * inverse) & mask;
    // seed48 expects the lowest 16 bits first. It also restores the standard multiplier and
    // increment, on which the inverse depends.
    unsigned short seed[3] = {static_cast<unsigned short>(state), static_cast<unsigned short>(state >> 16),
                              static_cast<unsigned short>(state >> 32)};
    seed48(seed);
}

constexpr std::uint32_t kLargestDraw = 0x7FFFFFFF;

// The upper bound is excluded, except that an empty range such as (5, 5) returns its one value. In
// (-5, 0) the top draw lies just under 0 and would truncate to 0, so -1 is required. In (0,
// 2147483647) the answer is 2147483520, the largest float below 2^31.
TEST(CommonFunctionRandom, LargestAndSmallestDrawsStayInsideTheRange) {
    nextDrawIs(kLargestDraw);
    ASSERT_EQ(lrand48(), static_cast<long>(kLargestDraw));

    struct Case { int a, b, largest, smallest; };
    for (const Case& c : {Case{0, 100, 99, 0}, Case{-3, 3, 2, -3}, Case{1, 3, 2, 1}, Case{5, 5, 5, 5},
                          Case{0, 2147483647, 2147483520, 0}, Case{-5, 0, -1, -5}}) {
        nextDrawIs(kLargestDraw);
        EXPECT_EQ(CommonFunction::random(c.a, c.b), c.largest) << c.a << " " << c.b;
        nextDrawIs(0);
        EXPECT_EQ(CommonFunction::random(c.a, c.b), c.smallest) << c.a << " " << c.b;
    }
    // As a float the largest draw rounds up to 2^31, a fraction of exactly 1, which would give b
    // itself. The result must stay below b and yet close to it.
    for (float b : {1.0f, 0.6f, 100.0f, 1e6f, 16777216.0f}) {
        nextDrawIs(kLargestDraw);
        float value = CommonFunction::random(0.0f, b);
        EXPECT_LT(value, b);
        EXPECT_GT(value, b * 0.999f);
    }
    nextDrawIs(kLargestDraw);
    EXPECT_LT(CommonFunction::random(-0.2f, 0.2f), 0.2f);
}

TEST(CommonFunctionRandom, MapsOneDrawInSinglePrecisionAndTruncatesTowardZero) {
    // r = 2^30 + 2^29 is three quarters of the range.
    nextDrawIs(0x60000000);
    // 0x60000000 / 2^31 = 0.75, and 2 + 0.75 * (10 - 2) = 8.
    EXPECT_EQ(CommonFunction::random(2.0f, 10.0f), 8.0f);
    nextDrawIs(0x60000000);
    EXPECT_EQ(CommonFunction::random(-3, 3), 1); // 1.5
    nextDrawIs(0x20000000);
    EXPECT_EQ(CommonFunction::random(-3, 3), -1); // -1.5 toward zero
    nextDrawIs(0x0AAAAAAB);
    EXPECT_EQ(CommonFunction::random(-3, 3), -2); // just above -2.5

    // Many draws from the launch seed: every value of [0, 100) and nothing else.
    srand48(0);
    // 20000 draws over 100 values average 200 each, so a count of zero points to a value that
    // cannot be reached.
    std::vector<int> seen(100, 0);
    for (int i = 0; i < 20000; ++i) {
        int value = CommonFunction::random(0, 100);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 100);
        ++seen[static_cast<std::size_t>(value)];
    }
    for (int count : seen) EXPECT_GT(count, 0);
}

// Input is clamped to 0..100. The expected values fit (v / 100) / 1.2^(n - 1), where n is 100 / v
// in whole numbers: 51 has n = 1 and stays 0.51, 50 has n = 2 and gives 0.5 / 1.2 = 0.4167, 25 has
// n = 4 and gives 0.25 / 1.728 = 0.1447. The curve therefore jumps wherever n changes.
TEST(CommonFunction, SoundPercentFollowsTheSteppedCurve) {
    struct Case { int v; double expected; };
    for (const Case& c : {Case{0, 0.0}, Case{100, 1.0}, Case{99, 0.99}, Case{75, 0.75}, Case{51, 0.51},
                          Case{50, 0.4167}, Case{34, 0.2833}, Case{33, 0.2292}, Case{25, 0.1447},
                          Case{10, 0.0194}, Case{-20, 0.0}, Case{250, 1.0}})
        EXPECT_NEAR(CommonFunction::getSoundPercent(c.v), c.expected, 5e-5) << c.v;
    // Checked apart because the table's tolerance of 5e-5 would also accept zero here.
    EXPECT_NEAR(CommonFunction::getSoundPercent(1), 1.4e-10, 0.05e-10);
}

// Lets a test choose the time zone and the moment. Both are process-wide, so the fixture puts them
// back afterwards.
class LocalDates : public ::testing::Test {
protected:
    void SetUp() override {
        const char* zone = std::getenv("TZ");
        // The text is copied because the pointer from getenv may not survive the later setenv.
        // Whether the variable existed is kept separately, since unset and empty are different
        // states to restore.
        savedZone_ = zone ? zone : "";
        hadZone_ = zone != nullptr;
    }
    void TearDown() override {
        engine::Clock::setSource(nullptr);
        if (hadZone_) setenv("TZ", savedZone_.c_str(), 1); else unsetenv("TZ");
        tzset();
    }
    static void at(const char* zone, std::time_t moment) {
        setenv("TZ", zone, 1);
        tzset();
        // The moment is captured by value because the source is called after this function has
        // returned.
        engine::Clock::setSource([moment] { return moment; });
    }

private:
    std::string savedZone_;
    bool hadZone_ = false;
};

TEST_F(LocalDates, DateAddRollsOverMonthAndYearEnds) {
    // Noon keeps the starting moment well away from midnight, so these cases test calendar
    // arithmetic alone.
    struct Case { std::time_t noonUtc; int days; const char* expected; };
    for (const Case& c : {Case{1425211200, -1, "2015-02-28"}, Case{1456833600, -1, "2016-02-29"},
                          Case{1767268800, -1, "2025-12-31"}, Case{1798718400, 1, "2027-01-01"},
                          Case{1394193600, 0, "2014-03-07"}, Case{1394193600, 365, "2015-03-07"}}) {
        at("UTC", c.noonUtc);
        EXPECT_EQ(CommonFunction::dateAdd(c.days), c.expected) << c.noonUtc << " " << c.days;
    }
    at("UTC", 1394193600);
    EXPECT_EQ(CommonFunction::getDateNow(), "2014-03-07");
    // Far beyond any real use the day count still gives a date, with no overflow on the way.
    EXPECT_TRUE(std::regex_match(CommonFunction::dateAdd(2147483647), std::regex("[0-9]+-[0-9]{2}-[0-9]{2}")));
}

TEST_F(LocalDates, DatesAreLocalAndIgnoreClockChanges) {
    // 22:30 UTC on 29 March 2026 is 00:30 on the 30th in Berlin, the night after the spring
    // change; 22:30 UTC on 25 October is 23:30 in Berlin, the day of the autumn change.
    at("Europe/Berlin", 1774823400);
    EXPECT_EQ(CommonFunction::getDateNow(), "2026-03-30");
    // Subtracting 24 hours would be wrong: 29 March has 23 hours in Berlin, so 00:30 on the 30th
    // would become 23:30 on the 28th. The day must be counted on the calendar.
    EXPECT_EQ(CommonFunction::dateAdd(-1), "2026-03-29");
    at("Europe/Berlin", 1792967400);
    EXPECT_EQ(CommonFunction::getDateNow(), "2026-10-25");
    // The opposite case: 25 October has 25 hours, so 24 hours before 23:30 is 00:30 on the same
    // day.
    EXPECT_EQ(CommonFunction::dateAdd(-1), "2026-10-24");
    at("America/New_York", 1774823400);
    EXPECT_EQ(CommonFunction::getDateNow(), "2026-03-29");
}

// Degrees run from 0 to 360, counterclockwise from the positive x axis with y upward: (-2, -1)
// gives 180 + 26.565. Points that share an x or a y give 0 whatever the direction, so straight up
// is 0 and not 90.
TEST(CommonFunction, AngleInScreenCoversQuadrantsAndAxes) {
    struct Case { engine::Point from, to; float expected; };
    for (const Case& c : {Case{{0, 0}, {-1, -1}, 225.0f}, Case{{0, 0}, {-2, -1}, 206.565f},
                          Case{{0, 0}, {0, 5}, 0.0f}, Case{{0, 0}, {5, 0}, 0.0f}, Case{{0, 0}, {-5, 0}, 0.0f},
                          Case{{3, 3}, {3, 3}, 0.0f}, Case{{1, 1}, {2, 2}, 45.0f},
                          Case{{0, 0}, {-1, 1}, 135.0f}, Case{{0, 0}, {1, -1}, 315.0f},
                          Case{{0, 0}, {1, std::sqrt(3.0f)}, 60.0f}, Case{{10, 20}, {10, -40}, 0.0f}})
        EXPECT_NEAR(CommonFunction::angleInScreen(c.from, c.to), c.expected, 1e-3)
            << c.to.x - c.from.x << "," << c.to.y - c.from.y;
    EXPECT_EQ(CommonFunction::angleInScreen({0, 0}, {NAN, 1}), 0.0f);
}

// The values that remain keep their order.
TEST(CommonFunction, RemoveVectorIntValueDropsEveryOccurrence) {
    EXPECT_EQ(CommonFunction::removeVectorIntValue({5, 1, 5, 2, 5, 3}, 5), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(CommonFunction::removeVectorIntValue({}, 5), std::vector<int>{});
    EXPECT_EQ(CommonFunction::removeVectorIntValue({4, 4}, 4), std::vector<int>{});
    EXPECT_EQ(CommonFunction::removeVectorIntValue({1, 2}, 9), (std::vector<int>{1, 2}));
    EXPECT_TRUE(CommonFunction::checkNetworking());
}

// Missing files, directories and empty files all read as "", so a caller cannot tell them apart by
// the result. The explicit length 10 keeps the zero byte inside the string.
TEST(CommonFunctionFiles, ReadFileReturnsExactlyTheBytes) {
    peer::TempDir dir;
    const std::string ten("abc\0def\nxy", 10);
    peer::writeBytes(dir.file("ten"), ten);
    peer::writeBytes(dir.file("empty"), "");
    EXPECT_EQ(CommonFunction::readFile(dir.file("ten")), ten);
    EXPECT_EQ(CommonFunction::readFile(dir.file("empty")), "");
    EXPECT_EQ(CommonFunction::readFile(dir.file("missing")), "");
    EXPECT_EQ(CommonFunction::readFile(dir.path()), "");
}

TEST(CommonFunctionFiles, WriteFileAndSaveImgDataReplaceTheFile) {
    peer::TempDir dir;
    const std::string bytes("PNG\0data", 8);
    EXPECT_TRUE(CommonFunction::writeFile(dir.file("list.json"), bytes.data(), bytes.size()));
    EXPECT_EQ(peer::readBytes(dir.file("list.json")), bytes);
    // Missing parent directories are not created; the write fails instead.
    EXPECT_FALSE(CommonFunction::writeFile(dir.file("no/such/dir"), bytes.data(), bytes.size()));
    EXPECT_FALSE(CommonFunction::writeFile(dir.file("null"), nullptr, 4));

    // The old content is longer than the new, so an overwrite without truncation would leave a
    // visible tail.
    peer::writeBytes(dir.file("icon.png"), "an older and longer picture");
    EXPECT_TRUE(CommonFunction::saveImgDataToFile(bytes.data(), bytes.size(), dir.file("icon.png")));
    EXPECT_EQ(peer::readBytes(dir.file("icon.png")), bytes);
    EXPECT_FALSE(CommonFunction::saveImgDataToFile(nullptr, 8, dir.file("icon.png")));
    // The null data was refused before the existing picture was touched.
    EXPECT_EQ(peer::readBytes(dir.file("icon.png")), bytes);
    EXPECT_FALSE(CommonFunction::saveImgDataToFile(bytes.data(), bytes.size(), ""));
    EXPECT_FALSE(CommonFunction::saveImgDataToFile(bytes.data(), 0, dir.file("zero.png")));
    EXPECT_FALSE(CommonFunction::saveImgDataToFile(bytes.data(), bytes.size(), dir.file("no/such/dir.png")));
}

// A picture that cannot be deleted (an immutable file) is reported in the log, and the write
// that follows fails.
TEST(CommonFunctionFiles, SaveImgDataLogsAFailedDelete) {
    peer::TempDir dir;
    const std::string path = dir.file("locked.png");
    peer::writeBytes(path, "old");
    // Setting the attribute needs privileges and file system support, hence the skip. Unlike
    // permission bits, it also stops root from deleting the file.
    if (peer::run("chattr +i " + peer::quote(path) + " 2>/dev/null").status != 0)
        GTEST_SKIP() << "this file system cannot make a file immutable";
    std::vector<std::string> logged;
    engine::setLogSink([&](const std::string& line) { logged.push_back(line); });
    bool saved = CommonFunction::saveImgDataToFile("new", 3, path);
    // The sink refers to the local vector, so it must be removed before the test returns.
    engine::setLogSink(nullptr);
    // Cleared before the assertions, since a failing ASSERT would return early and leave a file
    // the temporary directory cannot delete.
    peer::run("chattr -i " + peer::quote(path));
    EXPECT_FALSE(saved);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("can not remove downloaded image file " + path), std::string::npos);
    EXPECT_EQ(peer::readBytes(path), "old");
}

} // namespace
