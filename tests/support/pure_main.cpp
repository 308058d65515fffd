#include <gtest/gtest.h>

#include "model/DecoderProcesses.h"
#include "support/Pictures.h"
#include "support/TempDir.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    ResetInheritedSignals();
    pictures::UseBuiltDecoder();
    testing::UnitTest::GetInstance()->listeners().Append(new TempDirListener);
    return RUN_ALL_TESTS();
}
