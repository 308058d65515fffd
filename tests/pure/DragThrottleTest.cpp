/*
 * Checks the order of decisions in DragThrottleAction: the elapsed time comes first, then the
 * afterimage switch, and last the theme together with the selection.
 */
#include "interaction/DragThrottle.h"

#include <gtest/gtest.h>

namespace {

TEST(DragThrottle, AfterimagesShiftElseAnimatedSelectedPointsRepaint) {
    using A = ThrottleAction;
    // The rows at 200 and 201 ms fix the limit: exactly 200 still waits, and action starts above
    // it.
    struct Case {
        long elapsed;
        bool afterimage;
        int theme;
        bool selected;
        A action;
    } cases[] = {
        {100, true, 6000, true, A::Wait},
        {200, true, 6000, true, A::Wait},
        {201, true, 6004, false, A::ShiftAfterimages},
        // Switch off: the standard theme's selected point is animated.
        {201, false, 6000, true, A::Repaint},
        {201, false, 6007, true, A::Repaint},
        {201, false, 6000, false, A::Restart},
        // The other themes animate nothing.
        {201, false, 6005, true, A::Restart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.elapsed << " ms, theme " << c.theme);
        EXPECT_EQ(DragThrottleAction(c.elapsed, c.afterimage, c.theme, c.selected), c.action);
    }
}

}  // namespace
