#include <gtest/gtest.h>

#include <wx/dcmemory.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandIds.h"
#include "app/Printout.h"
#include "gui/ScriptTestSupport.h"
#include "model/Messages.h"
#include "support/CanvasFixture.h"
#include "render/SlideMotion.h"
#include "support/DialogInput.h"
#include "support/PrintPage.h"

using namespace scripttest;
using SlideShow = CanvasFixture;

namespace {

// Offsets, fade and emphasis of an object as one comparable row.
struct Look {
    int x, y, fade;
    double scale;
    bool operator==(const Look& o) const { return x == o.x && y == o.y && fade == o.fade && scale == o.scale; }
    bool operator!=(const Look& o) const { return !(*this == o); }
};
std::ostream& operator<<(std::ostream& os, const Look& l) {
    return os << "{" << l.x << "," << l.y << "," << l.fade << "," << l.scale << "}";
}
Look look(const GObject* o) { return Look{o->slideX, o->slideY, o->fade, o->emphScale}; }
const Look kPlain{0, 0, 0, 1.0};

// Ticks until the show waits for a click (or the cap); the number of ticks.
int tickUntilWaiting(MyCanvas* c, int cap = 200) {
    int n = 0;
    while (c->slideShowRunning && !c->waitingForClick && n < cap) {
        c->Animnext();
        n++;
    }
    return n;
}

int endMessages(const TestPrompter& p) {
    int n = 0;
    for (const auto& call : p.calls) n += call.kind == "message" && call.text == EndSlideShow && call.caption.empty();
    return n;
}

// A point A in the middle sliding in from the right on a click, a circle c
// fading in with emphasis at once, a curve with an effect, and a text that
// first appears and later leaves to the top.
const char* const kSheet =
    "point A=Pt(0,0);point B=Pt(1,0);circle c=Circle(A,B);curve x1=Graph(sin(x),-2,2);"
    "text T=Text(Hello,100.000,100.000,12.000,0,0,0);"
    "void EffectPoint(A,withClick,right,in,noEffect);"
    "void EffectCurve(x1,immediately,fade,in,noEffect);"
    "void EffectCircle(c,immediately,fade,in,withEffect);"
    "void EffectText(T,immediately,fade,in,noEffect);"
    "void EffectText(T,withClick,top,out,noEffect);";

}  // namespace

TEST_F(SlideShow, PlaysASheetEffectByEffect) {
    ASSERT_EQ(Read(canvas, kSheet), 1);
    GObject* a = ObjectNamed(canvas, "A");
    GObject* c = ObjectNamed(canvas, "c");
    GObject* t = ObjectNamed(canvas, "T");
    GObject* curve = ObjectNamed(canvas, "x1");
    a->selected = true;
    dialoginput::Command(frame, CMD_SLIDESHOW_START);
    ASSERT_TRUE(canvas->slideShowRunning);
    EXPECT_FALSE(a->selected);
    // Every target in the state of its earliest effect: the text hidden.
    EXPECT_EQ(look(a), (Look{504, 0, 0, 1.0}));
    EXPECT_EQ(look(c), (Look{0, 0, 4, 1.0}));
    EXPECT_EQ(look(t), (Look{0, 0, 4, 1.0}));
    EXPECT_EQ(look(curve), kPlain);
    EXPECT_TRUE(canvas->waitingForClick) << "the first effect waits for a click";
    EXPECT_EQ(canvas->curEffect->Type, CONST_EFFECT_POINT);

    canvas->SlideShowClick();
    EXPECT_FALSE(canvas->waitingForClick);
    std::vector<int> offsets;
    for (int i = 0; i < 11; i++) {
        canvas->Animnext();
        offsets.push_back(a->slideX);
    }
    EXPECT_EQ(offsets, (std::vector<int>{454, 404, 354, 304, 254, 204, 154, 104, 54, 4, 0}));
    // The curve effect is passed over: the circle's effect is current.
    ASSERT_EQ(canvas->curEffect->Type, CONST_EFFECT_CIRCLE);
    for (int i = 0; i < 4; i++) canvas->Animnext();
    EXPECT_EQ(look(c), kPlain);
    for (int i = 0; i < 5; i++) canvas->Animnext();
    EXPECT_EQ(c->fade, 0);
    EXPECT_GT(c->emphScale, 1.9) << "mid-pulse";
    for (int i = 0; i < 7; i++) canvas->Animnext();
    EXPECT_EQ(look(c), kPlain);
    ASSERT_EQ(canvas->curEffect->Type, CONST_EFFECT_TEXT);
    for (int i = 0; i < 4; i++) canvas->Animnext();
    EXPECT_EQ(look(t), kPlain);
    // The text's leaving effect: it stands fully drawn, waiting.
    ASSERT_TRUE(canvas->curEffect && canvas->curEffect->inout == 1);
    EXPECT_TRUE(canvas->waitingForClick);
    GConst* leave = canvas->curEffect;
    canvas->SlideShowClick();
    const int ticks = tickUntilWaiting(canvas);
    ScreenBox box;
    ASSERT_TRUE(canvas->EffectBox(leave, t, &box));
    EXPECT_EQ(t->slideY, 0 - box.bottom - 30) << "30 pixels past the top edge";
    EXPECT_EQ(canvas->curEffect, nullptr);
    EXPECT_GE(ticks, 10);
    EXPECT_EQ(look(curve), kPlain);

    // The last click of the last sheet shows everything again and ends.
    canvas->SlideShowClick();
    EXPECT_FALSE(canvas->slideShowRunning);
    EXPECT_EQ(look(t), kPlain);
    EXPECT_EQ(endMessages(prompts.p), 1);
    EXPECT_EQ(prompts.p.calls.size(), 1u);
}

TEST_F(SlideShow, SheetAfterSheetFromTheCurrentOne) {
    ASSERT_EQ(Read(canvas, "//Sheet 0;point A=Pt(0,0);void EffectPoint(A,immediately,fade,in,noEffect);"
                          "//Sheet 1;point B=Pt(0,0);"
                          "//Sheet 2;point C=Pt(0,0);void EffectPoint(C,immediately,left,out,noEffect);"),
              1);
    ASSERT_TRUE(canvas->NextSheet());
    canvas->ToggleSlideShow();
    // Sheet 2 of 3 has no effect: the show waits at once.
    EXPECT_TRUE(canvas->waitingForClick);
    EXPECT_EQ(canvas->curEffect, nullptr);
    canvas->SlideShowClick();
    EXPECT_EQ(canvas->curSheet, 2);
    EXPECT_FALSE(canvas->waitingForClick) << "its first effect plays at once";
    GObject* c = ObjectNamed(canvas, "C");
    tickUntilWaiting(canvas);
    EXPECT_EQ(c->slideX, -475 - 30);
    canvas->SlideShowClick();
    EXPECT_FALSE(canvas->slideShowRunning);
    EXPECT_EQ(canvas->curSheet, 2);
    EXPECT_EQ(look(c), kPlain);
    EXPECT_EQ(endMessages(prompts.p), 1);
}

TEST_F(SlideShow, StoppingShowsEveryTargetPlainly) {
    // Mid-slide, mid-fade-out and mid-pulse, each stopped by the switch.
    const char* const effects[] = {
        "void EffectPoint(A,immediately,right,in,noEffect);",
        "void EffectPoint(A,immediately,fade,out,noEffect);",
        "void EffectPoint(A,immediately,bottom,out,withEffect);",
    };
    for (const char* e : effects) {
        ASSERT_EQ(Read(canvas, std::string("point A=Pt(0,0);") + e), 1);
        GObject* a = ObjectNamed(canvas, "A");
        dialoginput::Command(frame, CMD_SLIDESHOW_START);
        for (int i = 0; i < 3; i++) canvas->Animnext();
        EXPECT_NE(look(a), kPlain) << e;
        dialoginput::Command(frame, CMD_SLIDESHOW_START);
        EXPECT_FALSE(canvas->slideShowRunning);
        EXPECT_EQ(canvas->curEffect, nullptr);
        EXPECT_EQ(look(a), kPlain) << e;
        EXPECT_EQ(a->emphStep, 0.2);
    }
}

TEST_F(SlideShow, OnlyTheCanvasPaintTicks) {
    ASSERT_EQ(Read(canvas, "point A=Pt(0,0);void EffectPoint(A,immediately,fade,in,noEffect);"), 1);
    GObject* a = ObjectNamed(canvas, "A");
    canvas->ToggleSlideShow();
    ASSERT_EQ(a->fade, 4);
    // The exported picture, a printed page, the benchmark's thousand draws
    // and any other drawing of the figure.
    canvas->FigurePicture();
    wxBitmap page(800, 1100);
    wxMemoryDC dc(page);
    MyPrintout printout("page", canvas);
    EXPECT_TRUE(PrintOnePage(printout, dc));
    for (int i = 0; i < 10; i++) canvas->OnDraw(dc);
    canvas->OnBenchMark();
    EXPECT_EQ(a->fade, 4);
    EXPECT_TRUE(canvas->slideShowRunning);
    canvas->PaintFrame(dc);
    EXPECT_EQ(a->fade, 3);
}

TEST_F(SlideShow, EffectsThatCannotPlayCompleteAtOnce) {
    // A target of another sheet, a circle with no real radius sliding, then
    // one that plays.
    ASSERT_EQ(Read(canvas, "//Sheet 0;point P=Pt(0,0);"
                           "//Sheet 1;point A=Pt(0,0);point B=Pt(1,0);circle c=Circle(A,B);"),
              1);
    GConst* foreign = StepNamed(canvas, "P");
    ASSERT_TRUE(canvas->NextSheet());
    GCircle* c = StepNamed(canvas, "c")->COutput;
    canvas->AddConstEffect(foreign, 0, 0, 0, 0);
    canvas->AddConstEffect(StepNamed(canvas, "c"), 0, 1, 1, 0);
    canvas->AddConstEffect(StepNamed(canvas, "A"), 0, 3, 0, 0);
    c->r2 = CComplex(-4, 0);
    canvas->ToggleSlideShow();
    EXPECT_EQ(look(foreign->POutput), kPlain);
    canvas->Animnext();
    canvas->Animnext();
    ASSERT_TRUE(canvas->curEffect);
    EXPECT_EQ(canvas->curEffect->target, StepNamed(canvas, "A"));
    // Eleven ticks, then the one that finds the sheet done.
    EXPECT_EQ(tickUntilWaiting(canvas), 12);
    EXPECT_EQ(look(c), kPlain);
}

TEST_F(SlideShow, ALineSlidesByItsDrawnPartAndOneNotDrawnCompletesAtOnce) {
    // Line b runs far below the view: nothing of it is drawn.
    ASSERT_EQ(Read(canvas, "point A=Pt(0,0);point B=Pt(1,0);point C=Pt(0,-500);line a=Join(A,B);"
                           "line b=Parallel(a,C);"
                           "void EffectLine(b,immediately,right,in,noEffect);"
                           "void EffectLine(a,immediately,left,out,noEffect);"),
              1);
    GObject* a = ObjectNamed(canvas, "a");
    GObject* b = ObjectNamed(canvas, "b");
    canvas->ToggleSlideShow();
    EXPECT_EQ(look(b), kPlain);
    canvas->Animnext();
    ASSERT_TRUE(canvas->curEffect);
    GConst* leave = canvas->curEffect;
    EXPECT_EQ(leave->target, StepNamed(canvas, "a"));
    ScreenBox box;
    ASSERT_TRUE(canvas->EffectBox(leave, a, &box));
    EXPECT_LE(box.left, 0);
    EXPECT_GE(box.right, 949);
    EXPECT_EQ(box.top, 300);
    tickUntilWaiting(canvas);
    EXPECT_EQ(a->slideX, 0 - box.right - 30);
    EXPECT_EQ(look(b), kPlain);
}

TEST_F(SlideShow, ATextsBoxIsMeasuredAsItIsDrawn) {
    // T1 shows what T2 stores; T3 is T2 twice as large.
    ASSERT_EQ(Read(canvas, "point A=Pt(0,0);"
                           "text T1=Text(x={Ax}\\,y,10.000,20.000,24.000,0,0,0);"
                           "text T2=Text(x=+0.0000\\,y,10.000,20.000,24.000,0,0,0);"
                           "text T3=Text(x=+0.0000\\,y,10.000,20.000,48.000,0,0,0);"
                           "void EffectText(T1,immediately,top,in,noEffect);"
                           "void EffectText(T2,immediately,top,in,noEffect);"
                           "void EffectText(T3,immediately,top,in,noEffect);"),
              1);
    std::vector<ScreenBox> boxes;
    for (GConst* s = canvas->cnHead; s; s = s->next) {
        if (s->Type != CONST_EFFECT_TEXT) continue;
        ScreenBox b;
        ASSERT_TRUE(canvas->EffectBox(s, canvas->EffectTarget(s), &b));
        boxes.push_back(b);
    }
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].left, 10);
    EXPECT_EQ(boxes[0].top, 20);
    EXPECT_EQ(boxes[0].right, boxes[1].right);
    EXPECT_EQ(boxes[0].bottom, boxes[1].bottom);
    EXPECT_GT(boxes[1].bottom - boxes[1].top, 24);
    EXPECT_GT(boxes[2].right - boxes[2].left, 3 * (boxes[1].right - boxes[1].left) / 2);
    // Sliding in from the top starts the whole box 30 pixels above the view.
    canvas->ToggleSlideShow();
    EXPECT_EQ(ObjectNamed(canvas, "T1")->slideY, -boxes[0].bottom - 30);
}

TEST_F(SlideShow, EveryCommandThatChangesTheStepsStopsARunningShowFirst) {
    // A fades out; B is selected for the eraser and the hide command. Open
    // reads the same document back from a file.
    const std::string doc = "point A=Pt(0,0);point B=Pt(1,0);void EffectPoint(A,immediately,fade,out,noEffect);";
    {
        FILE* f = std::fopen("show.qvf", "wb");
        ASSERT_NE(f, nullptr);
        std::fputs(doc.c_str(), f);
        std::fclose(f);
    }
    struct Case {
        int command;
        bool targetKept;
    };
    const Case cases[] = {{CMD_UNDO, true},      {CMD_REDO, true},  {CMD_ERASER, true}, {CMD_INVISIBLE, true},
                          {CMD_EDIT_SCRIPT, true}, {CMD_NEW, false}, {CMD_OPEN, false}};
    for (const Case& k : cases) {
        ASSERT_EQ(Read(canvas, doc), 1);
        GObject* a = ObjectNamed(canvas, "A");
        canvas->Sethilighted(PointNamed(canvas, "B"));
        prompts.p.files = {"show.qvf"};
        dialoginput::Command(frame, CMD_SLIDESHOW_START);
        canvas->Animnext();
        canvas->Animnext();
        ASSERT_EQ(a->fade, 2);
        dialoginput::Command(frame, k.command);
        EXPECT_FALSE(canvas->slideShowRunning) << k.command;
        EXPECT_EQ(canvas->curEffect, nullptr) << k.command;
        if (k.targetKept) {
            EXPECT_EQ(look(a), kPlain) << k.command;
        }
    }
    EXPECT_TRUE(prompts.p.Messages().empty());
}
