#include <gtest/gtest.h>
#include <sys/prctl.h>

#include "model/StartSignals.h"
#include "support/Pictures.h"
#include "support/Processes.h"
#include "support/TempDir.h"

namespace {

// A subreaper waits for what it takes in. After each test it ends and waits
// for every child that runs no picture decoder: what an outside command left
// when it ended before its own children (localedef leaves its gzip unwaited),
// or a child a test left running. The decoders are the program's to wait
// for, and the decoder tests' to look at.
class OrphansEnded : public testing::EmptyTestEventListener {
public:
    void OnTestEnd(const testing::TestInfo&) override {
        processes::EndChildren([](const processes::Stat& c) { return !processes::RunsADecoder(c); });
    }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    SetStartSignals();
    // What a test's children leave orphaned comes to the test's process, not
    // to init: a test that looks for what is left sees it, and may reap it.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    pictures::UseBuiltDecoder();
    testing::UnitTest::GetInstance()->listeners().Append(new TempDirListener);
    testing::UnitTest::GetInstance()->listeners().Append(new OrphansEnded);
    return RUN_ALL_TESTS();
}
