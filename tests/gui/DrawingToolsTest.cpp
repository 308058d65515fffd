#include <gtest/gtest.h>

#include "gui/MouseTestSupport.h"

namespace {
using DrawingTools = MouseTest;
}  // namespace

TEST_F(DrawingTools, LineToolDrawsALineBetweenTwoNewPoints) {
    Gesture(1002, 300, 300, 500, 300);

    EXPECT_EQ(StepTypes(), "CONST_FREE CONST_FREE CONST_JOIN");
    GPoint* A = canvas->ptHead;
    ASSERT_NE(A, nullptr);
    GPoint* B = A->next;
    ASSERT_NE(B, nullptr);
    EXPECT_EQ(A->name, "A");
    EXPECT_EQ(B->name, "B");
    EXPECT_NEAR(X(A), -1.75, 1e-9);
    EXPECT_NEAR(X(B), 0.25, 1e-9);
    EXPECT_NEAR(Y(B), 0, 1e-9);
    GLine* a = canvas->lnHead;
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "a");
    EXPECT_EQ(Last()->PInput1, A);
    EXPECT_EQ(Last()->PInput2, B);
    EXPECT_TRUE(Recorded(a->icHead, A) && Recorded(a->icHead, B));
    EXPECT_FALSE(canvas->creating);
    std::string log = ReadTodaysLog();
    EXPECT_EQ(Occurrences(log, "NewConst: CONST_FREE\n"), 2) << log;
    EXPECT_NE(log.find("NewConst: CONST_JOIN\n  PInput1=A,PInput2=B,LOutput=a,\n"), std::string::npos) << log;
}
