#pragma once
// Gives a test the file utilities with its own temporary tree and puts the process-wide state
// (roots, search paths, writable directory) back afterwards.
#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/FileUtils.h"

class FileUtilsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoots_ = files().getResourceRoots();
        savedPaths_ = files().getSearchPaths();
        savedWritable_ = files().getWritablePath();
    }
    void TearDown() override {
        files().setResourceRoots(savedRoots_);
        files().setSearchPaths(savedPaths_);
        files().setWritablePath(savedWritable_);
    }
    static engine::FileUtils& files() { return engine::FileUtils::getInstance(); }

    TempDir tree;

private:
    std::vector<std::string> savedRoots_, savedPaths_;
    std::string savedWritable_;
};
