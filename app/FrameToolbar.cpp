// Building the toolbar for the interaction style and keeping its states. The
// pictures are made once for the whole run; a rebuild only lays tools out.

#include <wx/menu.h>

#include "app/CommandIds.h"
#include "app/MyFrame.h"
#include "app/Pictures.h"
#include "app/ToolRows.h"
#include "app/ToolbarTools.h"
#include "model/MyCanvas.h"

// The toolbar pictures and their greyed forms, kept to the end of the run.
wxBitmap* toolBarBitmap = nullptr;
wxBitmap* toolBarGreyed = nullptr;
bool m_InitToolbar = false;

namespace {

// Never freed: the pictures live as long as the program.
wxBitmap* panelStrip = nullptr;

// The canvas's six panel-button pictures (additive, create, move off; the
// same on) and the whole strip after them. Each canvas gets its own cut.
void cutPanelPictures(MyCanvas& canvas) {
    canvas.panelBitmaps[6] = *panelStrip;
    for (int i = 0; i < 6; i++) canvas.panelBitmaps[i] = panelStrip->GetSubBitmap(wxRect(i * 64, 0, 64, 32));
}

}  // namespace

bool MyFrame::InitToolbarBMP() {
    toolBarBitmap = new wxBitmap[TOOL_PICTURE_COUNT];
    toolBarGreyed = new wxBitmap[TOOL_PICTURE_COUNT];
    for (int i = 0; i < TOOL_PICTURE_COUNT; i++) {
        toolBarBitmap[i] = ToolPicture(i);
        toolBarGreyed[i] = toolBarBitmap[i].ConvertToDisabled();
    }
    panelStrip = new wxBitmap(PanelButtonStrip());
    return true;
}

bool MyFrame::RecreateToolbar() {
    if (!m_InitToolbar) m_InitToolbar = InitToolbarBMP();
    if (!canvas->panelBitmaps[6].IsOk()) cutPanelPictures(*canvas);
    toolbar->ClearTools();
    for (const ToolSpec& t : ToolbarTools(canvas->GMode)) {
        if (t.kind == TOOL_SEPARATOR) toolbar->AddSeparator();
        else toolbar->AddTool(t, toolBarBitmap[t.picture], toolBarGreyed[t.picture]);
    }
    toolbar->SetRows(toolbarRows);
    enableToolbar();
    // Last: a new height resizes the canvas, whose size handler may rebuild
    // the toolbar once more for its new row count.
    LayoutChildren();
    toolbar->Realize();
    return true;
}

void MyFrame::SetToolbarRows(int rows) {
    if (rows == toolbarRows) return;
    toolbarRows = rows;
    RecreateToolbar();
}

void MyFrame::ToggleTool(int command, bool pressed) {
    if (toolbar) toolbar->ToggleTool(command, pressed);
}

void MyFrame::enableToolbar() {
    // Nothing to update before both the toolbar and the canvas are made.
    if (!toolbar || !canvas) return;
    SelectionCounts counts;
    counts.points = canvas->selPoints.count;
    counts.lines = canvas->selLines.count;
    counts.circles = canvas->selCircles.count;
    counts.curves = canvas->selCurves.count;
    ToolStates states = ToolbarStates(canvas->GMode, canvas->scale, counts);
    for (const auto& e : states.enable) toolbar->EnableTool(e.first, e.second);
    for (int id : states.release) toolbar->ToggleTool(id, false);
    // The tool of the mode in force stays pressed (a zoom or a selection
    // changes no mode); a tool-mode command presses its own tool after this.
    if (canvas->GMode == GMODE_LUMEN) toolbar->ToggleTool(canvas->toolMode, true);
    // The check tools show the switches the canvas keeps, which neither an
    // update nor a rebuild changes: a clipping tool shown released while new
    // lines still come out as segments would mislead.
    if (canvas->GMode == GMODE_LUMEN) {
        toolbar->ToggleTool(CMD_CLIPPING, canvas->defaultClipping);
    } else {
        toolbar->ToggleTool(CMD_TEXT, canvas->textPlacementArmed);
        toolbar->ToggleTool(CMD_IMAGE, canvas->imagePlacementArmed);
    }
    toolbar->ToggleTool(CMD_AXIS, canvas->axisShown);
}
