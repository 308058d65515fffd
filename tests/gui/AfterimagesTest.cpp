#include <gtest/gtest.h>

#include <functional>

#include "support/CanvasFixture.h"
#include "support/Figures.h"

namespace {

using figures::R;

template <class T, size_t N>
int InUse(const T (&pool)[N]) {
    int n = 0;
    for (const T& o : pool) n += o.inuse ? 1 : 0;
    return n;
}

template <class T>
int Length(const T* head) {
    int n = 0;
    for (; head; head = head->next) n++;
    return n;
}

// A, B, the line AB and the circle about A through B.
class Afterimages : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        a = figures::FreePoint(canvas, 0, 0, "A");
        b = figures::FreePoint(canvas, 1, 0, "B");
        figures::Join(canvas, a, b, "a");
        figures::CircleThrough(canvas, a, b, "c");
    }
    struct Pools {
        int points, lines, circles;
        bool operator==(const Pools& o) const {
            return points == o.points && lines == o.lines && circles == o.circles;
        }
    };
    Pools Taken() const { return {InUse(canvas->points), InUse(canvas->lines), InUse(canvas->circles)}; }
    GPoint* a = nullptr;
    GPoint* b = nullptr;
};

}  // namespace

TEST_F(Afterimages, ThreeGenerationsEachPalerAndEverySlotGivenBack) {
    const Pools before = Taken();
    canvas->OnCloneOn();
    for (int g = 0; g < 3; g++) {
        SCOPED_TRACE(g);
        ASSERT_EQ(Length(canvas->ptClone[g]), 2);
        ASSERT_EQ(Length(canvas->lnClone[g]), 1);
        ASSERT_EQ(Length(canvas->ccClone[g]), 1);
        EXPECT_EQ(canvas->ptClone[g]->fade, g + 1);
        EXPECT_EQ(canvas->lnClone[g]->fade, g + 1);
        EXPECT_EQ(canvas->ccClone[g]->fade, g + 1);
        EXPECT_EQ(canvas->ptClone[g]->next->x.re, 1.0);
    }
    // Built again, the old copies go first.
    canvas->OnCloneOn();
    EXPECT_EQ(Taken(), (Pools{before.points + 6, before.lines + 3, before.circles + 3}));

    // Generation k shows where the figure stood k shifts ago.
    a->x = R(0.5);
    canvas->EvaluateConst(canvas->cnHead);
    canvas->ShiftAfterimages();
    a->x = R(0.7);
    canvas->EvaluateConst(canvas->cnHead);
    canvas->ShiftAfterimages();
    EXPECT_EQ(canvas->ptClone[0]->x.re, 0.7);
    EXPECT_EQ(canvas->ptClone[1]->x.re, 0.5);
    EXPECT_EQ(canvas->ptClone[2]->x.re, 0.0);
    EXPECT_EQ(canvas->ccClone[0]->cx.re, 0.7);
    EXPECT_EQ(canvas->ccClone[2]->fade, 3);

    canvas->OnCloneOff();
    EXPECT_EQ(Taken(), before);
    for (int g = 0; g < 3; g++) {
        EXPECT_EQ(canvas->ptClone[g], nullptr);
        EXPECT_EQ(canvas->lnClone[g], nullptr);
        EXPECT_EQ(canvas->ccClone[g], nullptr);
    }
}

// Four free point slots for copies of two points: the first generation is
// whole, the second has one point, the third none, and shifting copes.
TEST_F(Afterimages, ANearlyFullPointPoolGivesShorterGenerations) {
    while (InUse(canvas->points) < MAX_POINTS - 3) canvas->NewPoint(R(5), R(5));
    canvas->OnCloneOn();
    EXPECT_EQ(Length(canvas->ptClone[0]), 2);
    EXPECT_EQ(Length(canvas->ptClone[1]), 1);
    EXPECT_EQ(Length(canvas->ptClone[2]), 0);
    EXPECT_EQ(Length(canvas->lnClone[2]), 1);
    canvas->ShiftAfterimages();
    canvas->OnCloneOff();
    EXPECT_EQ(InUse(canvas->points), MAX_POINTS - 3);
}

// A point held by the Move tool, with its afterimages, and a pending Panel
// grab: whatever may take the point away lets go of it first, and so does a
// style change, whose taps could not finish the grab.
TEST_F(Afterimages, UndoErasingASheetChangeADocumentReadOrAStyleChangeEndsAGrab) {
    struct Road {
        const char* what;
        std::function<void()> run;
    } roads[] = {
        {"undo", [&] { canvas->OnUndo(); }},
        {"redo", [&] { canvas->OnRedo(); }},
        {"erasing", [&] { canvas->OnModeEraser(); }},
        {"a new sheet", [&] { canvas->InsertNewSheet(); }},
        {"the sheet before", [&] { canvas->PrevSheet(); }},
        {"a document read", [&] { canvas->ClearConst(); }},
        {"Panel style", [&] { Command(CMD_GMODE_PANEL); }},
        {"Lumen style", [&] { Command(CMD_GMODE_LUMEN); }},
    };
    const int points = InUse(canvas->points);
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        canvas->grab.point = true;
        canvas->grab.movedPoint = canvas->ptHead;
        canvas->panel.pending[0] = true;
        canvas->OnCloneOn();
        road.run();
        EXPECT_FALSE(canvas->grab.point);
        EXPECT_EQ(canvas->grab.movedPoint, nullptr);
        EXPECT_FALSE(canvas->panel.pending[0]);
        EXPECT_EQ(canvas->ptClone[0], nullptr);
        EXPECT_LE(InUse(canvas->points), points);
    }
}
