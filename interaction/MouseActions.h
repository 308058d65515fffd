#pragma once

// Every action a mouse plan may hold, listed once. TOOL rows are the
// canvas's tool handlers, each called by its member function's name; STEP
// rows are the dispatcher's own steps, each run by the function of its name
// in interaction/MouseDispatch.cpp. The enum MouseAction, the actions' names
// and the dispatcher's handlers are all read from this list, so no two of
// them can fall out of step.
#define PLUMTREE_MOUSE_ACTIONS(TOOL, STEP)                                               \
    TOOL(LDown_Move)                                                                     \
    TOOL(LDrag_Move)                                                                     \
    TOOL(LUp_Move)                                                                       \
    TOOL(LDown_SPoint)                                                                   \
    TOOL(LDrag_Point)                                                                    \
    TOOL(LUp_SPoint)                                                                     \
    TOOL(LDown_MLine)                                                                    \
    TOOL(LUp_MLine)                                                                      \
    TOOL(LDown_Para)                                                                     \
    TOOL(LUp_Para)                                                                       \
    TOOL(LDown_Perp)                                                                     \
    TOOL(LUp_Perp)                                                                       \
    TOOL(LDown_Mid)                                                                      \
    TOOL(LUp_Mid)                                                                        \
    TOOL(LDown_MCircle)                                                                  \
    TOOL(LUp_MCircle)                                                                    \
    TOOL(LDown_LineWithAngle)                                                            \
    TOOL(LUp_LineWithAngle)                                                              \
    TOOL(LDown_Bracket)                                                                  \
    TOOL(LUp_Bracket)                                                                    \
    TOOL(LDown_Bisector)                                                                 \
    TOOL(LUp_Bisector)                                                                   \
    TOOL(LUp_Select)                                                                     \
    TOOL(LUp_Tangent)                                                                    \
    TOOL(LUp_Compass)                                                                    \
    TOOL(LUp_Orbit)                                                                      \
    TOOL(LUp_CircleBy3)                                                                  \
    TOOL(LUp_Angle)                                                                      \
    TOOL(LUp_Text)                                                                       \
    TOOL(LUp_Image)                                                                      \
    STEP(ClickAdvance)   /* the slide show's click */                                    \
    STEP(PointTool)      /* tool mode := CMD_POINT (Tarn style's right button) */             \
    STEP(ToggleAdditive) /* the panel buttons */                                         \
    STEP(ToggleCreate)                                                                   \
    STEP(ToggleMove)                                                                     \
    STEP(ClearPending)      /* let go of the panel's pending grab and its afterimages */ \
    STEP(TakePending)       /* grabbed flags := the pending grabs */                     \
    STEP(AdditiveFromPanel) /* additive selection := the panel's additive toggle */      \
    STEP(Toolbar)           /* bring the toolbar up to date */                           \
    STEP(Repaint)
