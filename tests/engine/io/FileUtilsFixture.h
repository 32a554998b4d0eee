#pragma once
// Gives a test the file utilities with its own temporary tree and puts the process-wide state
// back afterwards: the roots and search paths as they were, the writable directory to its
// default (not created, so no test touches the real home directory).
#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/FileUtils.h"

class FileUtilsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoots_ = files().getResourceRoots();
        savedPaths_ = files().getSearchPaths();
    }
    void TearDown() override {
        files().setResourceRoots(savedRoots_);
        files().setSearchPaths(savedPaths_);
        files().setWritablePath("");
    }
    static engine::FileUtils& files() { return engine::FileUtils::getInstance(); }

    TempDir tree;

private:
    std::vector<std::string> savedRoots_, savedPaths_;
};
