// The main window's handlers of the menu and toolbar commands that change the
// figure, the view or the look: each names its command and calls what does
// it in commands/, on the canvas.

#include "app/MyFrame.h"
#include "base/Commands.h"
#include "commands/AppearanceDialog.h"
#include "commands/MenuCommands.h"
#include "commands/ToolCommands.h"
#include "model/MyCanvas.h"

// ---- undo and redo
void MyFrame::OnModeUndo(wxCommandEvent&) { RunUndoCommand(*canvas); }
// Like the other handlers here, this dereferences canvas without a check, so the canvas must exist
// before the frame can receive a command.
void MyFrame::OnModeRedo(wxCommandEvent&) { RunRedoCommand(*canvas); }

// ---- sheets, benchmark, slide show, properties
void MyFrame::OnNextSheet(wxCommandEvent&) { RunSheetCommand(*canvas, CMD_NEXT_SHEET); }
// The command number is all that tells RunSheetCommand which of the five sheet actions to take. It
// is the program's number, not the event's id: this command arrives as toolkit id 30021, which
// would first have to go back through CommandOf().
void MyFrame::OnPrevSheet(wxCommandEvent&) { RunSheetCommand(*canvas, CMD_PREV_SHEET); }
void MyFrame::OnInsertNew(wxCommandEvent&) { RunSheetCommand(*canvas, CMD_INSERT_NEW); }
void MyFrame::OnInsertCopyFigure(wxCommandEvent&) { RunSheetCommand(*canvas, CMD_INSERT_COPY_FIGURE); }
void MyFrame::OnInsertCopyAll(wxCommandEvent&) { RunSheetCommand(*canvas, CMD_INSERT_COPY_ALL); }
void MyFrame::OnDeleteSheet(wxCommandEvent&) { RunSheetCommand(*canvas, CMD_DELETE_SHEET); }
void MyFrame::OnBenchMark(wxCommandEvent&) { canvas->OnBenchMark(); }

// One command both starts and stops the show, since the handler toggles and passes no wanted
// state.
void MyFrame::OnSlideShowStart(wxCommandEvent&) {
    canvas->ToggleSlideShow();
    // Refresh only queues a paint, which comes after the handler returns. False skips the
    // background erase, which the canvas does not need because each of its paints covers the whole
    // window.
    Refresh(false);
}

void MyFrame::OnSlideShowProperty(wxCommandEvent&) { canvas->AnimationProperty(); }
void MyFrame::OnProperty(wxCommandEvent&) { canvas->OnProperty(); }

// ---- script dialog
void MyFrame::OnEditText(wxCommandEvent&) { RunEditScriptCommand(*canvas); }

// ---- themes and style slots
void MyFrame::OnThemeStandard(wxCommandEvent&) { RunThemeCommand(*canvas, THM_STANDARD); }
// Themes are passed as THM_ values, not command numbers. Their toolkit ids skip 6003 (6002 is the
// star theme, 6004 the tarn theme), so a theme cannot be worked out as an offset from the first
// id.
void MyFrame::OnThemeCat(wxCommandEvent&) { RunThemeCommand(*canvas, THM_CAT); }
void MyFrame::OnThemeStar(wxCommandEvent&) { RunThemeCommand(*canvas, THM_STAR); }
void MyFrame::OnThemeTarn(wxCommandEvent&) { RunThemeCommand(*canvas, THM_TARN); }
void MyFrame::OnThemeLumen(wxCommandEvent&) { RunThemeCommand(*canvas, THM_LUMEN); }
void MyFrame::OnThemePastel(wxCommandEvent&) { RunThemeCommand(*canvas, THM_PASTEL); }
void MyFrame::OnThemeSkeleton(wxCommandEvent&) { RunThemeCommand(*canvas, THM_SKELETON); }
void MyFrame::OnPt0(wxCommandEvent&) { RunStyleSlotCommand(*canvas, CMD_POINT_STYLE_0); }
// A slot is its family's base number plus 0 to 4, which relies on the five numbers being
// consecutive. With a base of 3100, slot 1 is 3101; an offset of 5 would give 3105, which has no
// row in kCommandIds.
void MyFrame::OnPt1(wxCommandEvent&) { RunStyleSlotCommand(*canvas, CMD_POINT_STYLE_0 + 1); }
void MyFrame::OnPt2(wxCommandEvent&) { RunStyleSlotCommand(*canvas, CMD_POINT_STYLE_0 + 2); }
void MyFrame::OnPt3(wxCommandEvent&) { RunStyleSlotCommand(*canvas, CMD_POINT_STYLE_0 + 3); }
void MyFrame::OnPt4(wxCommandEvent&) { RunStyleSlotCommand(*canvas, CMD_POINT_STYLE_0 + 4); }
void MyFrame::OnLn0(wxCommandEvent&) { RunStyleSlotCommand(*canvas, CMD_LINE_STYLE_0); }
// The sum carries both family and slot, so one function serves points, lines and angles. The
// canvas likewise starts curLnStyle at the full number CMD_LINE_STYLE_0, not at a bare index 0.
void MyFrame::OnLn1(wxCommandEvent&) { RunStyleSlotCommand(*canvas, CMD_LINE_STYLE_0 + 1); }
void MyFrame::OnLn2(wxCommandEvent&) { RunStyleSlotCommand(*canvas, CMD_LINE_STYLE_0 + 2); }
void MyFrame::OnLn3(wxCommandEvent&) { RunStyleSlotCommand(*canvas, CMD_LINE_STYLE_0 + 3); }
void MyFrame::OnLn4(wxCommandEvent&) { RunStyleSlotCommand(*canvas, CMD_LINE_STYLE_0 + 4); }
void MyFrame::OnAg0(wxCommandEvent&) { RunStyleSlotCommand(*canvas, CMD_ANGLE_STYLE_0); }
void MyFrame::OnAg1(wxCommandEvent&) { RunStyleSlotCommand(*canvas, CMD_ANGLE_STYLE_0 + 1); }
void MyFrame::OnAg2(wxCommandEvent&) { RunStyleSlotCommand(*canvas, CMD_ANGLE_STYLE_0 + 2); }
void MyFrame::OnAg3(wxCommandEvent&) { RunStyleSlotCommand(*canvas, CMD_ANGLE_STYLE_0 + 3); }
void MyFrame::OnAg4(wxCommandEvent&) { RunStyleSlotCommand(*canvas, CMD_ANGLE_STYLE_0 + 4); }

// ---- appearance dialog
void MyFrame::OnBg(wxCommandEvent& event) { OnAppearSelect(event); }
// The event is dropped, so the background command, forwarded here by OnBg, and the appearance
// command run the same call and cannot be told apart further down.
void MyFrame::OnAppearSelect(wxCommandEvent&) { RunAppearanceCommand(*canvas); }

// ---- zoom and afterimages
void MyFrame::OnModeZoomIn(wxCommandEvent&) { RunZoomCommand(*canvas, true); }
void MyFrame::OnModeZoomOut(wxCommandEvent&) { RunZoomCommand(*canvas, false); }
// No on or off state is passed, so a menu item's check mark has no say in what happens here.
void MyFrame::OnCloneOn(wxCommandEvent&) { RunAfterimageCommand(*canvas); }

// ---- interaction styles and tool modes
void MyFrame::OnGModeLumen(wxCommandEvent&) { SwitchInteractionStyle(*canvas, GMODE_LUMEN); }
// This takes a GMODE_ value, the kind the constructor stores in GMode, and not the CMD_GMODE_
// number that kCommandIds maps to 1501.
void MyFrame::OnGModeTarn(wxCommandEvent&) { SwitchInteractionStyle(*canvas, GMODE_TARN); }
void MyFrame::OnGModePanel(wxCommandEvent&) { SwitchInteractionStyle(*canvas, GMODE_PANEL); }
void MyFrame::OnModeMove(wxCommandEvent&) { RunToolCommand(*canvas, CMD_MOVE); }
void MyFrame::OnModeSPoint(wxCommandEvent&) { RunToolCommand(*canvas, CMD_POINT); }
void MyFrame::OnModeMLine(wxCommandEvent&) { RunToolCommand(*canvas, CMD_LINE); }
void MyFrame::OnModePara(wxCommandEvent&) { RunToolCommand(*canvas, CMD_PARALLEL); }
void MyFrame::OnModePerp(wxCommandEvent&) { RunToolCommand(*canvas, CMD_PERPENDICULAR); }
void MyFrame::OnModeMid(wxCommandEvent&) { RunToolCommand(*canvas, CMD_MIDPOINT); }
void MyFrame::OnModeMCircle(wxCommandEvent&) { RunToolCommand(*canvas, CMD_CIRCLE); }
void MyFrame::OnModeBisector(wxCommandEvent&) { RunToolCommand(*canvas, CMD_BISECTOR); }
void MyFrame::OnModeMeet(wxCommandEvent&) { RunToolCommand(*canvas, CMD_MEET); }
void MyFrame::OnModeClipping(wxCommandEvent&) { RunToolCommand(*canvas, CMD_CLIPPING); }
void MyFrame::OnModeTangent(wxCommandEvent&) { RunToolCommand(*canvas, CMD_TANGENT); }
void MyFrame::OnModeText(wxCommandEvent&) { RunToolCommand(*canvas, CMD_TEXT); }
void MyFrame::OnModeCompass(wxCommandEvent&) { RunToolCommand(*canvas, CMD_COMPASS); }
// The handler says orbit but the command is CMD_LOCUS; the constant, not the method name, decides
// which tool runs.
void MyFrame::OnModeOrbit(wxCommandEvent&) { RunToolCommand(*canvas, CMD_LOCUS); }
void MyFrame::OnModeCircleBy3(wxCommandEvent&) { RunToolCommand(*canvas, CMD_CIRCLE_BY3); }
void MyFrame::OnModeAngle(wxCommandEvent&) { RunToolCommand(*canvas, CMD_ANGLE); }
void MyFrame::OnModeImage(wxCommandEvent&) { RunToolCommand(*canvas, CMD_IMAGE); }
void MyFrame::OnModeBracket(wxCommandEvent&) { RunToolCommand(*canvas, CMD_BRACKET); }
void MyFrame::OnModeSelect(wxCommandEvent&) { RunToolCommand(*canvas, CMD_SELECT); }
// The eraser and the axis have functions of their own, although their toolkit ids, 1023 and 1010,
// lie among those of the tools above. Merging these handlers into one that dispatches by id range
// would send both to RunToolCommand.
void MyFrame::OnModeEraser(wxCommandEvent&) { RunEraserCommand(*canvas); }
void MyFrame::OnModeAxis(wxCommandEvent&) { RunAxisCommand(*canvas); }

// ---- hiding, graph, line at an angle
void MyFrame::OnModeInvisible(wxCommandEvent&) { RunHideCommand(*canvas); }
void MyFrame::OnModeGraph(wxCommandEvent&) { RunGraphCommand(*canvas); }
// Toolkit id 1021 also falls within the tools' range, yet this command bypasses RunToolCommand, as
// hiding and the graph do.
void MyFrame::OnModeLineWithAngle(wxCommandEvent&) { RunLineWithAngleCommand(*canvas); }
