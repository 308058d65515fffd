// The main window: built in the order the canvas needs (menus before the
// canvas, whose constructor checks menu items; the canvas before the
// toolbar, which follows its interaction style), the event table of every
// command, and the quit sequence, which the child's going back from its
// question or a save asked for and not done stops, unless the close cannot
// be refused.

#include "app/MyFrame.h"

#include <wx/icon.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>

#include <optional>

#include "app/CommandIds.h"
#include "app/Pictures.h"
#include "app/ToolRows.h"
#include "base/Prompt.h"
#include "base/TextCodec.h"
#include "model/DecoderProcesses.h"
#include "model/FolderWork.h"
#include "model/LogFile.h"
#include "model/Messages.h"
#include "model/MyCanvas.h"
#include "render/Pipeline.h"

namespace {
const char* const kProgramName = "Plumtree";
const char* const kProgramVersion = "0.1";
// Shown under the version in the About box; none yet.
const char* const kWebAddress = "";
const int kToolbarId = 700;
// How soon decoders killed and not yet ended are looked at again.
const int kDecoderLookMs = 250;
}  // namespace

// Every command number once, bound through the command id table.
#define EVT_COMMAND_NUMBER(number, handler) EVT_MENU(ToolkitIdOf<number>::value, handler)

// clang-format off
wxBEGIN_EVENT_TABLE(MyFrame, wxFrame)
    EVT_COMMAND_NUMBER(CMD_NEW, MyFrame::OnNew)
    EVT_COMMAND_NUMBER(CMD_OPEN, MyFrame::OnOpen)
    EVT_COMMAND_NUMBER(CMD_SAVE, MyFrame::OnSave)
    EVT_COMMAND_NUMBER(CMD_SAVE_CSV, MyFrame::OnSaveCsv)
    EVT_COMMAND_NUMBER(CMD_SAVE_BMP, MyFrame::OnSaveBmp)
    EVT_COMMAND_NUMBER(CMD_LOGFILE, MyFrame::OnLogfile)
    EVT_COMMAND_NUMBER(CMD_PRINT, MyFrame::OnPrint)
    EVT_COMMAND_NUMBER(CMD_PRINT_PREVIEW, MyFrame::OnPrintPreview)
    EVT_COMMAND_NUMBER(CMD_PAGE_SETUP, MyFrame::OnPageSetup)
    EVT_COMMAND_NUMBER(CMD_ABOUT, MyFrame::OnAbout)
    EVT_COMMAND_NUMBER(CMD_QUIT, MyFrame::OnQuit)
    EVT_CLOSE(MyFrame::OnClose)
    EVT_SIZE(MyFrame::OnSize)
    EVT_CHAR_HOOK(MyFrame::OnCharHook)
    EVT_COMMAND_NUMBER(CMD_UNDO, MyFrame::OnModeUndo)
    EVT_COMMAND_NUMBER(CMD_REDO, MyFrame::OnModeRedo)
    EVT_COMMAND_NUMBER(CMD_NEXT_SHEET, MyFrame::OnNextSheet)
    EVT_COMMAND_NUMBER(CMD_PREV_SHEET, MyFrame::OnPrevSheet)
    EVT_COMMAND_NUMBER(CMD_INSERT_NEW, MyFrame::OnInsertNew)
    EVT_COMMAND_NUMBER(CMD_INSERT_COPY_FIGURE, MyFrame::OnInsertCopyFigure)
    EVT_COMMAND_NUMBER(CMD_INSERT_COPY_ALL, MyFrame::OnInsertCopyAll)
    EVT_COMMAND_NUMBER(CMD_DELETE_SHEET, MyFrame::OnDeleteSheet)
    EVT_COMMAND_NUMBER(CMD_BENCHMARK, MyFrame::OnBenchMark)
    EVT_COMMAND_NUMBER(CMD_EDIT_SCRIPT, MyFrame::OnEditText)
    EVT_COMMAND_NUMBER(CMD_SLIDESHOW_START, MyFrame::OnSlideShowStart)
    EVT_COMMAND_NUMBER(CMD_SLIDESHOW_PROPERTY, MyFrame::OnSlideShowProperty)
    EVT_COMMAND_NUMBER(CMD_THEME_STANDARD, MyFrame::OnThemeStandard)
    EVT_COMMAND_NUMBER(CMD_THEME_CAT, MyFrame::OnThemeCat)
    EVT_COMMAND_NUMBER(CMD_THEME_STAR, MyFrame::OnThemeStar)
    EVT_COMMAND_NUMBER(CMD_THEME_TARN, MyFrame::OnThemeTarn)
    EVT_COMMAND_NUMBER(CMD_THEME_LUMEN, MyFrame::OnThemeLumen)
    EVT_COMMAND_NUMBER(CMD_THEME_PASTEL, MyFrame::OnThemePastel)
    EVT_COMMAND_NUMBER(CMD_THEME_SKELETON, MyFrame::OnThemeSkeleton)
    EVT_COMMAND_NUMBER(CMD_POINT_STYLE_0, MyFrame::OnPt0)
    EVT_COMMAND_NUMBER(CMD_POINT_STYLE_0 + 1, MyFrame::OnPt1)
    EVT_COMMAND_NUMBER(CMD_POINT_STYLE_0 + 2, MyFrame::OnPt2)
    EVT_COMMAND_NUMBER(CMD_POINT_STYLE_0 + 3, MyFrame::OnPt3)
    EVT_COMMAND_NUMBER(CMD_POINT_STYLE_0 + 4, MyFrame::OnPt4)
    EVT_COMMAND_NUMBER(CMD_LINE_STYLE_0, MyFrame::OnLn0)
    EVT_COMMAND_NUMBER(CMD_LINE_STYLE_0 + 1, MyFrame::OnLn1)
    EVT_COMMAND_NUMBER(CMD_LINE_STYLE_0 + 2, MyFrame::OnLn2)
    EVT_COMMAND_NUMBER(CMD_LINE_STYLE_0 + 3, MyFrame::OnLn3)
    EVT_COMMAND_NUMBER(CMD_LINE_STYLE_0 + 4, MyFrame::OnLn4)
    EVT_COMMAND_NUMBER(CMD_ANGLE_STYLE_0, MyFrame::OnAg0)
    EVT_COMMAND_NUMBER(CMD_ANGLE_STYLE_0 + 1, MyFrame::OnAg1)
    EVT_COMMAND_NUMBER(CMD_ANGLE_STYLE_0 + 2, MyFrame::OnAg2)
    EVT_COMMAND_NUMBER(CMD_ANGLE_STYLE_0 + 3, MyFrame::OnAg3)
    EVT_COMMAND_NUMBER(CMD_ANGLE_STYLE_0 + 4, MyFrame::OnAg4)
    EVT_COMMAND_NUMBER(CMD_BACKGROUND, MyFrame::OnBg)
    EVT_COMMAND_NUMBER(CMD_APPEAR_SELECT, MyFrame::OnAppearSelect)
    EVT_COMMAND_NUMBER(CMD_AFTERIMAGE, MyFrame::OnCloneOn)
    EVT_COMMAND_NUMBER(CMD_GMODE_LUMEN, MyFrame::OnGModeLumen)
    EVT_COMMAND_NUMBER(CMD_GMODE_TARN, MyFrame::OnGModeTarn)
    EVT_COMMAND_NUMBER(CMD_GMODE_PANEL, MyFrame::OnGModePanel)
    EVT_COMMAND_NUMBER(CMD_MOVE, MyFrame::OnModeMove)
    EVT_COMMAND_NUMBER(CMD_POINT, MyFrame::OnModeSPoint)
    EVT_COMMAND_NUMBER(CMD_LINE, MyFrame::OnModeMLine)
    EVT_COMMAND_NUMBER(CMD_PARALLEL, MyFrame::OnModePara)
    EVT_COMMAND_NUMBER(CMD_PERPENDICULAR, MyFrame::OnModePerp)
    EVT_COMMAND_NUMBER(CMD_MIDPOINT, MyFrame::OnModeMid)
    EVT_COMMAND_NUMBER(CMD_CIRCLE, MyFrame::OnModeMCircle)
    EVT_COMMAND_NUMBER(CMD_BISECTOR, MyFrame::OnModeBisector)
    EVT_COMMAND_NUMBER(CMD_MEET, MyFrame::OnModeMeet)
    EVT_COMMAND_NUMBER(CMD_CLIPPING, MyFrame::OnModeClipping)
    EVT_COMMAND_NUMBER(CMD_AXIS, MyFrame::OnModeAxis)
    EVT_COMMAND_NUMBER(CMD_TANGENT, MyFrame::OnModeTangent)
    EVT_COMMAND_NUMBER(CMD_TEXT, MyFrame::OnModeText)
    EVT_COMMAND_NUMBER(CMD_COMPASS, MyFrame::OnModeCompass)
    EVT_COMMAND_NUMBER(CMD_LOCUS, MyFrame::OnModeOrbit)
    EVT_COMMAND_NUMBER(CMD_CIRCLE_BY3, MyFrame::OnModeCircleBy3)
    EVT_COMMAND_NUMBER(CMD_ANGLE, MyFrame::OnModeAngle)
    EVT_COMMAND_NUMBER(CMD_IMAGE, MyFrame::OnModeImage)
    EVT_COMMAND_NUMBER(CMD_BRACKET, MyFrame::OnModeBracket)
    EVT_COMMAND_NUMBER(CMD_SELECT, MyFrame::OnModeSelect)
    EVT_COMMAND_NUMBER(CMD_ERASER, MyFrame::OnModeEraser)
    EVT_COMMAND_NUMBER(CMD_INVISIBLE, MyFrame::OnModeInvisible)
    EVT_COMMAND_NUMBER(CMD_GRAPH, MyFrame::OnModeGraph)
    EVT_COMMAND_NUMBER(CMD_LINE_WITH_ANGLE, MyFrame::OnModeLineWithAngle)
    EVT_COMMAND_NUMBER(CMD_ZOOM_IN, MyFrame::OnModeZoomIn)
    EVT_COMMAND_NUMBER(CMD_ZOOM_OUT, MyFrame::OnModeZoomOut)
    EVT_COMMAND_NUMBER(CMD_PROPERTY, MyFrame::OnProperty)
wxEND_EVENT_TABLE()
// clang-format on

MyFrame::MyFrame(const wxString& title, const wxPoint& pos, const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, title, pos, size) {
    // The theme draws the frame's background, as it would after an erase;
    // the erase itself asks the theme for a colour at each of the canvas's
    // ten paints a second, which the frame takes part in.
    SetBackgroundStyle(wxBG_STYLE_SYSTEM);
    wxIcon icon;
    icon.CopyFromBitmap(WindowIconPicture());
    SetIcon(icon);
    toolbarRows = 2;
    BuildMenuBar();
    CreateStatusBar(2);
    SetStatusText(wxT("Welcome to wxPlumtree!"), 0);
    toolbar = new ToolRows(this, kToolbarId);
    canvas = new MyCanvas(this, this);
    RecreateToolbar();
    canvas->toolMode = CMD_MOVE;
    // Bound handlers run before the event table's.
    Bind(wxEVT_MENU, &MyFrame::EndPressFirst, this);
    Bind(wxEVT_IDLE, &MyFrame::OnIdle, this);
    decoderLooks_.SetOwner(this);
    Bind(wxEVT_TIMER, &MyFrame::OnDecoderLooks, this, decoderLooks_.GetId());
}

// The paint buffers are the program's, not the canvas's; they go with the
// window, while the toolkit is still there to let them go.
MyFrame::~MyFrame() { ReleaseScreenBmp(); }

void MyFrame::LayoutChildren() {
    if (!toolbar || !canvas) return;
    wxSize client = GetClientSize();
    int h = toolbar->HeightFor(client.x);
    toolbar->SetSize(0, 0, client.x, h);
    canvas->SetSize(0, h, client.x, std::max(0, client.y - h));
}

void MyFrame::OnSize(wxSizeEvent&) { LayoutChildren(); }

void MyFrame::EndPressFirst(wxCommandEvent& event) {
    if (BusyWorkRunning() && CommandOf(event.GetId())) {
        if (CommandOf(event.GetId()) == CMD_QUIT) CancelBusyWork();
        commandsAfterWork_.push_back(event.GetId());
        return;
    }
    if (canvas && CommandOf(event.GetId())) canvas->EndPress();
    event.Skip();
}

void MyFrame::LookAtDecoders() {
    if (ReapDecoders() && !decoderLooks_.IsRunning()) decoderLooks_.StartOnce(kDecoderLookMs);
}

void MyFrame::OnDecoderLooks(wxTimerEvent&) { LookAtDecoders(); }

void MyFrame::OnIdle(wxIdleEvent& event) {
    event.Skip();
    LookAtDecoders();
    if ((!closeAfterWork_ && commandsAfterWork_.empty()) || BusyWorkRunning() || PromptOpen()) return;
    if (closeAfterWork_) {
        closeAfterWork_ = false;
        commandsAfterWork_.clear();
        Close();
        return;
    }
    // One at a time: each may start long work of its own.
    const int id = commandsAfterWork_.front();
    commandsAfterWork_.erase(commandsAfterWork_.begin());
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(this);
    ProcessWindowEvent(command);
    if (!commandsAfterWork_.empty()) event.RequestMore();
}

// The toolbar is a child window: a repaint of the frame repaints it too.
void MyFrame::RefreshWindow() { Refresh(false); }

void MyFrame::ShowStatus(const std::string& text) {
    if (!GetStatusBar()) return;
    wxString shown = ToWx(text);
    // Ten paints a second show the sheet: the status bar is touched only when
    // the text changes.
    if (GetStatusBar()->GetStatusText(0) != shown) SetStatusText(shown, 0);
}

void MyFrame::OnQuit(wxCommandEvent&) { Close(); }

void MyFrame::OnClose(wxCloseEvent& event) {
    if (BusyWorkRunning()) {
        CancelBusyWork();
        closeAfterWork_ = true;
        if (event.CanVeto()) event.Veto();
        return;
    }
    // A second close while the first is still under way (the window is
    // destroyed only at the next idle time) must not ask again.
    if (quitting_) return;
    quitting_ = true;
    // The box answers Escape and its close box with Cancel: the child went
    // back to the drawing, which a close that cannot wait ends unsaved.
    const int answer = Prompts().Ask(OnCloseMakeSure, "Are you sure?", wxYES_NO | wxICON_INFORMATION);
    const bool stay = answer == wxCANCEL || (answer == wxYES && !canvas->OnSave());
    if (stay && event.CanVeto()) {
        // Nothing of the quit is written until the program really ends.
        quitting_ = false;
        event.Veto();
        return;
    }
    // The log's last lines are written before the program ends, unless the
    // working folder does not answer: they and the preferences wait for it
    // no longer than one wait together, shown as one, whose stop ends both.
    // A log its folder has held for a whole wait already, or since the start
    // found that folder silent, is not waited for once more; settings not
    // read are not written: then nothing waits.
    const FolderClock::time_point now = FolderClock::now(), until = FolderWaitEnds();
    const bool logHeld = ActivityLog().HeldSince(canvas->workingFolderSilent ? now : now - (until - now));
    std::optional<BusyWork> busy;
    if (!logHeld || !canvas->settingsUnread) {
        busy.emplace(1);
        busy->Show(0, SavingSettings);
    }
    canvas->WritePrefFile();
    canvas->WriteLogFile("**** Quit ****\n");
    if (!logHeld) WaitShown([](FolderClock::time_point t) { return ActivityLog().Written(t); }, until);
    busy.reset();
    Destroy();
}

void MyFrame::OnAbout(wxCommandEvent&) {
    std::string text = std::string(kProgramName) + " Version " + kProgramVersion + "\n" + kWebAddress;
    Prompts().Message(text, AboutCaption);
}
