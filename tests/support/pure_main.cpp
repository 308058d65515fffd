#include <gtest/gtest.h>
#include <sys/prctl.h>

#include <string>

#include "model/ProgramStart.h"
#include "support/Pictures.h"
#include "support/Processes.h"
#include "support/TempDir.h"

namespace {

// What an outside command a test runs may leave: a child it started and did
// not wait for, which comes to this process when the command ends first
// (localedef leaves its gzip so).
bool LeftByAnOutsideCommand(const processes::Stat& c) { return c.name == "gzip"; }

// A subreaper waits for what it takes in. After each test it ends and waits
// for every child that runs no picture decoder: what an outside command
// left, quietly, and any other, a process the test made and left, failing
// the test. The decoders are the program's to wait for, and the decoder
// tests' to look at.
class OrphansEnded : public testing::EmptyTestEventListener {
public:
    // Runs before the listeners appended ahead of it, the printer among
    // them, which so tell the failure.
    void OnTestEnd(const testing::TestInfo&) override {
        std::string left;
        processes::EndChildren([&](const processes::Stat& c) {
            if (processes::RunsADecoder(c)) return false;
            if (!LeftByAnOutsideCommand(c)) left += " " + std::to_string(c.pid) + " (" + c.name + ")";
            return true;
        });
        if (!left.empty()) ADD_FAILURE() << "the test left processes of its own, now ended:" << left;
    }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    SetProgramStart();
    // What a test's children leave orphaned comes to the test's process, not
    // to init: a test that looks for what is left sees it, and may reap it.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    pictures::UseBuiltDecoder();
    testing::UnitTest::GetInstance()->listeners().Append(new TempDirListener);
    testing::UnitTest::GetInstance()->listeners().Append(new OrphansEnded);
    return RUN_ALL_TESTS();
}
