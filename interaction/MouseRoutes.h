#pragma once

// Who a mouse event reaches, as plain data: the dispatcher asks these
// functions for a plan, a short list of actions, and runs it. The plans
// depend only on the state given, so one table of cases (style, tool mode,
// event) can check the routing without a window.

#include <cstdint>

#include "base/Commands.h"
#include "interaction/MouseActions.h"

// What the canvas's button handlers are told, after the button-held flags.
enum class MouseButtonEvent { None, LeftDown, LeftDrag, LeftUp, RightDown, RightDrag, RightUp, DoubleClick };

// The kinds of mouse event the dispatcher tells apart.
enum class MouseEventKind { LeftDown, LeftUp, LeftDClick, RightDown, RightUp, RightDClick, MiddleDown, MiddleUp,
                            Motion, Other };

// Which button handler an event reaches: motions while a button is down drag
// the left button's tool if it is held, else the right's; middle-button and
// plain motions, entering and the wheel reach none.
MouseButtonEvent ButtonEventOf(MouseEventKind kind, bool anyButtonDown, bool leftHeld, bool rightHeld);

// What a plan holds: the rows of interaction/MouseActions.h, in its order.
enum class MouseAction : uint8_t {
#define PLUMTREE_MOUSE_ACTION(name) name,
    PLUMTREE_MOUSE_ACTIONS(PLUMTREE_MOUSE_ACTION, PLUMTREE_MOUSE_ACTION)
#undef PLUMTREE_MOUSE_ACTION
    kCount
};

const char* MouseActionName(MouseAction a);

struct MousePlan {
    MouseAction steps[8];
    int count = 0;
    void Add(MouseAction a) {
        if (count < 8) steps[count++] = a;
    }
};

// What the plans look at.
struct MouseState {
    int style = GMODE_LUMEN;  // GMode
    int toolMode = CMD_MOVE;
    bool showRunning = false, waitingForClick = false;
    bool textArmed = false, imageArmed = false;
    bool panelAdditive = false, panelCreate = false, panelMove = false;
    bool pending = false;  // some panel grab is pending
    int clientHeight = 600;
};

// The plan of one button event at pixel (px, py).
MousePlan PlanButton(MouseButtonEvent ev, const MouseState& s, int px, int py);

// The panel button (1 to 3) under (px, py), 0 for none: 64 x 32 boxes along
// the bottom-left edge of a canvas h pixels high.
int PanelButtonAt(int px, int py, int h);
