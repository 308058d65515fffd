#pragma once

// Driving a shown window with the real mouse and keyboard of the test
// display. There is no window manager under Xvfb: the window sits where it
// was put, and keys go to the window under the pointer.

#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

// Handles events for about ms milliseconds.
inline void Pump(int ms = 100) {
    wxStopWatch sw;
    while (sw.Time() < ms) {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
}

// Handles events until done() holds or five seconds have passed; done()
// at the end.
template <class Done>
bool PumpUntil(Done done) {
    wxStopWatch sw;
    while (!done() && sw.Time() < 5000) {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    return done();
}

// Shows the window, raises it and puts the pointer on it, so that it gets
// the keys.
inline void ShowForInput(wxTopLevelWindow* w) {
    w->Show();
    w->Raise();
    Pump(200);
    wxUIActionSimulator sim;
    wxRect r = w->GetScreenRect();
    sim.MouseMove(r.GetLeft() + r.GetWidth() / 2, r.GetBottom() - r.GetHeight() / 4);
    Pump(100);
    w->SetFocus();
    Pump(100);
}

// A click at a screen position, of the left button unless another is named.
inline void ClickAt(const wxPoint& screen, int button = wxMOUSE_BTN_LEFT) {
    wxUIActionSimulator sim;
    sim.MouseMove(screen);
    Pump(50);
    sim.MouseClick(button);
    Pump(150);
}

// A left click in the middle of a screen rectangle, such as a tool's.
inline void ClickIn(const wxRect& screen) { ClickAt(screen.GetPosition() + wxPoint(screen.width / 2, screen.height / 2)); }

