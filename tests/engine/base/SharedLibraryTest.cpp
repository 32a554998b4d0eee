// Libraries opened when first needed: a real one gives working functions; a missing library or
// function gives none, with a log line, and nothing crashes.
#include <gtest/gtest.h>

#include <zlib.h>

#include <string>
#include <vector>

#include "base/SharedLibrary.h"
#include "engine/Log.h"

namespace {

// Opens zlib by its file name and compares the looked-up function with the directly linked one,
// then checks what failed opens and lookups return and log.
TEST(SharedLibrary, OpensARealLibraryAndCallsItsFunctions) {
    const engine::SharedLibrary library("libz.so.1");
    ASSERT_TRUE(library.isOpen());
    decltype(&zlibVersion) version = nullptr;
    ASSERT_TRUE(library.find("zlibVersion", version));
    EXPECT_EQ(std::string(version()), std::string(zlibVersion()));
}

TEST(SharedLibrary, MissingLibrariesAndFunctionsAreReportedNotCalled) {
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    const engine::SharedLibrary missing("libno-such-library-anywhere.so.0");
    // Starts at a real function, so the null check below proves that a failed lookup clears the
    // pointer.
    decltype(&zlibVersion) function = &zlibVersion;
    const bool foundInMissing = missing.find("zlibVersion", function);
    const engine::SharedLibrary zlib("libz.so.1");
    decltype(&zlibVersion) absent = &zlibVersion;
    const bool foundAbsent = zlib.find("noSuchFunctionInZlib", absent);
    // The sink refers to the local `lines`, so it is removed before the first ASSERT that could
    // leave the test early.
    engine::setLogSink(nullptr);

    EXPECT_FALSE(missing.isOpen());
    EXPECT_FALSE(foundInMissing);
    EXPECT_EQ(function, nullptr);
    EXPECT_FALSE(foundAbsent);
    EXPECT_EQ(absent, nullptr);
    // Opening and searching the missing library add one line between them, and the failed lookup
    // in zlib adds the other.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("library libno-such-library-anywhere.so.0 cannot be loaded"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("library libz.so.1 has no function noSuchFunctionInZlib"), std::string::npos) << lines[1];
}

} // namespace
