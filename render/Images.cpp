// Pictures, above every other object. They have no fade or emphasis: drawn
// whole at their own size, or not at all.

#include <wx/dc.h>

#include "model/MyCanvas.h"
#include "render/PictureGeometry.h"

int MyCanvas::DrawImages(GImage* head, wxDC& dc) {
    if (!head) return 1;
    for (GImage* im = head; im; im = im->next) DrawOneImage(im, dc);
    return 0;
}

int MyCanvas::DrawOneImage(GImage* im, wxDC& dc) {
    wxPoint at;
    if (!im || im->invisible || !im->loaded || !PicturePlace(im->x, im->y, im->slideX, im->slideY, &at)) return 0;
    if (im->bitmap.IsOk()) dc.DrawBitmap(im->bitmap, at, false);
    PictureFrame f;
    if (!im->selected || !PictureFrameAt(at.x, at.y, im->width, im->height, &f)) return 0;
    const wxColour colour(highlightColour[0], highlightColour[1], highlightColour[2]);
    dc.SetPen(wxPen(colour, 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(f.frame);
    dc.SetBrush(wxBrush(colour));
    for (const wxRect& h : f.handles) dc.DrawRectangle(h);
    return 0;
}
