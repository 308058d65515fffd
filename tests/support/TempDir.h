#pragma once

#include <gtest/gtest.h>

#include <string>

// Runs every test in a fresh temporary working directory, since the log and
// the preferences file are relative to it.
class TempDirListener : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override;
    void OnTestEnd(const testing::TestInfo&) override;

private:
    std::string oldDir_;
    std::string dir_;
};
