#include <gtest/gtest.h>
#include <sys/prctl.h>

#include "model/StartSignals.h"
#include "support/Pictures.h"
#include "support/TempDir.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    SetStartSignals();
    // What a test's children leave orphaned comes to the test's process, not
    // to init: a test that looks for what is left sees it, and may reap it.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    pictures::UseBuiltDecoder();
    testing::UnitTest::GetInstance()->listeners().Append(new TempDirListener);
    return RUN_ALL_TESTS();
}
