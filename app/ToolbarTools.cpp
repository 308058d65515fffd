// The toolbar's contents per interaction style and its enable rules. In Lumen
// style the construction tools choose the tool mode; in Tarn and Panel style
// they build from the selection at once, so they are usable only while the
// selection fits them.

#include "app/ToolbarTools.h"

#include <algorithm>

#include "app/CommandIds.h"
#include "model/Messages.h"
#include "model/MyCanvas.h"

namespace {

// Marks a tool whose tooltip is its own label.
const char* const kLabelHelp = "\x01";

// Its command number 0 is one that ToolRows refuses to look up, so no state can be set on a
// separator.
const ToolSpec kSeparator = {0, nullptr, 0, TOOL_SEPARATOR, nullptr};

// These open the toolbar in every style, ahead of the style's own tools. The file tools have no
// tooltip, only their labels.
std::vector<ToolSpec> commonTools() {
    return {
        {CMD_NEW, ToolText_FileNew, PIC_FILE_NEW, TOOL_NORMAL, nullptr},
        {CMD_OPEN, ToolText_FileOpen, PIC_FILE_OPEN, TOOL_NORMAL, nullptr},
        {CMD_SAVE, ToolText_FileSave, PIC_FILE_SAVE, TOOL_NORMAL, nullptr},
        {CMD_PRINT, ToolText_FilePrint, PIC_FILE_PRINT, TOOL_NORMAL, nullptr},
        {CMD_UNDO, ToolText_ModeUndo, PIC_UNDO, TOOL_NORMAL, "Undo"},
        {CMD_REDO, ToolText_ModeRedo, PIC_REDO, TOOL_NORMAL, "Redo"},
        {CMD_AXIS, ToolText_ModeAxis, PIC_AXIS, TOOL_CHECK, "Add axes"},
        {CMD_ERASER, ToolText_ModeEraser, PIC_ERASER, TOOL_NORMAL, "Erase"},
        {CMD_ZOOM_IN, ToolText_ZoomIn, PIC_ZOOM_IN, TOOL_NORMAL, "ZoomIn"},
        {CMD_ZOOM_OUT, ToolText_ZoomOut, PIC_ZOOM_OUT, TOOL_NORMAL, "ZoomOut"},
        {CMD_PROPERTY, ToolText_Property, PIC_PROPERTY, TOOL_NORMAL, "Property"},
    };
}

// Most tools here are radio tools, because a click picks the mode that stays in force until
// another is picked. ToolRows treats them as one group, so the separator and the plain Invisible
// tool among them do not split it. Clipping is a check tool: a click flips it and leaves the
// pressed mode alone.
std::vector<ToolSpec> lumenTools() {
    return {
        {CMD_SELECT, ToolText_ModeSelect, PIC_SELECT, TOOL_RADIO, "Select"},
        {CMD_INVISIBLE, ToolText_ModeInvisible, PIC_INVISIBLE, TOOL_NORMAL, "Invisible"},
        kSeparator,
        {CMD_MOVE, ToolText_ModeMove, PIC_MOVE, TOOL_RADIO, "Move mode"},
        {CMD_POINT, ToolText_ModeSPoint, PIC_POINT, TOOL_RADIO, "Add a point"},
        {CMD_LINE, ToolText_ModeMLine, PIC_LINE, TOOL_RADIO, "Add a line"},
        {CMD_PARALLEL, ToolText_ModePara, PIC_PARALLEL, TOOL_RADIO, "Add a parallel"},
        {CMD_PERPENDICULAR, ToolText_ModePerp, PIC_PERPENDICULAR, TOOL_RADIO, "Add a perpendicular"},
        {CMD_MIDPOINT, ToolText_ModeMid, PIC_MIDPOINT, TOOL_RADIO, "Add a midpoint"},
        {CMD_CIRCLE, ToolText_ModeMCircle, PIC_CIRCLE, TOOL_RADIO, "Add a circle"},
        {CMD_ANGLE, ToolText_ModeAngle, PIC_ANGLE, TOOL_RADIO, kLabelHelp},
        {CMD_BRACKET, ToolText_ModeBracket, PIC_BRACKET, TOOL_RADIO, kLabelHelp},
        {CMD_LINE_WITH_ANGLE, ToolText_ModeLineWithAngle, PIC_LINE_WITH_ANGLE, TOOL_RADIO, kLabelHelp},
        {CMD_BISECTOR, ToolText_ModeBisector, PIC_BISECTOR, TOOL_RADIO, "Add a bisector"},
        {CMD_COMPASS, ToolText_ModeCompass, PIC_COMPASS, TOOL_RADIO, "Compass"},
        {CMD_LOCUS, ToolText_ModeOrbit, PIC_LOCUS, TOOL_RADIO, "Orbit"},
        {CMD_TEXT, ToolText_ModeText, PIC_TEXT, TOOL_RADIO, "Text"},
        {CMD_IMAGE, ToolText_ModeImage, PIC_IMAGE, TOOL_RADIO, "Image"},
        {CMD_TANGENT, ToolText_ModeTangent, PIC_TANGENT, TOOL_RADIO, kLabelHelp},
        {CMD_CIRCLE_BY3, ToolText_ModeCircleBy, PIC_CIRCLE_BY3, TOOL_RADIO, kLabelHelp},
        {CMD_CLIPPING, ToolText_ModeClipping, PIC_CLIPPING, TOOL_CHECK, "Clip a line"},
        {CMD_GRAPH, ToolText_ModeGraph, PIC_GRAPH, TOOL_NORMAL, "Graph"},
    };
}

// Serves both Tarn and Panel style. The construction tools are plain, since they act on the
// selection and have no mode to show as pressed; Text and Image are check tools and do keep a
// pressed state. Meet is offered here and not in Lumen style, while Select, Move, Point and
// Compass are Lumen's alone.
std::vector<ToolSpec> selectFirstTools() {
    return {
        {CMD_INVISIBLE, ToolText_ModeInvisible, PIC_INVISIBLE, TOOL_NORMAL, "Invisible"},
        kSeparator,
        {CMD_LINE, ToolText_ModeMLine, PIC_LINE, TOOL_NORMAL, "Add a line"},
        {CMD_CLIPPING, ToolText_ModeClipping, PIC_CLIPPING, TOOL_NORMAL, "Add a line"},
        {CMD_MEET, ToolText_ModeMeet, PIC_MEET, TOOL_NORMAL, "Add the intersection"},
        {CMD_PARALLEL, ToolText_ModePara, PIC_PARALLEL, TOOL_NORMAL, "Add a parallel"},
        {CMD_PERPENDICULAR, ToolText_ModePerp, PIC_PERPENDICULAR, TOOL_NORMAL, "Add a perpendicular"},
        {CMD_MIDPOINT, ToolText_ModeMid, PIC_MIDPOINT, TOOL_NORMAL, "Add a midpoint"},
        {CMD_CIRCLE, ToolText_ModeMCircle, PIC_CIRCLE, TOOL_NORMAL, "Add a circle"},
        {CMD_ANGLE, ToolText_ModeAngle, PIC_ANGLE, TOOL_NORMAL, kLabelHelp},
        {CMD_BRACKET, ToolText_ModeBracket, PIC_BRACKET, TOOL_NORMAL, kLabelHelp},
        {CMD_LINE_WITH_ANGLE, ToolText_ModeLineWithAngle, PIC_LINE_WITH_ANGLE, TOOL_NORMAL, kLabelHelp},
        {CMD_BISECTOR, ToolText_ModeBisector, PIC_BISECTOR, TOOL_NORMAL, "Add a bisector"},
        {CMD_TANGENT, ToolText_ModeTangent, PIC_TANGENT, TOOL_NORMAL, "Tangent"},
        {CMD_CIRCLE_BY3, ToolText_ModeCircleBy, PIC_CIRCLE_BY3, TOOL_NORMAL, kLabelHelp},
        {CMD_LOCUS, ToolText_ModeOrbit, PIC_LOCUS, TOOL_NORMAL, "Orbit"},
        {CMD_GRAPH, ToolText_ModeGraph, PIC_GRAPH, TOOL_NORMAL, "Graph"},
        {CMD_TEXT, ToolText_ModeText, PIC_TEXT, TOOL_CHECK, "Text"},
        {CMD_IMAGE, ToolText_ModeImage, PIC_IMAGE, TOOL_CHECK, "Image"},
    };
}

// The tool modes of Lumen style, shown released before a tool-mode command
// presses its own (Angle and Line at an angle keep their state).
const int kLumenReleased[] = {CMD_MOVE,     CMD_POINT,   CMD_LINE,     CMD_CLIPPING,  CMD_MEET,
                              CMD_PARALLEL, CMD_PERPENDICULAR, CMD_MIDPOINT, CMD_CIRCLE, CMD_BISECTOR,
                              CMD_TANGENT,  CMD_CIRCLE_BY3, CMD_LOCUS,  CMD_TEXT,      CMD_IMAGE,
                              CMD_SELECT,   CMD_COMPASS, CMD_BRACKET};

// The construction tools of Tarn and Panel style, usable only by the rules.
const int kRuledTools[] = {CMD_LINE,   CMD_CLIPPING, CMD_MEET,     CMD_PARALLEL,   CMD_PERPENDICULAR,
                           CMD_MIDPOINT, CMD_CIRCLE, CMD_BISECTOR, CMD_TANGENT,    CMD_CIRCLE_BY3,
                           CMD_LOCUS,  CMD_ANGLE,    CMD_BRACKET,  CMD_LINE_WITH_ANGLE};

// holds is a plain function pointer, so a rule's lambda can capture nothing and must judge by the
// counts alone. enables lists what the rule permits; a rule cannot forbid a tool.
struct Rule {
    bool (*holds)(const SelectionCounts&);
    std::vector<int> enables;
};

// Rules add up: a tool is usable when at least one rule that lists it holds. Counts a rule does
// not test are ignored, so two points and a circle still satisfy a. Exact tests fail on a larger
// selection: four points satisfy neither a nor c. A tool listed here must also stand in
// kRuledTools, or ToolbarStates will not report it.
const Rule kRules[] = {
    // a
    {[](const SelectionCounts& s) { return s.points == 2; },
     {CMD_LINE, CMD_CLIPPING, CMD_MIDPOINT, CMD_CIRCLE, CMD_LOCUS, CMD_BRACKET}},
    // b
    {[](const SelectionCounts& s) { return s.points > 0 && s.lines == 1; },
     {CMD_PARALLEL, CMD_PERPENDICULAR, CMD_CIRCLE, CMD_LINE_WITH_ANGLE}},
    // c
    {[](const SelectionCounts& s) { return s.points == 3; }, {CMD_BISECTOR, CMD_CIRCLE, CMD_CIRCLE_BY3, CMD_ANGLE}},
    // d
    {[](const SelectionCounts& s) { return s.lines > 1; }, {CMD_MEET}},
    // e
    {[](const SelectionCounts& s) { return s.points == 1 && s.circles == 1; }, {CMD_TANGENT}},
    // f
    {[](const SelectionCounts& s) { return s.lines == 1 && s.circles == 1; }, {CMD_MEET}},
    // g
    {[](const SelectionCounts& s) { return s.circles == 2; }, {CMD_MEET}},
    // h
    {[](const SelectionCounts& s) { return s.lines > 0; }, {CMD_CLIPPING}},
    // i
    {[](const SelectionCounts& s) { return s.points == 1 && s.curves == 1; }, {CMD_TANGENT}},
};

}  // namespace

std::vector<ToolSpec> ToolbarTools(int gmode) {
    std::vector<ToolSpec> tools = commonTools();
    std::vector<ToolSpec> own;
    if (gmode == GMODE_LUMEN) own = lumenTools();
    else if (gmode == GMODE_TARN || gmode == GMODE_PANEL) own = selectFirstTools();
    tools.insert(tools.end(), own.begin(), own.end());
    // The marker is compared by address, not by text, so a table must use kLabelHelp itself. It is
    // replaced here so that no caller shows the control character as a tooltip.
    for (ToolSpec& t : tools)
        if (t.shortHelp == kLabelHelp) t.shortHelp = t.label;
    return tools;
}

// Reports states and applies none. Every style gets the two zoom entries, and an unknown style
// nothing more. Lumen adds the tools to release; Tarn and Panel add an enable entry for each ruled
// tool and release nothing.
ToolStates ToolbarStates(int gmode, double scale, const SelectionCounts& counts) {
    ToolStates out;
    // The zoom commands' own bounds: a tool is off when one more step would not zoom.
    out.enable.push_back({CMD_ZOOM_IN, scale > 0.001});
    // A larger scale is further out: at 0.05 both zoom tools are on, at 0.1 zooming out is off,
    // and at 0.001 zooming in is off.
    out.enable.push_back({CMD_ZOOM_OUT, scale < 0.1});
    if (gmode == GMODE_LUMEN) {
        // Meet is in this list though Lumen's toolbar lacks it; ToolRows::ToggleTool ignores such
        // a number.
        out.release.assign(std::begin(kLumenReleased), std::end(kLumenReleased));
    } else if (gmode == GMODE_TARN || gmode == GMODE_PANEL) {
        // Tools that no rule allows are reported too, as off, so that one enabled by an earlier
        // selection can be switched off again. With two points and one line, rules a, b and h
        // hold: Meet, Bisector, Tangent, Circle by 3 and Angle are off, and the other nine are on.
        for (int id : kRuledTools) {
            bool on = false;
            for (const Rule& r : kRules)
                if (r.holds(counts) && std::find(r.enables.begin(), r.enables.end(), id) != r.enables.end()) on = true;
            out.enable.push_back({id, on});
        }
    }
    return out;
}
