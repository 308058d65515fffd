// The interaction-style commands and the toolbar's tool commands. Each
// command number has a row; the table says what it does in each style.

#include "base/Commands.h"
#include "base/FrameHost.h"
#include "commands/ToolCommands.h"
#include "model/MyCanvas.h"

namespace {

void nothing(MyCanvas&, int) {}

void pressTool(MyCanvas& c, int command, bool pressed) {
    if (c.frame) c.frame->ToggleTool(command, pressed);
}

void repaintWindow(MyCanvas& c) {
    if (c.frame) c.frame->RefreshWindow();
}

// The tool mode the mouse works with in Lumen style. The toolbar update
// comes first, so it cannot release the tool just chosen.
void selectTool(MyCanvas& c, int command) {
    c.toolMode = command;
    c.UpdateToolbar();
    pressTool(c, command, true);
}

void forgetSelectedPoints(MyCanvas* c) {
    if (c->ptHead) c->ptHead->ClearHilight();
    c->selPoints.count = 0;
}

// The bisector starts again from its first line.
void restartBisector(MyCanvas& c, int command) {
    c.bisector.Reset();
    c.ClearAllHilights();
    selectTool(c, command);
}

// Locus, angle mark and the circle through three points gather their points
// afresh: a point left selected, the one placed last, would take the first
// click's place.
void selectToolForgetPoints(MyCanvas& c, int command) {
    selectTool(c, command);
    forgetSelectedPoints(&c);
    repaintWindow(c);
}

void selectToolRepaint(MyCanvas& c, int command) {
    selectTool(c, command);
    repaintWindow(c);
}

// The compass gathers its points afresh, in every style; it builds only
// from clicks.
void forgetCompassPoints(MyCanvas& c, int) {
    forgetSelectedPoints(&c);
    c.compass.Reset();
}

void selectCompass(MyCanvas& c, int command) {
    selectTool(c, command);
    forgetCompassPoints(c, command);
}

// A tangent to a selected circle, else to a selected curve, at a selected
// point; each builder checks the selection it needs.
void tangents(MyCanvas& c, int) {
    c.ConstDefTangent();
    c.ConstDefCurveTangent();
}

// Lumen style: choosing the tangent tool also builds from a selection made before.
void selectTangent(MyCanvas& c, int command) {
    selectTool(c, command);
    tangents(c, command);
}

// The switch new lines of the Lumen tools start with, given at once to the
// selected lines and circles.
void toggleClippingDefault(MyCanvas& c, int) {
    c.defaultClipping = !c.defaultClipping;
    pressTool(c, CMD_CLIPPING, c.defaultClipping);
    for (GLine* l = c.lnHead; l; l = l->next)
        if (l->selected) l->segment = c.defaultClipping;
    for (GCircle* k = c.ccHead; k; k = k->next)
        if (k->selected) k->arc = c.defaultClipping;
    repaintWindow(c);
}

// Text and picture tools exclude each other.
int otherPlacement(int command) { return command == CMD_TEXT ? CMD_IMAGE : CMD_TEXT; }

void selectPlacementTool(MyCanvas& c, int command) {
    selectTool(c, command);
    pressTool(c, otherPlacement(command), false);
}

// Tarn and Panel style: the next right click or create tap places a text or
// a picture; arming one disarms the other, and the tool mode stays.
void armPlacement(MyCanvas& c, int command) {
    bool& armed = command == CMD_TEXT ? c.textPlacementArmed : c.imagePlacementArmed;
    bool& other = command == CMD_TEXT ? c.imagePlacementArmed : c.textPlacementArmed;
    armed = !armed;
    c.UpdateToolbar();
    // Both tools show their flags, however the command came.
    pressTool(c, command, armed);
    other = false;
    pressTool(c, otherPlacement(command), false);
}

// A builder of the selection; it updates the toolbar and repaints itself.
template <auto Builder>
void build(MyCanvas& c, int) {
    (c.*Builder)();
}

}  // namespace

const std::vector<ToolCommandRow>& ToolCommandTable() {
    static const std::vector<ToolCommandRow> table = {
        {CMD_MOVE, selectTool, selectTool},
        {CMD_POINT, selectTool, selectTool},
        {CMD_SELECT, selectTool, selectTool},
        {CMD_LINE, selectTool, build<&MyCanvas::ConstDefLine>},
        {CMD_PARALLEL, selectTool, build<&MyCanvas::ConstDefPara>},
        {CMD_PERPENDICULAR, selectTool, build<&MyCanvas::ConstDefPerp>},
        {CMD_MIDPOINT, selectTool, build<&MyCanvas::ConstDefMid>},
        {CMD_CIRCLE, selectTool, build<&MyCanvas::ConstDefCircle>},
        {CMD_BISECTOR, restartBisector, build<&MyCanvas::ConstDefBisector>},
        {CMD_MEET, nothing, build<&MyCanvas::ConstDefMeet>},
        // Two selected points give their segment, else selected lines become segments.
        {CMD_CLIPPING, toggleClippingDefault, build<&MyCanvas::ConstDefSegment>},
        {CMD_TANGENT, selectTangent, tangents},
        {CMD_TEXT, selectPlacementTool, armPlacement},
        {CMD_IMAGE, selectPlacementTool, armPlacement},
        {CMD_COMPASS, selectCompass, forgetCompassPoints},
        {CMD_LOCUS, selectToolForgetPoints, build<&MyCanvas::ConstDefOrbit>},
        {CMD_CIRCLE_BY3, selectToolForgetPoints, build<&MyCanvas::ConstDefCircleBy3>},
        {CMD_ANGLE, selectToolForgetPoints, build<&MyCanvas::ConstDefAngle>},
        {CMD_BRACKET, selectToolRepaint, build<&MyCanvas::ConstDefBracket>},
    };
    return table;
}

void RunToolCommand(MyCanvas& canvas, int command) {
    for (const ToolCommandRow& row : ToolCommandTable()) {
        if (row.command != command) continue;
        (canvas.GMode == GMODE_LUMEN ? row.lumen : row.selectFirst)(canvas, command);
        return;
    }
}

void SwitchInteractionStyle(MyCanvas& c, int gmode) {
    c.defaultClipping = false;
    c.GMode = gmode;
    if (gmode != GMODE_LUMEN) c.textPlacementArmed = c.imagePlacementArmed = false;
    // A grab of the old style, a pending Panel grab too, ends with its
    // afterimages: no tap of the new style finishes it.
    c.EndGrab();
    if (gmode == GMODE_PANEL) c.panel.Reset();
    if (c.frame) c.frame->RecreateToolbar();
}
