// The canvas's own event table. The mouse entries join it with the mouse
// dispatcher.

#include <wx/event.h>

#include "model/MyCanvas.h"

// clang-format off
wxBEGIN_EVENT_TABLE(MyCanvas, wxWindow)
    EVT_PAINT(MyCanvas::OnPaint)
    EVT_ERASE_BACKGROUND(MyCanvas::OnEraseBG)
    EVT_TIMER(ID_REPAINT_TIMER, MyCanvas::OnTimer)
    EVT_SIZE(MyCanvas::OnSize)
wxEND_EVENT_TABLE()
// clang-format on
