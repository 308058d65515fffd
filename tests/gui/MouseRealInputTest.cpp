#include <gtest/gtest.h>

#include "gui/MouseTestSupport.h"
#include "support/RealInput.h"

namespace {
using MouseRealInput = MouseTest;
}  // namespace

// The real mouse of the test display on the shown window: a line dragged with
// the line tool, then a double click with the point tool.
TEST_F(MouseRealInput, ALineDraggedAndAPointDoubleClicked) {
    ASSERT_TRUE(ShowForInput(frame));
    canvas->toolMode = 1002;
    ASSERT_TRUE(PointerOn(canvas, wxPoint(300, 300)));
    ASSERT_TRUE(PressOn(canvas));
    for (int x = 320; x <= 500; x += 20) ASSERT_TRUE(PointerOn(canvas, wxPoint(x, 300)));
    ASSERT_TRUE(ReleaseOn(canvas));

    canvas->toolMode = 1001;
    ASSERT_TRUE(DoubleClickOn(canvas, wxPoint(400, 420)));

    EXPECT_EQ(StepTypes(), "CONST_FREE CONST_FREE CONST_JOIN CONST_FREE");
    std::string names;
    for (GPoint* p = canvas->ptHead; p; p = p->next) names += p->name;
    EXPECT_EQ(names, "ABC");
    ASSERT_NE(canvas->lnHead, nullptr);
    EXPECT_EQ(canvas->lnHead->name, "a");
    EXPECT_EQ(canvas->lnHead->next, nullptr);
    const ViewWindow v = canvas->View();
    GPoint* B = canvas->ptHead->next;
    EXPECT_NEAR(X(canvas->ptHead), ToWorldX(v, 300), 1e-9);
    EXPECT_NEAR(X(B), ToWorldX(v, 500), 1e-9);
    EXPECT_NEAR(Y(B), ToWorldY(v, 300), 1e-9);
    EXPECT_FALSE(canvas->leftHeld);
    EXPECT_FALSE(canvas->creating);
}
