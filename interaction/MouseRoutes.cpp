/*
 * Turns a mouse event into a list of actions without touching the canvas. The dispatcher first has
 * ButtonEventOf reduce the event to a button event, then passes that with a snapshot of the canvas
 * state to PlanButton, and runs the returned steps in order. The snapshot is taken before the
 * first step, so a step that changes the tool mode or a panel switch does not alter the rest of
 * its own plan.
 */
#include "interaction/MouseRoutes.h"

#include "model/PressDragTools.h"

// Lumen style routes by tool mode (one row per tool that has a handler);
// Tarn style moves and selects with the left button and makes points with
// the right; Panel style acts on the left release only, as a tap. While a
// slide show runs, a left press only gives the show its click.

namespace {

using A = MouseAction;
// One past the last real action, so the dispatcher's handler table has no entry for it; it must
// never get into a plan.
constexpr A kNone = A::kCount;  // no handler for this event

// A tool's press and release handlers; its drag is dragOf's.
struct LumenTool {
    int mode;
    A down, up;
};

// A mode without a row gets no left-button action in Lumen style except the repaint at the
// release.
const LumenTool kLumenTools[] = {
    {CMD_MOVE, A::LDown_Move, A::LUp_Move},
    {CMD_POINT, A::LDown_SPoint, A::LUp_SPoint},
    {CMD_LINE, A::LDown_MLine, A::LUp_MLine},
    {CMD_PARALLEL, A::LDown_Para, A::LUp_Para},
    {CMD_PERPENDICULAR, A::LDown_Perp, A::LUp_Perp},
    {CMD_MIDPOINT, A::LDown_Mid, A::LUp_Mid},
    {CMD_CIRCLE, A::LDown_MCircle, A::LUp_MCircle},
    {CMD_BISECTOR, A::LDown_Bisector, A::LUp_Bisector},
    {CMD_TANGENT, kNone, A::LUp_Tangent},
    {CMD_TEXT, kNone, A::LUp_Text},
    {CMD_COMPASS, kNone, A::LUp_Compass},
    {CMD_LOCUS, kNone, A::LUp_Orbit},
    {CMD_CIRCLE_BY3, kNone, A::LUp_CircleBy3},
    {CMD_ANGLE, kNone, A::LUp_Angle},
    {CMD_LINE_WITH_ANGLE, A::LDown_LineWithAngle, A::LUp_LineWithAngle},
    {CMD_IMAGE, kNone, A::LUp_Image},
    {CMD_BRACKET, A::LDown_Bracket, A::LUp_Bracket},
    {CMD_SELECT, kNone, A::LUp_Select},
};

// The Move tool's drag moves what it grabbed; a press-drag tool's moves its
// point; the others have none.
A dragOf(int mode) {
    if (mode == CMD_MOVE) return A::LDrag_Move;
    return PressDragToolOf(mode) ? A::LDrag_Point : kNone;
}

const LumenTool* lumenTool(int mode) {
    for (const LumenTool& t : kLumenTools)
        if (t.mode == mode) return &t;
    return nullptr;
}

// Keeps kNone out of the plan, where it would index past the handler table.
void addHandler(MousePlan& p, A a) {
    if (a != kNone) p.Add(a);
}

// While a text or picture waits to be placed, Tarn's right press and drag make no point, and the
// release places it instead.
bool armed(const MouseState& s) { return s.textArmed || s.imageArmed; }

// The panel's buttons are tested first, so a tap on one does not reach the figure beneath. The
// longest plan here has five steps; with the caller's Repaint that is six of the eight MousePlan
// holds, and Add silently drops any beyond.
MousePlan panelTap(const MouseState& s, int px, int py) {
    MousePlan p;
    switch (PanelButtonAt(px, py, s.clientHeight)) {
        case 1: p.Add(A::ToggleAdditive); return p;
        case 2: p.Add(A::ToggleCreate); return p;
        case 3:
            p.Add(A::ToggleMove);
            p.Add(A::ClearPending);
            return p;
        default: break;
    }
    if (s.panelMove && s.pending) {
        // The second tap of a move: the grab of the first is dragged here and let go.
        p.Add(A::TakePending);
        // The dispatcher has just set additiveSelection from Shift, so the panel's switch must
        // overwrite it before a tool handler reads it.
        p.Add(A::AdditiveFromPanel);
        p.Add(A::LDrag_Move);
        p.Add(A::LUp_Move);
        p.Add(A::ClearPending);
    } else if (s.panelMove) {
        p.Add(A::AdditiveFromPanel);
        // The first tap only grabs: the pending flags LDown_Move sets send the next tap into the
        // branch above.
        p.Add(A::LDown_Move);
    } else if (s.panelCreate && s.textArmed) {
        p.Add(A::LUp_Text);
    } else if (s.panelCreate && s.imageArmed) {
        p.Add(A::LUp_Image);
    } else if (s.panelCreate) {
        p.Add(A::AdditiveFromPanel);
        p.Add(A::LDown_SPoint);
        // The drag cannot be left out, though the pointer has not moved: it sets the near flags
        // that LDown_SPoint cleared and by which the release chooses between a free point, a point
        // on a curve and an intersection.
        p.Add(A::LDrag_Point);
        p.Add(A::LUp_SPoint);
        p.Add(A::Toolbar);
    } else {
        p.Add(A::AdditiveFromPanel);
        p.Add(A::LUp_Select);
        p.Add(A::Toolbar);
    }
    return p;
}

}  // namespace

MouseButtonEvent ButtonEventOf(MouseEventKind kind, bool anyButtonDown, bool leftHeld, bool rightHeld) {
    switch (kind) {
        case MouseEventKind::LeftDown: return MouseButtonEvent::LeftDown;
        case MouseEventKind::Motion:
            if (!anyButtonDown) return MouseButtonEvent::None;
            // With both buttons held the left one wins. With neither flag set, the button down
            // belongs to no press the canvas holds, and nothing is dragged.
            if (leftHeld) return MouseButtonEvent::LeftDrag;
            if (rightHeld) return MouseButtonEvent::RightDrag;
            return MouseButtonEvent::None;
        case MouseEventKind::LeftUp: return MouseButtonEvent::LeftUp;
        case MouseEventKind::RightDown: return MouseButtonEvent::RightDown;
        case MouseEventKind::RightUp: return MouseButtonEvent::RightUp;
        case MouseEventKind::LeftDClick:
        case MouseEventKind::RightDClick: return MouseButtonEvent::DoubleClick;
        default: return MouseButtonEvent::None;
    }
}

// With h = 600 the row covers y 568 to 599. There x = 63 gives 1, x = 64 gives 2, and x = 192 is
// past the last box and gives 0.
int PanelButtonAt(int px, int py, int h) {
    if (py < h - 32 || py >= h) return 0;
    for (int i = 0; i < 3; i++)
        if (i * 64 <= px && px < (i + 1) * 64) return i + 1;
    return 0;
}

MousePlan PlanButton(MouseButtonEvent ev, const MouseState& s, int px, int py) {
    MousePlan p;
    const bool lumen = s.style == GMODE_LUMEN, tarn = s.style == GMODE_TARN, panel = s.style == GMODE_PANEL;
    // Null outside Lumen style too, so a test of tool below also tests the style.
    const LumenTool* tool = lumen ? lumenTool(s.toolMode) : nullptr;
    switch (ev) {
        case MouseButtonEvent::LeftDown:
            if (s.showRunning) {
                // A press while the show is not waiting is swallowed, so it cannot reach a tool.
                if (s.waitingForClick) p.Add(A::ClickAdvance);
            } else if (tool) {
                addHandler(p, tool->down);
            } else if (tarn) {
                p.Add(A::LDown_Move);
            }
            break;
        case MouseButtonEvent::LeftDrag:
            if (s.showRunning) break;
            if (tool) addHandler(p, dragOf(tool->mode));
            else if (tarn) p.Add(A::LDrag_Move);
            break;
        case MouseButtonEvent::LeftUp:
            // A press during the show only gave its click; its release does nothing.
            if (s.showRunning) break;
            if (tool) {
                addHandler(p, tool->up);
            } else if (tarn) {
                p.Add(A::LUp_Move);
                p.Add(A::LUp_Select);
                p.Add(A::Toolbar);
            } else if (panel) {
                p = panelTap(s, px, py);
            }
            p.Add(A::Repaint);
            break;
        case MouseButtonEvent::RightDown:
            if (tarn && !s.showRunning && !armed(s)) {
                p.Add(A::PointTool);
                p.Add(A::LDown_SPoint);
            }
            break;
        case MouseButtonEvent::RightDrag:
            if (tarn && !s.showRunning && !armed(s)) p.Add(A::LDrag_Point);
            break;
        case MouseButtonEvent::RightUp:
            if (s.showRunning) break;
            if (lumen) {
                p.Add(A::LUp_Select);
            } else if (tarn && s.textArmed) {
                p.Add(A::LUp_Text);
            } else if (tarn && s.imageArmed) {
                p.Add(A::LUp_Image);
            } else if (tarn) {
                p.Add(A::LUp_SPoint);
                p.Add(A::Toolbar);
            }
            p.Add(A::Repaint);
            break;
        default: break;
    }
    return p;
}

// Takes real actions only: kCount would read past the end of the names.
const char* MouseActionName(MouseAction a) {
    static const char* const kNames[] = {
#define PLUMTREE_MOUSE_ACTION(name) #name,
        PLUMTREE_MOUSE_ACTIONS(PLUMTREE_MOUSE_ACTION, PLUMTREE_MOUSE_ACTION)
#undef PLUMTREE_MOUSE_ACTION
    };
    return kNames[static_cast<int>(a)];
}
