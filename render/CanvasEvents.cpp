// The canvas's own event table. Leaving is listed ahead of the mouse row, so
// a leave event reaches LeaveWindow alone.

#include <wx/event.h>

#include "model/MyCanvas.h"

// clang-format off
wxBEGIN_EVENT_TABLE(MyCanvas, wxWindow)
    EVT_PAINT(MyCanvas::OnPaint)
    EVT_ERASE_BACKGROUND(MyCanvas::OnEraseBG)
    EVT_TIMER(ID_REPAINT_TIMER, MyCanvas::OnTimer)
    EVT_SIZE(MyCanvas::OnSize)
    EVT_IDLE(MyCanvas::OnIdle)
    EVT_LEAVE_WINDOW(MyCanvas::LeaveWindow)
    EVT_MOUSE_EVENTS(MyCanvas::OnMouseEvent)
wxEND_EVENT_TABLE()
// clang-format on
