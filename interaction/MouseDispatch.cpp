// Every mouse event of the canvas enters here. The event's Shift state and
// position are kept, the button-held flags set or cleared, and the plan of
// interaction/MouseRoutes.cpp decides which actions of
// interaction/MouseActions.h run.
//
// A button is held only while it is down on the display: a release that
// another window took ends the press as a release on the canvas would, and
// the release of a press already ended does nothing, so no tool action runs
// twice. A command, or a box of the program's own, ends a press before it
// acts, with nothing done at the release (EndPress). While long work runs
// (a document's pictures read), the figure may be half made: the pointer
// does nothing on it.

#include <wx/event.h>
#include <wx/utils.h>

#include "base/Prompt.h"
#include "interaction/MouseRoutes.h"
#include "model/MyCanvas.h"

namespace {

// The dispatcher's own steps, each named after its row of interaction/MouseActions.h.
namespace steps {
void ClickAdvance(MyCanvas* c, wxPoint&) { c->SlideShowClick(); }
void PointTool(MyCanvas* c, wxPoint&) { c->toolMode = CMD_POINT; }
void ToggleAdditive(MyCanvas* c, wxPoint&) { c->panel.additive = !c->panel.additive; }
void ToggleCreate(MyCanvas* c, wxPoint&) { c->panel.create = !c->panel.create; }
void ToggleMove(MyCanvas* c, wxPoint&) { c->panel.move = !c->panel.move; }
void ClearPending(MyCanvas* c, wxPoint&) { c->EndGrab(); }
void TakePending(MyCanvas* c, wxPoint&) {
    c->grab.point = c->panel.pending[0];
    c->grab.text = c->panel.pending[1];
    c->grab.label = c->panel.pending[2];
}
void AdditiveFromPanel(MyCanvas* c, wxPoint&) { c->additiveSelection = c->panel.additive; }
void Toolbar(MyCanvas* c, wxPoint&) { c->UpdateToolbar(); }
void Repaint(MyCanvas* c, wxPoint&) { c->Refresh(false); }
}  // namespace steps

template <void (MyCanvas::*handler)(wxPoint&)>
void toolHandler(MyCanvas* c, wxPoint& pt) {
    (c->*handler)(pt);
}

using Handler = void (*)(MyCanvas*, wxPoint&);

// The handler of each action, by the action's number.
const Handler kHandlers[] = {
#define PLUMTREE_MOUSE_TOOL(name) &toolHandler<&MyCanvas::name>,
#define PLUMTREE_MOUSE_STEP(name) &steps::name,
    PLUMTREE_MOUSE_ACTIONS(PLUMTREE_MOUSE_TOOL, PLUMTREE_MOUSE_STEP)
#undef PLUMTREE_MOUSE_TOOL
#undef PLUMTREE_MOUSE_STEP
};
static_assert(sizeof(kHandlers) / sizeof(kHandlers[0]) == static_cast<int>(MouseAction::kCount));

MouseEventKind kindOf(const wxMouseEvent& e) {
    const wxEventType t = e.GetEventType();
    if (t == wxEVT_LEFT_DOWN) return MouseEventKind::LeftDown;
    if (t == wxEVT_LEFT_UP) return MouseEventKind::LeftUp;
    if (t == wxEVT_LEFT_DCLICK) return MouseEventKind::LeftDClick;
    if (t == wxEVT_RIGHT_DOWN) return MouseEventKind::RightDown;
    if (t == wxEVT_RIGHT_UP) return MouseEventKind::RightUp;
    if (t == wxEVT_RIGHT_DCLICK) return MouseEventKind::RightDClick;
    if (t == wxEVT_MOTION) return MouseEventKind::Motion;
    return MouseEventKind::Other;
}

MouseState stateOf(const MyCanvas* c) {
    MouseState s;
    s.style = c->GMode;
    s.toolMode = c->toolMode;
    s.showRunning = c->slideShowRunning;
    s.waitingForClick = c->waitingForClick;
    s.textArmed = c->textPlacementArmed;
    s.imageArmed = c->imagePlacementArmed;
    s.panelAdditive = c->panel.additive;
    s.panelCreate = c->panel.create;
    s.panelMove = c->panel.move;
    s.pending = c->panel.AnyPending();
    s.clientHeight = c->clientH;
    return s;
}

void run(MyCanvas* c, const MousePlan& plan, wxPoint& pt) {
    for (int i = 0; i < plan.count; i++) kHandlers[static_cast<int>(plan.steps[i])](c, pt);
}

// Counts the button handlers running: a modal run inside one must not end
// its press under it.
struct HandlerRunning {
    explicit HandlerRunning(int& n) : n_(n) { n_++; }
    ~HandlerRunning() { n_--; }
    int& n_;
};

void button(MyCanvas* c, MouseButtonEvent ev, wxPoint& pt) {
    HandlerRunning running(c->buttonHandlersRunning);
    run(c, PlanButton(ev, stateOf(c), pt.x, pt.y), pt);
}

}  // namespace

void MyCanvas::OnMouseEvent(wxMouseEvent& event) {
    if (BusyWorkRunning()) return;
    additiveSelection = event.ShiftDown();
    mouseX = event.GetX();
    mouseY = event.GetY();
    wxPoint pt(mouseX, mouseY);
    const MouseEventKind kind = kindOf(event);
    // A motion, an entry or the like tells which buttons are down.
    if (kind == MouseEventKind::Motion || kind == MouseEventKind::Other)
        EndReleasedPresses(pt, event.LeftIsDown(), event.RightIsDown());
    switch (ButtonEventOf(kind, event.ButtonIsDown(wxMOUSE_BTN_ANY), leftHeld, rightHeld)) {
        case MouseButtonEvent::LeftDown: LButtonDown(pt); break;
        case MouseButtonEvent::LeftDrag: LButtonDrag(pt); break;
        case MouseButtonEvent::LeftUp:
            if (leftHeld) LButtonUp(pt);
            break;
        case MouseButtonEvent::RightDown: RButtonDown(pt); break;
        case MouseButtonEvent::RightDrag: RButtonDrag(pt); break;
        case MouseButtonEvent::RightUp:
            if (rightHeld) RButtonUp(pt);
            break;
        case MouseButtonEvent::DoubleClick:
            // The second press of a double click holds its button as any press.
            if (kind == MouseEventKind::LeftDClick) leftHeld = true;
            if (kind == MouseEventKind::RightDClick) rightHeld = true;
            // During the slide show the second press of a quick left double
            // click is a click of its own, or the child's second click is lost.
            if (slideShowRunning) {
                if (kind == MouseEventKind::LeftDClick && !lastWasPress) LButtonDown(pt);
                break;
            }
            // A double click starts nothing. Right after a press it is the
            // toolkit's surplus press of the same click: what that press
            // started is taken back, so the double click makes one object.
            if (lastWasPress) CancelCreation();
            break;
        default: break;
    }
    lastWasPress = kind == MouseEventKind::LeftDown || kind == MouseEventKind::RightDown;
    if ((grab.point || grab.text || grab.label) && moved) Refresh(false);
    if (toolMode == CMD_COMPASS) {
        compass.mouseX = mouseX;
        compass.mouseY = mouseY;
    }
}

void MyCanvas::LeaveWindow(wxMouseEvent&) {
    wxPoint pt(mouseX, mouseY);
    if (leftHeld) LButtonUp(pt);
    if (rightHeld) RButtonUp(pt);
}

void MyCanvas::OnIdle(wxIdleEvent& event) {
    event.Skip();
    // The pointer may rest after a box took the release: no event of the
    // canvas would tell, so the display is asked while a button is held.
    if ((!leftHeld && !rightHeld) || buttonHandlersRunning > 0) return;
    const wxMouseState state = wxGetMouseState();
    EndReleasedPresses(ScreenToClient(state.GetPosition()), state.LeftIsDown(), state.RightIsDown());
}

void MyCanvas::EndReleasedPresses(wxPoint pt, bool leftDown, bool rightDown) {
    if (buttonHandlersRunning > 0) return;
    if (leftHeld && !leftDown) LButtonUp(pt);
    if (rightHeld && !rightDown) RButtonUp(pt);
}

void MyCanvas::EndPress() {
    if (!leftHeld && !rightHeld) return;
    leftHeld = rightHeld = false;
    CancelCreation();
    EndGrab();
    curText = nullptr;
    Refresh(false);
}

void MyCanvas::BeforePrompt() { EndPress(); }

void MyCanvas::LButtonDown(wxPoint& pt) {
    leftHeld = true;
    button(this, MouseButtonEvent::LeftDown, pt);
}

void MyCanvas::LButtonDrag(wxPoint& pt) { button(this, MouseButtonEvent::LeftDrag, pt); }

void MyCanvas::LButtonUp(wxPoint& pt) {
    leftHeld = false;
    button(this, MouseButtonEvent::LeftUp, pt);
}

void MyCanvas::RButtonDown(wxPoint& pt) {
    rightHeld = true;
    button(this, MouseButtonEvent::RightDown, pt);
}

void MyCanvas::RButtonDrag(wxPoint& pt) { button(this, MouseButtonEvent::RightDrag, pt); }

void MyCanvas::RButtonUp(wxPoint& pt) {
    rightHeld = false;
    button(this, MouseButtonEvent::RightUp, pt);
}
