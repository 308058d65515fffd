#pragma once

// What the menu and toolbar commands outside the tool table do
// (commands/ToolCommands.h has that table): each works on the canvas and
// reaches the window through it (base/FrameHost.h), and the main window's
// handlers only call them.

class MyCanvas;

// After a command that changed the figure or the selection: the toolbar
// follows the selection in Tarn and Panel style; the window repaints.
void RefreshAfterCommand(MyCanvas& c);

// ---- undo and redo (commands/UndoCommands.cpp)
void RunUndoCommand(MyCanvas& c);
void RunRedoCommand(MyCanvas& c);

// ---- hiding and the eraser, each in every style (commands/HideCommand.cpp)
void RunHideCommand(MyCanvas& c);
void RunEraserCommand(MyCanvas& c);
// Shows or hides the axes.
void RunAxisCommand(MyCanvas& c);

// ---- sheets (commands/SheetCommands.cpp)
// One of CMD_NEXT_SHEET, CMD_PREV_SHEET, CMD_INSERT_NEW,
// CMD_INSERT_COPY_FIGURE, CMD_INSERT_COPY_ALL and CMD_DELETE_SHEET.
void RunSheetCommand(MyCanvas& c, int command);

// ---- the script editor (commands/ScriptCommand.cpp)
void RunEditScriptCommand(MyCanvas& c);

// ---- zoom and afterimages (commands/ZoomCommands.cpp)
void RunZoomCommand(MyCanvas& c, bool in);
void RunAfterimageCommand(MyCanvas& c);

// ---- themes and style slots (commands/ThemeCommands.cpp)
// theme: one of the THM_* numbers that has a command.
void RunThemeCommand(MyCanvas& c, int theme);
// command: a point, line or angle style slot command (CMD_POINT_STYLE_0 + i,
// CMD_LINE_STYLE_0 + i, CMD_ANGLE_STYLE_0 + i, i in 0..4).
void RunStyleSlotCommand(MyCanvas& c, int command);

// ---- graph (commands/GraphCommand.cpp)
void RunGraphCommand(MyCanvas& c);

// ---- line at an angle (commands/LineWithAngleCommand.cpp)
void RunLineWithAngleCommand(MyCanvas& c);
