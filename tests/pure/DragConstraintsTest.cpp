/*
 * Checks the arithmetic behind mouse drags with plain numbers: stepping an angle, setting a
 * bracket's height, resizing a picture and placing a point on its figure. The angle, bracket and
 * picture tests call free functions with coordinates. The constraint tests wire a GConst step by
 * hand to its input and output objects, then let ConstrainDrag work on the step's parameters. A
 * refused drag must keep the earlier values, so those tests start from recognisable numbers and
 * compare them afterwards.
 */
#include "interaction/DragConstraints.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/GAngle.h"
#include "model/GCircle.h"
#include "model/GConst.h"
#include "model/GLine.h"
#include "model/GPoint.h"
#include "model/PictureFiles.h"

namespace {

CComplex R(double v) { return CComplex(v, 0); }

TEST(AngleWalk, SubStepsOfAJumpAndNoneAcrossTheLeftOfTheCircle) {
    struct Case {
        double p, a;
        double first, step;
        int count;
    } cases[] = {
        {0.0, 0.1, 0.3, 0.3, 0},
        // Half a turn away: through 0.3, 0.6, ... 2.7.
        {0.0, 3.0, 0.3, 0.3, 9},
        {0.0, -3.0, -0.3, -0.3, 9},
        // Across the jump of atan2 at the left: a short way on, not back round.
        {3.0, -3.0, 3.0 - 6.28 + 0.3, 0.3, 0},
        {-3.0, 3.0, -3.0 + 6.28 - 0.3, -0.3, 0},
        // An angle of many turns, as a document may hold, is taken as the
        // same place within one turn: 100 is 100 - 16 (2 pi).
        {100.0, -0.9, 100.0 - 32 * M_PI - 0.3, -0.3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p << " to " << c.a);
        const AngleWalk w = PlanAngleWalk(c.p, c.a);
        // The start is computed, so it gets a tolerance. It is filled in even when count is 0, as
        // from 0 to 0.1, so count alone tells whether there are sub-steps.
        EXPECT_NEAR(w.first, c.first, 1e-9);
        // The sign is the direction of travel, not the sign of a - p: from 3 to -3 the angle keeps
        // growing across the left, so the step is +0.3.
        EXPECT_EQ(w.step, c.step);
        EXPECT_EQ(w.count, c.count);
    }
}

TEST(AngleWalk, StaysShortWhateverTheAngles) {
    int longest = 0;
    // The starts include huge values, NaN and infinity, which must still give a bounded number of
    // sub-steps.
    for (double p : {-1e12, -50.0, -M_PI, -2.0, 0.0, 2.0, M_PI, 7.0, 1e12, double(NAN), double(INFINITY)})
        for (double a = -M_PI + 0.01; a <= M_PI; a += 0.05) longest = std::max(longest, PlanAngleWalk(p, a).count);
    EXPECT_LT(longest, 20);
    // The lower bound shows that the sweep really reached long walks, so the upper bound is not
    // met trivially.
    EXPECT_GE(longest, 15);
}

TEST(BracketApex, HeightFollowsTheMouseWithinHalfTheChord) {
    double h = 0.3;
    // Chord from (2, 0) to (0, 0): a mouse 0.5 above the middle is a quarter of it.
    EXPECT_TRUE(BracketHeightAt(2, 0, 0, 0, 1, 0.5, &h));
    EXPECT_DOUBLE_EQ(h, 0.25);
    // Only the distance from the chord counts, not the place along it: -0.9 over the length 2 is
    // -0.45.
    EXPECT_TRUE(BracketHeightAt(2, 0, 0, 0, 1.7, -0.9, &h));
    EXPECT_DOUBLE_EQ(h, -0.45);
    // Half the chord is itself refused: 1.0 / 2 is 0.5. A refusal leaves h at the last accepted
    // height.
    for (auto [x, y] : {std::pair{1.0, 1.0}, {1.0, -1.2}, {1.0, 100.0}}) {
        EXPECT_FALSE(BracketHeightAt(2, 0, 0, 0, x, y, &h));
        EXPECT_DOUBLE_EQ(h, -0.45);
    }
    // Coincident ends give a chord of length 0, which the height cannot be a fraction of.
    EXPECT_FALSE(BracketHeightAt(1, 1, 1, 1, 1, 1.1, &h));
    EXPECT_DOUBLE_EQ(h, -0.45);
}

TEST(PictureResize, TheOppositeCornerStaysAndTheSidesStayAtLeastOnePixel) {
    const PictureRect r{100, 50, 40, 30};  // right edge 140, bottom 80
    struct Case {
        int part, px, py;
        PictureRect want;
    } cases[] = {
        // Picked 2 pixels outside the corner, as the handles lie.
        {2, 88, 38, {90, 40, 50, 40}},
        {3, 88, 92, {90, 50, 50, 40}},
        {4, 152, 38, {100, 40, 50, 40}},
        {5, 152, 92, {100, 50, 50, 40}},
        // Through zero and beyond: one pixel, against the corner that stays.
        {2, 300, 300, {139, 79, 1, 1}},
        {5, 0, 0, {100, 50, 1, 1}},
        {3, 139, 40, {139, 50, 1, 1}},
        // Never beyond the largest picture side.
        {2, -10000, 10, {140 - kMaxPictureSide, 12, kMaxPictureSide, 68}},
        {1, 0, 0, r},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "part " << c.part << " to " << c.px << "," << c.py);
        // The handle's offset from its corner is taken off the mouse position: part 2 at (88, 38)
        // with (-2, -2) puts the corner at (90, 40), and the width becomes 140 - 90 = 50. Parts 2
        // and 3 move the left side, 2 and 4 the top.
        const int offX = c.part <= 3 ? -2 : 2, offY = c.part == 2 || c.part == 4 ? -2 : 2;
        const PictureRect got = ResizePicture(r, c.part, c.px, c.py, offX, offY);
        EXPECT_EQ(got.x, c.want.x);
        EXPECT_EQ(got.y, c.want.y);
        EXPECT_EQ(got.w, c.want.w);
        EXPECT_EQ(got.h, c.want.h);
    }
}

// Degenerate figures give no finite parameter: the point stays.
TEST(DragConstraint, DegenerateFiguresLeaveThePointWhereItIs) {
    GPoint a(R(1), R(1)), b(R(1), R(1)), out(R(1), R(1));
    GLine none(R(0), R(0), R(1));
    GCircle dot(1.0, 1.0, 0.0);
    GAngle angle;
    angle.value = R(0.5);
    struct Case {
        const char* what;
        int type;
        GPoint *p1, *p2;
        GLine* l;
        GCircle* c;
    } cases[] = {
        {"a line through two coincident points", CONST_ON_LINE, &a, &b, nullptr, nullptr},
        {"a parallel of a line without direction", CONST_PT_ON_PARA, &a, nullptr, &none, nullptr},
        {"a perpendicular of a line without direction", CONST_PT_ON_PER, &a, nullptr, &none, nullptr},
        {"a tangent to a circle of radius 0", CONST_PT_ON_TANGENT, &a, nullptr, nullptr, &dot},
        {"a line at an angle to a line without direction", CONST_PT_ON_LINE_WITH_ANGLE, &a, nullptr, &none, nullptr},
        {"the same, in degrees", CONST_PT_ON_LINE_WITH_ANGLE_DEGREE, &a, nullptr, &none, nullptr},
        {"an intersection", CONST_MEET, nullptr, nullptr, &none, nullptr},
        {"a midpoint", CONST_MID, &a, &b, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GConst s(static_cast<short>(c.type));
        s.PInput1 = c.p1;
        s.PInput2 = c.p2;
        s.LInput1 = s.LInput2 = c.l;
        s.CInput1 = c.c;
        s.AngleInput1 = &angle;
        s.POutput = &out;
        // Two different values, so that a write to either parameter shows.
        s.Param1 = R(0.25);
        s.Param2 = R(0.75);
        EXPECT_EQ(ConstrainDrag(s, 3, 4, DragContext{}).effect, DragEffect::Fixed);
        EXPECT_EQ(s.Param1.re, 0.25);
        EXPECT_EQ(s.Param2.re, 0.75);
    }
}

TEST(DragConstraint, ABisectorOfParallelLinesStandsAtTheOrigin) {
    GLine l(R(0), R(1), R(-1)), m(R(0), R(1), R(1));  // y = 1 and y = -1
    GPoint out;
    GConst s(CONST_PT_ON_BISECTOR);
    s.LInput1 = &l;
    s.LInput2 = &m;
    s.POutput = &out;
    s.Param1 = R(1);
    s.Param2 = R(0.6);
    // Unlike the degenerate figures above, this counts as a move: the 0.6 is replaced by 0,
    // whatever the target (3, 4).
    EXPECT_EQ(ConstrainDrag(s, 3, 4, DragContext{}).effect, DragEffect::Moved);
    EXPECT_EQ(s.Param2.re, 0.0);
}

}  // namespace
