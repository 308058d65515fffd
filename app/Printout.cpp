/*
 * Prints a single page from view bounds copied at construction, while the theme is read from the
 * canvas when the page is drawn. OnPrintPage hands the page to DrawPage, which works out the
 * extent, fits it, sets scale and origin and lets the canvas paint. The page label follows, with
 * that transform undone.
 */
#include "app/Printout.h"

#include <algorithm>

#include "app/KeptLook.h"
#include "model/MyCanvas.h"

namespace {
constexpr float kMargin = 50.0f;
constexpr int kPrintLook = THM_LUMEN;
}  // namespace

FigureExtent ExtentOfView(double scale, double left, double right, double top, double bottom) {
    FigureExtent e;
    // scale is world units per pixel: a span of 8 at 0.01 gives 800 pixels, 900 with both margins.
    e.width = static_cast<float>((right - left) / scale) + 2 * kMargin;
    e.height = static_cast<float>((top - bottom) / scale) + 2 * kMargin;
    return e;
}

PageFit FitOnPage(FigureExtent e, int w, int h) {
    PageFit f;
    // The tighter axis decides: 900 x 700 on a page of 1800 x 2100 gives min(2, 3) = 2, and so an
    // origin of 100.
    f.scale = std::min(w / static_cast<double>(e.width), h / static_cast<double>(e.height));
    f.origin = static_cast<int>(static_cast<float>(f.scale * kMargin));
    return f;
}

int PrintTheme(int theme) {
    switch (theme) {
        case THM_STANDARD: case THM_CAT: case THM_STAR: case THM_SKELETON: return kPrintLook;
        default: return theme;
    }
}

MyPrintout::MyPrintout(const char* title, MyCanvas* canvas)
    : wxPrintout(title ? wxString(title) : wxString()),
      canvas_(canvas),
      scale_(canvas->scale),
      left_(canvas->xmin),
      right_(canvas->xmax),
      top_(canvas->ytop),
      bottom_(canvas->ybottom) {}

bool MyPrintout::OnBeginDocument(int startPage, int endPage) {
    return wxPrintout::OnBeginDocument(startPage, endPage);
}

bool MyPrintout::HasPage(int page) { return page == 1; }

void MyPrintout::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) {
    *minPage = *maxPage = *selPageFrom = *selPageTo = 1;
}

bool MyPrintout::OnPrintPage(int page) {
    wxDC* dc = GetDC();
    if (!dc) return false;
    if (page == 1) DrawPage(dc);
    // The page number stands unscaled in the corner, over the margin.
    dc->SetDeviceOrigin(0, 0);
    dc->SetUserScale(1.0, 1.0);
    dc->DrawText(wxString::Format("PAGE %d", page), 10, 10);
    return true;
}

void MyPrintout::DrawPage(wxDC* dc) {
    int w = 0, h = 0;
    dc->GetSize(&w, &h);
    const PageFit fit = FitOnPage(ExtentOfView(scale_, left_, right_, top_, bottom_), w, h);
    // A page with no room draws nothing rather than a figure at scale 0.
    if (!(fit.scale > 0)) return;
    dc->SetUserScale(fit.scale, fit.scale);
    dc->SetDeviceOrigin(fit.origin, fit.origin);
    const int look = PrintTheme(canvas_->theme);
    if (look == canvas_->theme) {
        canvas_->OnDraw(*dc);
        return;
    }
    // Must come before SetTheme: the theme is changed on the window's own canvas, which would
    // otherwise stay in the print look after the page.
    KeptLook kept(*canvas_);
    canvas_->SetTheme(look, true);
    canvas_->OnDraw(*dc);
    kept.Restore();
}
