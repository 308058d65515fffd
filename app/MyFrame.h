#pragma once

#include <wx/frame.h>
#include <wx/timer.h>

#include <vector>

#include "base/FrameHost.h"

class MyCanvas;
class ToolRows;
class wxMenu;

// The main window: menu bar, toolbar rows, the canvas and a two-field status
// bar. Its event table binds every command number once, through the command
// id table (app/CommandIds.h); each handler lives in the file of its concern:
// files, preferences, export and printing in their own files of app/, the
// commands that change the figure, the view or the look in
// app/CommandHandlers.cpp, which calls what does them in commands/.
class MyFrame : public wxFrame, public FrameHost {
public:
    MyFrame(const wxString& title, const wxPoint& pos, const wxSize& size);
    ~MyFrame() override;

    // ---- what the canvas and the commands need of the window (app/MyFrame.cpp)
    wxWindow* DialogParent() override { return this; }
    void RefreshWindow() override;
    void ShowStatus(const std::string& text) override;
    void ShowTitle(const wxString& title) override { SetTitle(title); }

    // ---- toolbar (app/FrameToolbar.cpp)
    // Makes the toolbar pictures; once per program run.
    static bool InitToolbarBMP();
    // Builds the toolbar again for the canvas's interaction style, in at
    // least toolbarRows rows; keeps the canvas's tool mode.
    bool RecreateToolbar() override;
    void SetToolbarRows(int rows) override;
    // Brings enabled and pressed states up to date with the zoom, the style
    // and the selection.
    void enableToolbar() override;
    void ToggleTool(int command, bool pressed) override;

    // Checks or clears the menu item of a command number, if there is one
    // (app/MenuBar.cpp).
    void CheckCommand(int command, bool on) override;
    // Lays the toolbar rows and the canvas out in the client area.
    void LayoutChildren();

    wxMenu* fileMenu = nullptr;
    wxMenu* editMenu = nullptr;
    wxMenu* modeMenu = nullptr;
    wxMenu* slideShowMenu = nullptr;
    wxMenu* appearMenu = nullptr;
    wxMenu* themeMenu = nullptr;
    wxMenu* pointMenu = nullptr;
    wxMenu* lineMenu = nullptr;
    wxMenu* angleMenu = nullptr;
    // Rows the toolbar is laid out in at least: 2, or 3 while the canvas
    // is at most 639 pixels wide (set by the canvas's size handler).
    int toolbarRows = 2;
    MyCanvas* canvas = nullptr;
    ToolRows* toolbar = nullptr;

    // ---- application (app/MyFrame.cpp)
    void OnQuit(wxCommandEvent&);
    void OnClose(wxCloseEvent&);
    void OnAbout(wxCommandEvent&);
    void OnSize(wxSizeEvent&);

    // ---- document files (app/DocumentFiles.cpp)
    void OnNew(wxCommandEvent&);
    void OnOpen(wxCommandEvent&);
    void OnSave(wxCommandEvent&);
    // ---- preferences and log switch (app/Preferences.cpp)
    void OnLogfile(wxCommandEvent&);
    // ---- export (app/Export.cpp)
    void OnSaveCsv(wxCommandEvent&);
    void OnSaveBmp(wxCommandEvent&);
    // ---- printing (app/Printing.cpp)
    // The run's print settings (app/PrintSettings.h): made when missing;
    // freed, by the toolkit's shutdown among others.
    static void InitPrintData();
    static void DeletePrintData();
    void OnPrint(wxCommandEvent&);
    void OnPrintPreview(wxCommandEvent&);
    void OnPageSetup(wxCommandEvent&);

    // ---- commands (app/CommandHandlers.cpp)
    // undo and redo
    void OnModeUndo(wxCommandEvent&);
    void OnModeRedo(wxCommandEvent&);
    // sheets, benchmark, slide show, properties
    void OnNextSheet(wxCommandEvent&);
    void OnPrevSheet(wxCommandEvent&);
    void OnInsertNew(wxCommandEvent&);
    void OnInsertCopyFigure(wxCommandEvent&);
    void OnInsertCopyAll(wxCommandEvent&);
    void OnDeleteSheet(wxCommandEvent&);
    void OnBenchMark(wxCommandEvent&);
    void OnSlideShowStart(wxCommandEvent&);
    void OnSlideShowProperty(wxCommandEvent&);
    void OnProperty(wxCommandEvent&);
    // script dialog
    void OnEditText(wxCommandEvent&);
    // themes and style slots
    void OnThemeStandard(wxCommandEvent&);
    void OnThemeCat(wxCommandEvent&);
    void OnThemeStar(wxCommandEvent&);
    void OnThemeTarn(wxCommandEvent&);
    void OnThemeLumen(wxCommandEvent&);
    void OnThemePastel(wxCommandEvent&);
    void OnThemeSkeleton(wxCommandEvent&);
    void OnPt0(wxCommandEvent&);
    void OnPt1(wxCommandEvent&);
    void OnPt2(wxCommandEvent&);
    void OnPt3(wxCommandEvent&);
    void OnPt4(wxCommandEvent&);
    void OnLn0(wxCommandEvent&);
    void OnLn1(wxCommandEvent&);
    void OnLn2(wxCommandEvent&);
    void OnLn3(wxCommandEvent&);
    void OnLn4(wxCommandEvent&);
    void OnAg0(wxCommandEvent&);
    void OnAg1(wxCommandEvent&);
    void OnAg2(wxCommandEvent&);
    void OnAg3(wxCommandEvent&);
    void OnAg4(wxCommandEvent&);
    // appearance dialog
    void OnBg(wxCommandEvent&);
    void OnAppearSelect(wxCommandEvent&);
    // zoom and afterimages
    void OnCloneOn(wxCommandEvent&);
    void OnModeZoomIn(wxCommandEvent&);
    void OnModeZoomOut(wxCommandEvent&);
    // interaction styles and tool modes
    void OnGModeLumen(wxCommandEvent&);
    void OnGModeTarn(wxCommandEvent&);
    void OnGModePanel(wxCommandEvent&);
    void OnModeMove(wxCommandEvent&);
    void OnModeSPoint(wxCommandEvent&);
    void OnModeMLine(wxCommandEvent&);
    void OnModePara(wxCommandEvent&);
    void OnModePerp(wxCommandEvent&);
    void OnModeMid(wxCommandEvent&);
    void OnModeMCircle(wxCommandEvent&);
    void OnModeBisector(wxCommandEvent&);
    void OnModeMeet(wxCommandEvent&);
    void OnModeClipping(wxCommandEvent&);
    void OnModeAxis(wxCommandEvent&);
    void OnModeTangent(wxCommandEvent&);
    void OnModeText(wxCommandEvent&);
    void OnModeCompass(wxCommandEvent&);
    void OnModeOrbit(wxCommandEvent&);
    void OnModeCircleBy3(wxCommandEvent&);
    void OnModeAngle(wxCommandEvent&);
    void OnModeImage(wxCommandEvent&);
    void OnModeBracket(wxCommandEvent&);
    void OnModeSelect(wxCommandEvent&);
    void OnModeEraser(wxCommandEvent&);
    // hiding
    void OnModeInvisible(wxCommandEvent&);
    // graph
    void OnModeGraph(wxCommandEvent&);
    // line at an angle
    void OnModeLineWithAngle(wxCommandEvent&);

private:
    void BuildMenuBar();
    // Every command of the menus, their keys and the toolbar ends a press
    // held on the canvas before its own handler runs: a drag stops where it
    // is and a creation is taken back. Those that change the figure, the
    // sheet, the view or the look must not act under a tool still at work;
    // the others (saving, printing, the log switch) lose nothing by it, and
    // most open a box, which ends the press all the same. So there is one
    // rule for all, and no row that could be left out of it.
    void EndPressFirst(wxCommandEvent& event);
    // The menus' shortcut keys are taken by the frame itself, before the
    // focused window: the toolkit would give plain letters to the canvas.
    void OnCharHook(wxKeyEvent&);
    // A close or a command that comes while long work is under way (a wait
    // for a document's pictures lets the window's events through) would act
    // on a half-made figure: it waits for the work, a close and the quit
    // stopping the work first, and runs at the first idle time after it.
    void OnIdle(wxIdleEvent&);
    // Picture decoders killed and not yet ended (one reading a share that
    // stopped answering ends only when it answers) are looked at when the
    // program is idle, and again by a timer while any is left, as nothing
    // else may come to make the program idle; none is ever waited for.
    void LookAtDecoders();
    void OnDecoderLooks(wxTimerEvent&);
    wxTimer decoderLooks_;
    std::vector<int> commandsAfterWork_;
    bool closeAfterWork_ = false;
    struct ShortcutKey {
        int modifiers, key, command;
    };
    std::vector<ShortcutKey> shortcutKeys_;
    bool quitting_ = false;

    wxDECLARE_EVENT_TABLE();
};
