// The canvas as a window of the frame: its making, which sets up every
// layer's state and reads the preferences; its event table, which reaches
// the painters and the mouse; and its destructor, the class's first virtual
// function, whose definition puts the virtual table, and so a reference to
// every override, in this file. All three reach every layer, so they live
// at the top.

#include <ctime>

#include <wx/event.h>

#include "base/Commands.h"
#include "base/FrameHost.h"
#include "model/LogFile.h"
#include "model/MyCanvas.h"

MyCanvas::MyCanvas(wxWindow* parent, FrameHost* f)
    : wxWindow(parent, wxID_ANY), frame(f), repaintTimer(this, ID_REPAINT_TIMER) {
    // Each paint covers the whole window: the toolkit's erase, which asks the
    // theme for a colour on every paint, would cost as much as the copy.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    snapRadius = 0.1;
    snapRadius2 = 0.01;
    sheetCount = 1;
    curSheet = 0;
    repaintTimer.Start(100, wxTIMER_CONTINUOUS);
    clientW = layoutW = 950;
    clientH = layoutH = 600;
    GMode = GMODE_LUMEN;
    SetTheme(THM_STANDARD, false);
    curPtStyle = CMD_POINT_STYLE_0;
    curLnStyle = CMD_LINE_STYLE_0;
    curAgStyle = CMD_ANGLE_STYLE_0;
    viewRect = wxRect(0, 0, clientW, clientH);
    // Provisional until the first size event centres the view.
    originX = clientW / 2;
    originY = clientH / 2;
    ComputeWorldBounds();
    labelSize = 18;
    ReadPrefFile();
    ClearConst();
    scriptText.clear();
    logSwitch = true;
    if (frame) frame->CheckCommand(CMD_LOGFILE, true);
    std::time_t t = std::time(nullptr);
    std::tm now{};
    localtime_r(&t, &now);
    WriteLogFile(LogStartLine(now));
    WatchPrompts(this);
}

MyCanvas::~MyCanvas() {
    UnwatchPrompts(this);
    repaintTimer.Stop();
    DeleteAllImages(imHead);
    for (int s = 0; s < sheetCount; s++)
        if (s != curSheet) DeleteAllImages(sheets[s].imHead);
}

// Leaving is listed ahead of the mouse row, so a leave event reaches
// LeaveWindow alone.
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
