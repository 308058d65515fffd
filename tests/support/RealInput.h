#pragma once

// Driving a shown window with the real mouse and keyboard of the test
// display. There is no window manager under Xvfb: the window sits where it
// was put, and keys go to the window under the pointer.
//
// Nothing here waits a fixed time for the toolkit: each step waits until the
// display or the window has what the step brought about, so a loaded machine
// only makes the run slower. A wait that never ends fails after a bound far
// beyond any load, naming what it waited for.

#include <glib.h>
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/stopwatch.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

constexpr long kWaitBoundMs = 20000;

namespace realinput {

// Blocks until the display or a timer of the toolkit has something to
// handle, and handles it. A state brought about without any event of ours
// (the pointer moved by the display) is looked at again within kPollMs.
constexpr unsigned kPollMs = 10;
inline void WaitForAnEvent() {
    bool woke = false;
    const guint wake = g_timeout_add(
        kPollMs,
        [](gpointer flag) -> gboolean {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        },
        &woke);
    g_main_context_iteration(nullptr, TRUE);
    if (!woke) g_source_remove(wake);
}

}  // namespace realinput

// Handles events until done() holds; fails naming what after kWaitBoundMs.
template <class Done>
::testing::AssertionResult PumpUntil(const std::string& what, Done done) {
    wxStopWatch sw;
    for (wxTheApp->Yield(true); !done(); wxTheApp->Yield(true)) {
        if (sw.Time() > kWaitBoundMs)
            return ::testing::AssertionFailure() << "waited " << kWaitBoundMs / 1000 << " s for " << what;
        realinput::WaitForAnEvent();
    }
    return ::testing::AssertionSuccess();
}

// Counts the events of the given kinds that reach a window, and keeps where
// the last mouse event was. The bound handler runs before the window's own,
// and PumpUntil looks only between events: once the count has grown, the
// window has handled the event too.
template <class E>
class Seen {
public:
    Seen(wxWindow* w, std::initializer_list<wxEventType> types) : window_(w), types_(types) {
        for (wxEventType t : types_) window_->Bind(wxEventTypeTag<E>(t), &Seen::Count, this);
    }
    ~Seen() {
        for (wxEventType t : types_) window_->Unbind(wxEventTypeTag<E>(t), &Seen::Count, this);
    }
    Seen(const Seen&) = delete;
    Seen& operator=(const Seen&) = delete;

    int count = 0;
    wxPoint at;

private:
    void Count(E& e) {
        count++;
        if constexpr (std::is_base_of_v<wxMouseEvent, E>) at = e.GetPosition();
        e.Skip();
    }
    wxWindow* window_;
    std::vector<wxEventType> types_;
};

namespace realinput {

inline std::string Where(const wxPoint& p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }
inline std::string NameOf(wxWindow* w) { return wxString(w->GetClassInfo()->GetClassName()).ToStdString(); }

// Where ShowForInput puts the pointer on w: low in its middle, on the
// canvas of the main window.
inline wxPoint InputSpot(const wxTopLevelWindow* w) {
    const wxRect r = w->GetScreenRect();
    return {r.GetLeft() + r.GetWidth() / 2, r.GetBottom() - r.GetHeight() / 4};
}

// A point of the screen outside r: its top left corner, or else its
// bottom right.
inline wxPoint OffWindow(const wxRect& r) {
    const wxSize display = wxGetDisplaySize();
    return r.Contains(wxPoint(0, 0)) ? wxPoint(display.x - 1, display.y - 1) : wxPoint(0, 0);
}

// The innermost shown window of w whose screen rectangle holds the point.
inline wxWindow* WindowAt(wxWindow* w, const wxPoint& screen) {
    for (wxWindow* child : w->GetChildren())
        if (child->IsShown() && !child->IsTopLevel() && child->GetScreenRect().Contains(screen))
            return WindowAt(child, screen);
    return w;
}

}  // namespace realinput

// Moves the real pointer to a screen position and waits until the display
// has it there; a window under it may not have had its motion yet.
inline ::testing::AssertionResult PointerTo(const wxPoint& screen) {
    wxUIActionSimulator().MouseMove(screen);
    return PumpUntil("the pointer at " + realinput::Where(screen), [&] { return wxGetMousePosition() == screen; });
}

// The real pointer on the client point at of w; returns once w has handled
// its motion there. The toolkit takes a window's motions as hints: once it
// has read one, it drops every later one until the window has handled it,
// which it may hold until its next frame. A move is over only then, not
// when the display has the pointer there nor when the window has had the
// crossing: the next move, made sooner, would be dropped and never come.
// The pointer is first moved off a position it already has, or no motion
// would come.
inline ::testing::AssertionResult PointerOn(wxWindow* w, const wxPoint& at) {
    const wxPoint screen = w->ClientToScreen(at);
    if (wxGetMousePosition() == screen) {
        const auto off = PointerOn(w, at + wxPoint(at.x > 0 ? -1 : 1, 0));
        if (!off) return off;
    }
    Seen<wxMouseEvent> seen(w, {wxEVT_MOTION});
    // Where the last move went, and the motions handled before it.
    wxPoint goal = screen;
    int before = 0;
    const auto moveTo = [&](const wxPoint& to) {
        goal = to;
        before = seen.count;
        wxUIActionSimulator().MouseMove(to);
    };
    moveTo(screen);
    auto on = PumpUntil("the pointer at " + realinput::Where(at) + " in " + realinput::NameOf(w), [&] {
        if (seen.count == before) return false;
        if (w->ClientToScreen(seen.at) == goal) {
            if (goal == screen) return true;
            moveTo(screen);
        } else if (wxGetMousePosition() == goal) {
            // A motion of an earlier move, handled once the display had
            // this one: the toolkit may have dropped this one's, and no
            // other comes. A step aside and back makes two new ones.
            moveTo(screen + wxPoint(at.x > 0 ? -1 : 1, 0));
        }
        return false;
    });
    if (!on)
        on << " (it had " << seen.count << " motions, the last at " << realinput::Where(seen.at)
           << "; the display has the pointer at " << realinput::Where(w->ScreenToClient(wxGetMousePosition())) << ")";
    return on;
}

// Shows the window, raises it and puts the pointer on it, so that it gets
// the keys; returns once the window under the pointer has had its motion
// there. The pointer leaves the window's place first: a window mapped
// under it gets a motion of its own, which may come after the test's first
// move and have that move's dropped.
inline ::testing::AssertionResult ShowForInput(wxTopLevelWindow* w) {
    const wxPoint screen = realinput::InputSpot(w);
    const auto away = PointerTo(realinput::OffWindow(w->GetScreenRect()));
    if (!away) return away;
    w->Show();
    w->Raise();
    wxWindow* under = realinput::WindowAt(w, screen);
    const auto on = PointerOn(under, under->ScreenToClient(screen));
    w->SetFocus();
    return on;
}

namespace realinput {

inline std::vector<wxEventType> PressesOf(int button) {
    if (button == wxMOUSE_BTN_RIGHT) return {wxEVT_RIGHT_DOWN, wxEVT_RIGHT_DCLICK};
    return {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK};
}
inline wxEventType ReleaseOf(int button) { return button == wxMOUSE_BTN_RIGHT ? wxEVT_RIGHT_UP : wxEVT_LEFT_UP; }

}  // namespace realinput

// Presses a button of the real mouse where the pointer is, over w; returns
// once w has handled the press.
inline ::testing::AssertionResult PressOn(wxWindow* w, int button = wxMOUSE_BTN_LEFT) {
    const std::vector<wxEventType> presses = realinput::PressesOf(button);
    Seen<wxMouseEvent> seen(w, {presses[0], presses[1]});
    wxUIActionSimulator().MouseDown(button);
    return PumpUntil("a press to reach " + realinput::NameOf(w), [&] { return seen.count > 0; });
}

// Releases a button of the real mouse pressed on w; returns once w has
// handled the release.
inline ::testing::AssertionResult ReleaseOn(wxWindow* w, int button = wxMOUSE_BTN_LEFT) {
    Seen<wxMouseEvent> seen(w, {realinput::ReleaseOf(button)});
    wxUIActionSimulator().MouseUp(button);
    return PumpUntil("a release to reach " + realinput::NameOf(w), [&] { return seen.count > 0; });
}

// A click at the client point at of w, of the left button unless another is
// named; returns once w has handled the release. modifiers (wxMOD_SHIFT and
// the like) are held through the click.
inline ::testing::AssertionResult ClickOn(wxWindow* w, const wxPoint& at, int button = wxMOUSE_BTN_LEFT,
                                          int modifiers = wxMOD_NONE) {
    const auto on = PointerOn(w, at);
    if (!on) return on;
    Seen<wxMouseEvent> seen(w, {realinput::ReleaseOf(button)});
    // One simulator: the display takes its keys and buttons in order.
    wxUIActionSimulator sim;
    if (modifiers & wxMOD_SHIFT) sim.KeyDown(WXK_SHIFT);
    sim.MouseClick(button);
    if (modifiers & wxMOD_SHIFT) sim.KeyUp(WXK_SHIFT);
    return PumpUntil("a click at " + realinput::Where(at) + " to reach " + realinput::NameOf(w),
                     [&] { return seen.count > 0; });
}

// A left double click at the client point at of w; returns once w has
// handled both releases.
inline ::testing::AssertionResult DoubleClickOn(wxWindow* w, const wxPoint& at) {
    const auto on = PointerOn(w, at);
    if (!on) return on;
    Seen<wxMouseEvent> seen(w, {wxEVT_LEFT_UP});
    wxUIActionSimulator().MouseDblClick();
    return PumpUntil("a double click at " + realinput::Where(at) + " to reach " + realinput::NameOf(w),
                     [&] { return seen.count >= 2; });
}

// A left click in the middle of a screen rectangle of w, such as a tool's.
inline ::testing::AssertionResult ClickIn(wxWindow* w, const wxRect& screen) {
    return ClickOn(w, w->ScreenToClient(screen.GetPosition() + wxPoint(screen.width / 2, screen.height / 2)));
}
