#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sched.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "support/ChildRun.h"
#include "support/LooseShare.h"

// The tests' loose share skips a test only where the system refuses its
// mount: its server tells a mount that failed for a reason of the tests'
// own as a failure, and the handle and ASSERT_SHARE_MOUNTED_OR_SKIP fail
// the test on it, so that a broken share never passes as a skipped test.

namespace {

// What ASSERT_SHARE_MOUNTED_OR_SKIP made of share: "mounted", or
// "skipped: " or "failed: " and its message.
std::string Judged(const LooseShare& share) {
    testing::TestPartResultArray results;
    {
        const testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        [&] { ASSERT_SHARE_MOUNTED_OR_SKIP(share); }();
    }
    if (results.size() == 0) return "mounted";
    const testing::TestPartResult& r = results.GetTestPartResult(0);
    return std::string(r.skipped() ? "skipped: " : r.fatally_failed() ? "failed: " : "told: ") + r.message();
}

}  // namespace

TEST(LooseShareHandle, SkipsATestOnlyWhereTheSystemRefusesTheMount) {
    // Where the system refuses every mount, nothing else can be told.
    {
        LooseShare share;
        ASSERT_SHARE_MOUNTED_OR_SKIP(share);
        EXPECT_EQ(Judged(share), "mounted");
    }
    std::filesystem::remove_all("share");
    std::filesystem::remove_all("backing");
    {
        LooseShare share("mount point gone");
        EXPECT_FALSE(share.Refused());
        // What the mount said is told.
        EXPECT_NE(share.Why().find(std::strerror(ENOENT)), std::string::npos) << share.Why();
        EXPECT_EQ(Judged(share).rfind("failed: ", 0), 0u) << Judged(share);
    }
    std::filesystem::remove_all("backing");
    // In a user namespace of its own, in which it may open no FUSE device
    // or mount nothing, as a system that refuses FUSE to a user.
    const ChildEnd refused = RunInChild([](std::string& report) {
        if (::unshare(CLONE_NEWUSER) != 0) {
            report = "no user namespace";
            return;
        }
        const LooseShare share;
        report = Judged(share);
    });
    if (refused.report != "no user namespace") {
        EXPECT_EQ(refused.report.rfind("skipped: ", 0), 0u) << refused.report;
    }
}
