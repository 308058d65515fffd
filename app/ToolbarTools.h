#pragma once

// What the toolbar holds in each interaction style and which of its tools are
// usable, as plain data and plain functions: the frame builds the toolbar
// from these tables and applies these states, and tests read them directly.

#include <utility>
#include <vector>

enum ToolKind { TOOL_NORMAL, TOOL_CHECK, TOOL_RADIO, TOOL_SEPARATOR };

// Indexes of the toolbar pictures.
enum {
    PIC_FILE_NEW, PIC_FILE_OPEN, PIC_FILE_SAVE, PIC_FILE_PRINT, PIC_MOVE, PIC_POINT, PIC_LINE, PIC_PARALLEL,
    PIC_PERPENDICULAR, PIC_MIDPOINT, PIC_CIRCLE, PIC_BISECTOR, PIC_SELECT, PIC_MEET, PIC_GRAPH, PIC_CLIPPING,
    PIC_INVISIBLE, PIC_AXIS, PIC_TANGENT, PIC_TEXT, PIC_COMPASS, PIC_UNDO, PIC_REDO, PIC_LOCUS, PIC_CIRCLE_BY3,
    PIC_ANGLE, PIC_LINE_WITH_ANGLE, PIC_ERASER, PIC_IMAGE, PIC_BRACKET, PIC_ZOOM_IN, PIC_ZOOM_OUT, PIC_PROPERTY,
    TOOL_PICTURE_COUNT
};

struct ToolSpec {
    int id;                 // command number; 0 for a separator
    const char* label;      // code page 932; null for a separator
    int picture;            // index into the toolbar pictures
    ToolKind kind;
    const char* shortHelp;  // tooltip (code page 932), null for none
};

// The tools of a style (GMODE_LUMEN, GMODE_TARN, GMODE_PANEL) in toolbar order, separators
// included; an unknown style gets the common tools only.
std::vector<ToolSpec> ToolbarTools(int gmode);

// The selection counts the enable rules read.
struct SelectionCounts {
    int points = 0, lines = 0, circles = 0, curves = 0;
};

struct ToolStates {
    std::vector<std::pair<int, bool>> enable;  // (tool, enabled), each tool once
    std::vector<int> release;                  // tools to show released
};

// The enabled and released tools for a style, a view scale and a selection.
ToolStates ToolbarStates(int gmode, double scale, const SelectionCounts& counts);
