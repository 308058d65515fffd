/*
 * Gives each test a new folder to work in, and afterwards goes back and deletes it; oldDir_ and
 * dir_ carry both paths from a test's start to its end.
 */
#include "support/TempDir.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "model/LogFile.h"

void TempDirListener::OnTestStart(const testing::TestInfo&) {
    char cwd[4096];
    oldDir_ = getcwd(cwd, sizeof cwd) ? cwd : "/tmp";
    std::string tmpl = (std::filesystem::temp_directory_path() / "plumtree-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return;
    dir_ = tmpl;
    if (chdir(dir_.c_str()) != 0) dir_.clear();
}

void TempDirListener::OnTestEnd(const testing::TestInfo&) {
    // The test's log lines go to its own folder before it is removed.
    if (!ActivityLog().Written(std::chrono::steady_clock::now() + std::chrono::seconds(30)))
        std::fprintf(stderr, "the log's lines were not written within 30 s of the test's end\n");
    // Going back comes before deleting, and where it fails the folder is left, being still the
    // working directory.
    if (chdir(oldDir_.c_str()) != 0) return;
    if (!dir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        dir_.clear();
    }
}
