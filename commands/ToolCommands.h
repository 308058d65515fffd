#pragma once

// What each tool command of the toolbar does in Lumen style and in Tarn and
// Panel style, as one table that the main window's handlers read. In Lumen
// style most tools only choose the tool mode the mouse then works with; in
// Tarn and Panel style the same commands build at once from the selection.
// They reach the toolbar through the canvas's window (base/FrameHost.h).
// Commands that act the same in every style and have a file of their own
// (axes, graph, hiding, eraser, zoom, undo, line at an angle) are not here.

#include <vector>

class MyCanvas;

using ToolAction = void (*)(MyCanvas& canvas, int command);

struct ToolCommandRow {
    int command;
    ToolAction lumen;        // Lumen style
    ToolAction selectFirst;  // Tarn and Panel style
};

const std::vector<ToolCommandRow>& ToolCommandTable();

// Runs the row of command for the canvas's interaction style; a command
// without a row does nothing.
void RunToolCommand(MyCanvas& canvas, int command);

// The Mode menu's commands (GMODE_*): the clipping default off, the new
// style, its placements and panel toggles cleared, the toolbar rebuilt. The
// tool mode and the selection stay.
void SwitchInteractionStyle(MyCanvas& canvas, int gmode);
