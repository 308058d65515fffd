// The kept frame: a paint after any change shows exactly what a frame drawn
// from scratch (as the picture export draws it) shows, and a paint after
// none draws nothing anew.

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/timer.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ScriptTestSupport.h"
#include "model/ViewTransform.h"
#include "render/PaintCaches.h"
#include "render/PtBmp.h"
#include "support/CanvasFixture.h"
#include "support/Pictures.h"

using namespace scripttest;

namespace {

// Points, a segment, a circle, a text with a live value and an angle mark.
const char* const kFigure =
    "point A=Pt(-2,-1);point B=Pt(2,-1);point C=Pt(0,2);"
    "line s=Join(A,B);circle c=Circle(C,A);"
    "text T=Text(A is at {Ax},100.000,100.000,14.000,0,0,0);"
    "angle g=AngleBy3P(B,A,C);";

class KeptFrames : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        ASSERT_EQ(Read(canvas, kFigure), 1);
        canvas->logSwitch = false;
    }
    wxImage Paint() {
        wxBitmap bmp(canvas->clientW, canvas->clientH);
        {
            wxMemoryDC dc(bmp);
            canvas->PaintFrame(dc);
        }
        return bmp.ConvertToImage();
    }
    // The frame drawn from scratch, every layer, as the picture export draws
    // it: what the paint must show.
    wxImage FromScratch() { return canvas->FigurePicture().ConvertToImage(); }
    bool Same(const wxImage& a, const wxImage& b) {
        return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight() &&
               std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
    }
    GPoint* Point(const char* name) { return PointNamed(canvas, name); }
};

}  // namespace

TEST_F(KeptFrames, APaintWithNothingChangedDrawsNothingAnew) {
    const wxImage first = Paint();
    const long draws = canvas->Caches().keptFrame.Draws();
    for (int i = 0; i < 3; i++) EXPECT_TRUE(Same(Paint(), first));
    // The repaint timer's tick changes nothing; a Refresh, any other event,
    // an evaluation of the figure do.
    wxTimerEvent tick(canvas->repaintTimer);
    canvas->ProcessWindowEvent(tick);
    Paint();
    EXPECT_EQ(canvas->Caches().keptFrame.Draws(), draws);
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"Refresh", [&] { canvas->Refresh(false); }},
        {"a menu event", [&] { Command(CMD_THEME_STANDARD); }},
        {"an evaluation", [&] { canvas->EvaluateConst(canvas->cnHead); }},
    };
    long before = draws;
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        Paint();
        EXPECT_EQ(canvas->Caches().keptFrame.Draws(), before + 1);
        before = canvas->Caches().keptFrame.Draws();
    }
}

// Each change is made the way the program's handler makes it, by a direct
// call with no event behind it, then one paint: it must show what a frame
// drawn from scratch shows.
TEST_F(KeptFrames, EveryChangeOfAPixelShowsAtTheNextPaint) {
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a free point moved",
         [&] {
             canvas->grab.movedPoint = Point("A");
             canvas->DragPoint(-2.5, -1.2);
             canvas->grab.movedPoint = nullptr;
             canvas->moved = false;  // the evaluation alone says so
         }},
        {"zoomed in", [&] { canvas->OnModeZoomIn(1.2); }},
        {"theme", [&] { canvas->SetTheme(CMD_THEME_TARN, true); }},
        {"a line selected", [&] { canvas->Sethilighted(StepNamed(canvas, "s")->LOutput); }},
        {"the selection cleared", [&] { canvas->ClearAllHilights(); }},
        {"axes", [&] { canvas->axisShown = true; }},
        {"the window's size", [&] { canvas->ApplyClientSize(800, 500); }},
        {"line slot for the selected", [&] {
             canvas->Sethilighted(StepNamed(canvas, "c")->COutput);
             Paint();
             canvas->OnLn(3);
         }},
        {"a point deleted", [&] { canvas->DeletePoint(Point("C")); }},
        {"a new sheet", [&] { canvas->InsertNewSheet(); }},
        {"back to the first sheet", [&] { canvas->PrevSheet(); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        const wxImage before = Paint();
        change();
        const wxImage after = Paint();
        EXPECT_FALSE(Same(after, before)) << "the change shows nothing";
        EXPECT_TRUE(Same(after, FromScratch()));
    }
}

TEST_F(KeptFrames, AfterimagesAndTheMoveToolsDragShowAtEachPaint) {
    long clock = 0;
    canvas->moveClockMs = &clock;
    canvas->afterimage = true;
    GPoint* a = Point("A");
    wxPoint at(PointPixelX(canvas->View(), a->xz().re), PointPixelY(canvas->View(), a->yz().re));
    canvas->LDown_Move(at);
    ASSERT_TRUE(canvas->grab.point);
    // The grabbed point is selected: its picture and its copies' animate,
    // one frame a paint; the frame from scratch starts from the same frames.
    std::vector<std::pair<GPoint*, int16_t>> frames;
    auto keepFrames = [&] {
        frames.clear();
        for (GPoint* list : {canvas->ptHead, canvas->ptClone[0], canvas->ptClone[1], canvas->ptClone[2]})
            for (GPoint* p = list; p; p = p->next) frames.emplace_back(p, p->spriteFrame);
    };
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        const wxImage before = Paint();
        clock += 201;
        at.x += 15;
        canvas->LDrag_Move(at);
        keepFrames();
        const wxImage after = Paint();
        EXPECT_FALSE(Same(after, before));
        for (auto [p, frame] : frames) p->spriteFrame = frame;
        EXPECT_TRUE(Same(after, FromScratch()));
    }
    canvas->LUp_Move(at);
    canvas->moveClockMs = nullptr;
}

// Selected picture points animate over the kept frame: one sprite frame
// further at every paint, and the rest is not drawn again.
TEST_F(KeptFrames, SelectedPicturePointsAnimateOverTheKeptFrame) {
    GPoint* b = Point("B");
    ASSERT_TRUE(canvas->PointStyleOf(b->style).hasPicture);
    canvas->Sethilighted(b);
    Paint();
    const long draws = canvas->Caches().keptFrame.Draws();
    wxImage last = Paint();
    int changed = 0;
    for (int i = 0; i < 6; i++) {
        SCOPED_TRACE(i);
        const int16_t frame = b->spriteFrame;
        const wxImage now = Paint();
        changed += !Same(now, last);
        last = now;
        b->spriteFrame = frame;
        EXPECT_TRUE(Same(now, FromScratch()));
    }
    EXPECT_GT(changed, 0) << "the picture did not animate";
    EXPECT_EQ(canvas->Caches().keptFrame.Draws(), draws) << "the rest of the figure was drawn again";
}

// A selected picture point keeps its layer while it animates: a later
// point, a text, a picture and the panel buttons stay above it.
TEST_F(KeptFrames, WhatLiesAboveASelectedPicturePointStaysAbove) {
    ASSERT_TRUE(pictures::WritePng("cover.png", 60, 60));
    ASSERT_EQ(Read(canvas, std::string(kFigure) +
                               "point H=Pt(0,0);point D=Pt(-2,1);point E=Pt(2,1);point F=Pt(2.15,1);"
                               "point G=Pt(-3.15,-2.84);text U=Text(WWWWWW,250.000,180.000,28.000,0,0,0);"
                               "image P=Image(cover.png,445,270,60,60);"),
              1);
    struct Case {
        const char* what;
        std::vector<const char*> selected;
        int style;
    };
    const Case cases[] = {
        {"under a picture", {"H"}, CMD_GMODE_LUMEN},
        {"under a text", {"D"}, CMD_GMODE_LUMEN},
        {"under a later point", {"E"}, CMD_GMODE_LUMEN},
        {"under the panel buttons and a text, two of them", {"G", "D"}, CMD_GMODE_PANEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Command(c.style);
        canvas->ClearAllHilights();
        for (const char* name : c.selected) canvas->Sethilighted(Point(name));
        for (int i = 0; i < 3; i++) {
            std::vector<int16_t> frames;
            for (const char* name : c.selected) frames.push_back(Point(name)->spriteFrame);
            const wxImage now = Paint();
            for (size_t k = 0; k < frames.size(); k++) Point(c.selected[k])->spriteFrame = frames[k];
            EXPECT_TRUE(Same(now, FromScratch())) << "paint " << i;
        }
    }
}

// The slide show's target plays over the kept frame and keeps its layer: a
// circle sliding in under the points on it, a segment fading in under its
// ends and their names, an angle mark under its arms, a text and a point
// with the emphasis pulse. Each tick shows what a frame drawn from scratch
// with the target so far shows.
TEST_F(KeptFrames, TheSlideShowsTargetPlaysOverTheKeptFrame) {
    const char* const effects[] = {
        "void EffectCircle(c,immediately,right,in,withEffect);",
        "void EffectLine(s,immediately,fade,in,noEffect);",
        "void EffectAngle(g,immediately,fade,in,withEffect);",
        "void EffectText(T,immediately,top,in,withEffect);",
        "void EffectPoint(A,immediately,left,in,withEffect);",
    };
    for (const char* effect : effects) {
        SCOPED_TRACE(effect);
        ASSERT_EQ(Read(canvas, std::string(kFigure) + effect), 1);
        canvas->ToggleSlideShow();
        GObject* target = canvas->EffectTarget(canvas->curEffect);
        ASSERT_TRUE(target);
        Paint();
        int ticks = 0;
        long keptDraws = 0;
        bool moved = false;
        for (; ticks < 200 && canvas->curEffect; ticks++) {
            SCOPED_TRACE(ticks);
            const long draws = canvas->Caches().keptFrame.Draws();
            const int slideX = target->slideX, slideY = target->slideY, fade = target->fade;
            const double emphasis = target->emphScale;
            const wxImage now = Paint();
            // The played effect's end shows its target in the kept frame again.
            if (!canvas->curEffect) break;
            moved = moved || target->slideX != slideX || target->slideY != slideY || target->fade != fade ||
                    target->emphScale != emphasis;
            keptDraws += canvas->Caches().keptFrame.Draws() - draws;
            EXPECT_TRUE(Same(now, FromScratch()));
        }
        EXPECT_GT(ticks, 1);
        EXPECT_TRUE(moved) << "the target did not play";
        EXPECT_EQ(keptDraws, 0) << "the rest of the figure was drawn again while the target played";
        canvas->StopSlideShow();
    }
}
