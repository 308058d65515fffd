// The kept frame in the shown window, where the copy the ticks' paints show
// is kept on the display's side: it shows the frame drawn from scratch, and
// after a change the new frame at the next tick, with no paint asked for.

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <string>

#include "gui/ScriptTestSupport.h"
#include "gui/ShownCanvas.h"
#include "render/PaintCaches.h"
#include "support/CanvasFixture.h"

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

// The frame drawn from scratch on a bitmap of the window's size.
wxImage FromScratch(MyCanvas* c) {
    const wxSize size = c->GetClientSize();
    wxBitmap bmp(size.x, size.y);
    {
        wxMemoryDC dc(bmp);
        c->FigureChanged();
        c->PaintFrame(dc);
    }
    return bmp.ConvertToImage();
}

// Waits for n paints of the canvas that nobody but its timer asked for.
void Ticks(MyCanvas* c, int n, const std::string& what) {
    Seen<wxPaintEvent> paints(c, {wxEVT_PAINT});
    ASSERT_TRUE(PumpUntil(what, [&] { return paints.count >= n; }));
}

bool Same(const wxImage& a, const wxImage& b) {
    return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight() &&
           std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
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
