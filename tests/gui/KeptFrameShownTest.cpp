// The kept frame in the shown window, where the copy the ticks' paints show
// is kept on the display's side: it shows the frame drawn from scratch (as
// the picture export draws it), after a change the new frame at the next
// tick, with no paint asked for, and what is drawn anew at every tick in its
// layer.

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "gui/ScriptTestSupport.h"
#include "gui/ShownCanvas.h"
#include "render/PaintCaches.h"
#include "support/CanvasFixture.h"
#include "support/Pictures.h"

using namespace scripttest;
using ShownKeptFrame = CanvasFixture;

namespace {

// What the window shows now, read back from the display.
wxImage Window(MyCanvas* c) {
    const wxSize size = c->GetClientSize();
    wxBitmap shot(size.x, size.y);
    {
        wxClientDC screen(c);
        wxMemoryDC dc(shot);
        dc.Blit(0, 0, size.x, size.y, &screen, 0, 0);
    }
    return shot.ConvertToImage();
}

// The frame drawn from scratch, as the picture export draws it.
wxImage FromScratch(MyCanvas* c) { return c->FigurePicture().ConvertToImage(); }

// Waits for n paints of the canvas that nobody but its timer asked for.
void Ticks(MyCanvas* c, int n, const std::string& what) {
    Seen<wxPaintEvent> paints(c, {wxEVT_PAINT});
    ASSERT_TRUE(PumpUntil(what, [&] { return paints.count >= n; }));
}

bool Same(const wxImage& a, const wxImage& b) {
    return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight() &&
           std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
}

// The picture frame each point showed at the canvas's last paint, which
// steps a selected picture point on after drawing it.
class ShownFrames {
public:
    explicit ShownFrames(MyCanvas* c) : c_(c) { c_->Bind(wxEVT_PAINT, &ShownFrames::Keep, this); }
    ~ShownFrames() { c_->Unbind(wxEVT_PAINT, &ShownFrames::Keep, this); }
    ShownFrames(const ShownFrames&) = delete;
    ShownFrames& operator=(const ShownFrames&) = delete;
    // Every point back at the frame it showed.
    void Restore() {
        for (auto [p, frame] : frames_) p->spriteFrame = frame;
    }

private:
    void Keep(wxPaintEvent& e) {
        frames_.clear();
        for (GPoint* p = c_->ptHead; p; p = p->next) frames_.emplace_back(p, p->spriteFrame);
        for (GPoint* p : {c_->curPoint, c_->creation.midpoint})
            if (p) frames_.emplace_back(p, p->spriteFrame);
        e.Skip();
    }
    MyCanvas* c_;
    std::vector<std::pair<GPoint*, int16_t>> frames_;
};

// The figure read and shown in the window.
void ShowFigure(wxTopLevelWindow* frame, MyCanvas* c, const char* script) {
    ASSERT_EQ(Read(c, script), 1);
    c->logSwitch = false;
    shown::Show(frame, c);
}

// Whether the window shows the frame drawn from scratch, as it was painted.
bool ShowsTheFrame(MyCanvas* c, ShownFrames& frames, const char* name) {
    const wxImage window = Window(c);
    frames.Restore();
    const wxImage scratch = FromScratch(c);
    if (const char* dir = std::getenv("PLUMTREE_SHOTS")) {
        window.SaveFile(wxString(dir) + "/" + name + "-window.png");
        scratch.SaveFile(wxString(dir) + "/" + name + "-scratch.png");
    }
    return Same(window, scratch);
}

}  // namespace

TEST_F(ShownKeptFrame, TicksShowTheKeptFrameAndAChangeAtTheNextTick) {
    ASSERT_EQ(Read(canvas, "point A=Pt(-2,-1);point B=Pt(2,-1);point C=Pt(0,2);line s=Join(A,B);circle c=Circle(C,A);"), 1);
    canvas->logSwitch = false;
    shown::Show(frame, canvas);
    const wxImage before = FromScratch(canvas);
    ASSERT_NO_FATAL_FAILURE(Ticks(canvas, 1, "a tick after the frame was drawn"));
    const long draws = canvas->Caches().keptFrame.Draws();
    ASSERT_NO_FATAL_FAILURE(Ticks(canvas, 3, "three ticks of a still figure"));
    EXPECT_EQ(canvas->Caches().keptFrame.Draws(), draws) << "a still figure drawn anew";
    EXPECT_TRUE(Same(Window(canvas), before));

    // A change the next tick shows: the point moved by a direct call, as a
    // command moves it, with no paint asked for.
    GPoint* c = PointNamed(canvas, "C");
    ASSERT_TRUE(c);
    c->x = CComplex(1.0, 0.0);
    canvas->EvaluateConst(canvas->cnHead);
    ASSERT_NO_FATAL_FAILURE(Ticks(canvas, 2, "ticks after the point moved"));
    const wxImage moved = Window(canvas);
    EXPECT_FALSE(Same(moved, before));
    EXPECT_TRUE(Same(moved, FromScratch(canvas)));
}

// Selected with the real mouse, points under a picture, under a text and
// where the Move panel button comes animate in their layer: what lies above
// them shows above them, in Lumen style and then in Panel style.
TEST_F(ShownKeptFrame, SelectedPicturePointsStayUnderWhatLiesAbove) {
    ASSERT_TRUE(pictures::WritePng("cover.png", 60, 60));
    ASSERT_NO_FATAL_FAILURE(ShowFigure(frame, canvas,
                                       "point C=Pt(0,0);point D=Pt(-2,1);point G=Pt(-3,-2);"
                                       "text U=Text(WWWWWW,0.000,0.000,28.000,0,0,0);"
                                       "image P=Image(cover.png,0,0,60,60);"));
    ShownFrames frames(canvas);
    // The picture over C, the text over D, G under the Move button, as the
    // shown window places them.
    const wxPoint c = shown::Client(canvas, 0, 0), d = shown::Client(canvas, -2, 1);
    canvas->imHead->x = c.x - 30, canvas->imHead->y = c.y - 30;
    canvas->txHead->x = d.x - 25, canvas->txHead->y = d.y - 20;
    const ViewWindow v = canvas->View();
    GPoint* g = PointNamed(canvas, "G");
    g->x = CComplex(ToWorldX(v, 160), 0.0);
    g->y = CComplex(ToWorldY(v, canvas->clientH - 16), 0.0);
    canvas->EvaluateConst(canvas->cnHead);

    canvas->toolMode = CMD_MOVE;
    ASSERT_TRUE(ClickOn(canvas, c));
    ASSERT_TRUE(ClickOn(canvas, d, wxMOUSE_BTN_LEFT, wxMOD_SHIFT));
    ASSERT_TRUE(ClickOn(canvas, shown::Client(canvas, g->xz().re, g->yz().re), wxMOUSE_BTN_LEFT, wxMOD_SHIFT));
    for (const char* name : {"C", "D", "G"}) ASSERT_TRUE(PointNamed(canvas, name)->selected) << name;
    ASSERT_NO_FATAL_FAILURE(Ticks(canvas, 2, "ticks with the points selected"));
    EXPECT_TRUE(ShowsTheFrame(canvas, frames, "selected-under"));

    Command(CMD_GMODE_PANEL);
    for (const char* name : {"C", "D", "G"}) ASSERT_TRUE(PointNamed(canvas, name)->selected) << name;
    ASSERT_NO_FATAL_FAILURE(Ticks(canvas, 2, "ticks in Panel style"));
    EXPECT_TRUE(ShowsTheFrame(canvas, frames, "selected-under-panel"));
}

// While the show fades a segment in, its ends and their names stay above it.
TEST_F(ShownKeptFrame, TheShowsTargetStaysUnderThePointsOnIt) {
    ASSERT_NO_FATAL_FAILURE(ShowFigure(frame, canvas,
                                       "point A=Pt(-2,-1);point B=Pt(2,-1);line a=Join(A,B);"
                                       "void EffectLine(a,immediately,fade,in,noEffect);"));
    ShownFrames frames(canvas);
    ASSERT_TRUE(PointerOn(canvas, wxPoint(canvas->clientW / 2, 40)));
    // Each paint moves the fade a step: the test asks for each once it has
    // looked at the last, so that a busy machine's ticks, late and then
    // handled together, cannot run the fade through between two looks.
    canvas->repaintTimer.Stop();
    wxUIActionSimulator().Char(WXK_F5);
    ASSERT_TRUE(PumpUntil("the show to start", [&] { return canvas->slideShowRunning; }));
    GLine* a = canvas->lnHead;
    int faded = 0;
    for (int i = 0; i < 20 && canvas->curEffect; i++) {
        canvas->Refresh(false);
        ASSERT_NO_FATAL_FAILURE(Ticks(canvas, 1, "a paint of the show"));
        if (!canvas->curEffect || a->fade == 0) break;
        faded++;
        EXPECT_TRUE(ShowsTheFrame(canvas, frames, "show-fading")) << "fade " << a->fade;
    }
    EXPECT_GT(faded, 0) << "no tick showed the segment fading in";
}

// A press of the Line tool held still costs no frame drawn anew; the
// preview follows the pointer and the figure, and goes with the release.
TEST_F(ShownKeptFrame, ALinePressHeldStillDrawsThePreviewOnly) {
    ASSERT_NO_FATAL_FAILURE(ShowFigure(frame, canvas, "point A=Pt(-2,-1);point B=Pt(2,-1);line s=Join(A,B);"));
    ShownFrames frames(canvas);
    canvas->toolMode = CMD_LINE;
    const wxPoint from = shown::Client(canvas, -1, 1);
    ASSERT_TRUE(PointerOn(canvas, from));
    ASSERT_TRUE(PressOn(canvas));
    ASSERT_TRUE(canvas->creation.active);
    ASSERT_NO_FATAL_FAILURE(Ticks(canvas, 1, "a tick after the press"));
    const long draws = canvas->Caches().keptFrame.Draws();
    ASSERT_NO_FATAL_FAILURE(Ticks(canvas, 3, "three ticks of the press held still"));
    EXPECT_EQ(canvas->Caches().keptFrame.Draws(), draws) << "the whole frame drawn anew at each tick";
    EXPECT_TRUE(ShowsTheFrame(canvas, frames, "press-still"));
    const wxImage still = Window(canvas);

    ASSERT_TRUE(PointerOn(canvas, from + wxPoint(150, 40)));
    ASSERT_NO_FATAL_FAILURE(Ticks(canvas, 1, "a tick after the pointer moved"));
    EXPECT_FALSE(Same(Window(canvas), still)) << "the preview did not follow";
    EXPECT_TRUE(ShowsTheFrame(canvas, frames, "press-moved"));

    // A change of the figure by a direct call, as a command makes it.
    GPoint* b = PointNamed(canvas, "B");
    b->y = CComplex(-2.0, 0.0);
    canvas->EvaluateConst(canvas->cnHead);
    ASSERT_NO_FATAL_FAILURE(Ticks(canvas, 2, "ticks after the figure changed"));
    EXPECT_TRUE(ShowsTheFrame(canvas, frames, "press-figure-changed"));

    ASSERT_TRUE(ReleaseOn(canvas));
    ASSERT_FALSE(canvas->creation.active);
    ASSERT_NO_FATAL_FAILURE(Ticks(canvas, 2, "ticks after the release"));
    EXPECT_TRUE(ShowsTheFrame(canvas, frames, "press-released"));
}
