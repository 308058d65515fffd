#pragma once

// The figure of the current sheet printed on one page: fitted with a margin,
// in its own proportions, through the same painter that draws the screen.

#include <wx/print.h>

class MyCanvas;

// The figure's extent in canvas pixels: the world window's width and height
// in pixel steps, plus a margin of 50 pixels on every side.
struct FigureExtent {
    float width, height;
};
FigureExtent ExtentOfView(double scale, double left, double right, double top, double bottom);

// Where a figure of extent e lands on a page of w x h device pixels: the user
// scale on both axes, and the device origin on both axes, the margin scaled.
struct PageFit {
    double scale;
    int origin;
};
PageFit FitOnPage(FigureExtent e, int w, int h);

// Standard, cat, star and skeleton figures print in the Lumen look, which
// reads on white paper; the other themes print as they are.
int PrintTheme(int theme);

class MyPrintout : public wxPrintout {
public:
    // The view is taken from the canvas now; a null title is an empty one.
    MyPrintout(const char* title, MyCanvas* canvas);

    bool OnBeginDocument(int startPage, int endPage) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;
    // Paints the figure fitted onto dc's page, in the theme it prints in.
    void DrawPage(wxDC* dc);

private:
    MyCanvas* canvas_;
    double scale_, left_, right_, top_, bottom_;
};
