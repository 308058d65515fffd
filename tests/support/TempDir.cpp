#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

void TempDirListener::OnTestStart(const testing::TestInfo&) {
    char cwd[4096];
    oldDir_ = getcwd(cwd, sizeof cwd) ? cwd : "/tmp";
    std::string tmpl = (std::filesystem::temp_directory_path() / "plumtree-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return;
    dir_ = tmpl;
    if (chdir(dir_.c_str()) != 0) dir_.clear();
}

void TempDirListener::OnTestEnd(const testing::TestInfo&) {
    if (chdir(oldDir_.c_str()) != 0) return;
    if (!dir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        dir_.clear();
    }
}
