#pragma once

// The canvas of a shown main window under the real mouse of the test
// display, and what the screen shows of it. With PLUMTREE_SHOTS set to a
// folder, the screenshots are written there to look at.

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "model/MyCanvas.h"
#include "model/ViewTransform.h"
#include "render/Pipeline.h"
#include "support/RealInput.h"

namespace shown {

// Shows frame and gives its canvas the view of the canvas's real size, once
// the canvas has painted: laid out and on the screen.
inline void Show(wxTopLevelWindow* frame, MyCanvas* canvas) {
    Seen<wxPaintEvent> paints(canvas, {wxEVT_PAINT});
    ASSERT_TRUE(ShowForInput(frame));
    ASSERT_TRUE(PumpUntil("the first paint of the shown canvas", [&] { return paints.count > 0; }));
    const wxSize size = canvas->GetClientSize();
    canvas->ApplyClientSize(size.x, size.y);
}

// The client pixel of the world position (x, y).
inline wxPoint Client(MyCanvas* canvas, double x, double y) {
    const ViewWindow v = canvas->View();
    return {PointPixelX(v, x), PointPixelY(v, y)};
}

// The canvas as the window shows it, after a paint of its own. Read back
// through the window: the screen's own DC gives its first picture again.
inline wxImage Shot(MyCanvas* canvas, const char* name) {
    {
        Seen<wxPaintEvent> paints(canvas, {wxEVT_PAINT});
        canvas->Refresh(false);
        EXPECT_TRUE(PumpUntil(std::string("a paint for the screenshot ") + name, [&] { return paints.count > 0; }));
    }
    const wxSize size = canvas->GetClientSize();
    wxBitmap shot(size.x, size.y);
    {
        wxClientDC screen(canvas);
        wxMemoryDC dc(shot);
        dc.Blit(0, 0, size.x, size.y, &screen, 0, 0);
    }
    wxImage im = shot.ConvertToImage();
    if (const char* dir = std::getenv("PLUMTREE_SHOTS")) im.SaveFile(wxString(dir) + "/" + name + ".png");
    return im;
}

// How far the pixel is from the background there: 0 for none, up to 765.
inline int Ink(const wxImage& im, wxPoint at) {
    const wxImage bg = gs_bmpBackGround.GetSubBitmap(wxRect(at, wxSize(1, 1))).ConvertToImage();
    return std::abs(im.GetRed(at.x, at.y) - bg.GetRed(0, 0)) + std::abs(im.GetGreen(at.x, at.y) - bg.GetGreen(0, 0)) +
           std::abs(im.GetBlue(at.x, at.y) - bg.GetBlue(0, 0));
}

// How many pixels of r differ between a and b.
inline int Changed(const wxImage& a, const wxImage& b, const wxRect& r) {
    int n = 0;
    for (int y = std::max(r.y, 0); y <= r.GetBottom() && y < a.GetHeight(); y++)
        for (int x = std::max(r.x, 0); x <= r.GetRight() && x < a.GetWidth(); x++)
            n += a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                 a.GetBlue(x, y) != b.GetBlue(x, y);
    return n;
}

// Drags with the real mouse from client pixel from by (dx, dy) in steps of
// 10 pixels, each handled by the canvas before the next; the button stays
// down unless release.
inline void RealDrag(MyCanvas* canvas, wxPoint from, int dx, int dy, bool release) {
    ASSERT_TRUE(PointerOn(canvas, from));
    ASSERT_TRUE(PressOn(canvas));
    const int n = std::max(std::abs(dx), std::abs(dy)) / 10;
    for (int i = 1; i <= n; i++) ASSERT_TRUE(PointerOn(canvas, from + wxPoint(dx * i / n, dy * i / n)));
    if (release) {
        ASSERT_TRUE(ReleaseOn(canvas));
    }
}

}  // namespace shown
