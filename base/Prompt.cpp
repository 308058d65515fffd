#include "base/Prompt.h"

#include <wx/app.h>
#include <wx/colordlg.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/printdlg.h>
#include <wx/progdlg.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "base/FileChooser.h"
#include "base/PrintedFile.h"
#include "base/PromptTexts.h"
#include "base/TextCodec.h"

namespace {
ToolkitPrompter toolkitPrompter;
Prompter* current = &toolkitPrompter;
std::vector<PromptWatcher*> watchers;
// The prompter told of the long work in force, if any.
Prompter* busyPrompter = nullptr;
// Whether the program asked the work in force to stop.
bool busyStopped = false;
// The toolkit's boxes, choosers and dialogs open now.
int promptsOpen = 0;

// Counts a box, chooser or dialog open for its life.
struct OpenPrompt {
    OpenPrompt() { promptsOpen++; }
    ~OpenPrompt() { promptsOpen--; }
    OpenPrompt(const OpenPrompt&) = delete;
    OpenPrompt& operator=(const OpenPrompt&) = delete;
};

// The keys of the progress dialog other than its own (a shortcut of the
// main window's, say) are the main window's, as if the dialog were not
// there; unless a dialog that began the work keeps them from it.
void passKeysToMain(wxKeyEvent& event) {
    wxWindow* main = wxTheApp->GetTopWindow();
    wxKeyEvent passed(event);
    if (!main || !main->IsEnabled() || !main->ProcessWindowEvent(passed)) event.Skip();
}

// The toolkit's preview, whose Print button prints as its caller asks. The
// toolkit's own print from there would say nothing of a file its GTK file
// printer left empty, and tell a failure in an English box of its own.
class CallersPreview : public wxPrintPreview {
public:
    CallersPreview(wxPrintout* shown, wxPrintout* forPrinting, wxPrintDialogData* data,
                   Prompter::PreviewPrint print)
        : wxPrintPreview(shown, forPrinting, data), print(std::move(print)) {}

    bool Print(bool) override {
        wxPrintout* printout = GetPrintoutForPrinting();
        if (!printout || !print) return false;
        print(GetFrame(), *printout, GetPrintDialogData());
        return true;
    }

private:
    Prompter::PreviewPrint print;
};

// Work that ends sooner is not worth a dialog that flashes by.
constexpr long kBusyDialogAfterMs = 1000;
// How often the windows a long wait leaves undrawn are drawn again.
constexpr long kBusyDrawEveryMs = 100;
}  // namespace

Prompter& Prompts() {
    // A watcher may come or go while it is told.
    const std::vector<PromptWatcher*> told = watchers;
    for (PromptWatcher* w : told) w->BeforePrompt();
    return *current;
}

void SetPrompter(Prompter* p) { current = p ? p : &toolkitPrompter; }

void WatchPrompts(PromptWatcher* w) { watchers.push_back(w); }

void UnwatchPrompts(PromptWatcher* w) {
    watchers.erase(std::remove(watchers.begin(), watchers.end(), w), watchers.end());
}

void ToolkitPrompter::Message(const std::string& text, const std::string& caption) {
    pauseBusy();
    const OpenPrompt open;
    wxMessageBox(FitInBox(MessageToWx(text)), ToWx(caption), wxOK);
}

int ToolkitPrompter::Ask(const std::string& text, const std::string& caption, long flags) {
    pauseBusy();
    const OpenPrompt open;
    // A caller's own icon stands; otherwise a question shows the question mark.
    if (!(flags & wxICON_MASK)) flags |= wxICON_QUESTION;
    int r = wxMessageBox(FitInBox(MessageToWx(text)), ToWx(caption), flags);
    return r == wxYES ? wxYES : r == wxNO ? wxNO : wxCANCEL;
}

std::string ToolkitPrompter::ChooseFile(wxWindow* parent, const std::string& caption, const std::string& wildcard,
                                        bool save, const std::string& defaultName, const std::string& folder) {
    pauseBusy();
    const OpenPrompt open;
    long style = save ? wxFD_SAVE : (wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    FileChooser dlg(parent, ToWx(caption), ToWx(folder), ToWx(defaultName), CaseFreeWildcard(ToWx(wildcard)), style);
    if (dlg.ShowModal() != wxID_OK) return std::string();
    // Paths keep the file system's own bytes.
    return std::string(dlg.GetPath().fn_str());
}

bool ToolkitPrompter::ChooseColour(wxWindow* parent, wxColour& colour) {
    pauseBusy();
    const OpenPrompt open;
    wxColour c = wxGetColourFromUser(parent, colour);
    if (!c.IsOk()) return false;
    colour = c;
    return true;
}

int ToolkitPrompter::RunModal(wxDialog& dialog) {
    pauseBusy();
    const OpenPrompt open;
    return dialog.ShowModal();
}

PrintOutcome Prompter::Print(wxWindow*, wxPrintout&, wxPrintDialogData&, std::string& file, const PrintCheck&) {
    file.clear();
    return PrintOutcome::Cancelled;
}

void Prompter::PageSetup(wxWindow*, wxPageSetupDialogData&) {}

bool Prompter::Preview(wxWindow*, const std::string&, wxPrintout* shown, wxPrintout* forPrinting, wxPrintDialogData&,
                       const PreviewPrint&) {
    delete shown;
    delete forPrinting;
    return false;
}

PrintOutcome ToolkitPrompter::Print(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data,
                                    std::string& file, const PrintCheck& check) {
    const OpenPrompt open;
    file.clear();
    KeepPrintsOutOfTheWorkingFolder(data.GetPrintData());
    wxPrinter printer(&data);
    bool printed = false, refused = false;
    {
        // The toolkit would tell a failure in an English box of its own,
        // opened at the next idle time over the caller's box that tells it:
        // closed, it leaves that box under the main window, holding it
        // unseen. The caller alone tells.
        const wxLogNull quiet;
        refused = PrintCheckingFile([&] { printed = printer.Print(parent, &printout, true); }, check);
    }
    if (refused) return PrintOutcome::Refused;
    if (printed) {
        data = printer.GetPrintDialogData();
        file = PrintedFile(data.GetPrintData());
        return PrintOutcome::Done;
    }
    return wxPrinter::GetLastError() == wxPRINTER_ERROR ? PrintOutcome::Failed : PrintOutcome::Cancelled;
}

void ToolkitPrompter::PageSetup(wxWindow* parent, wxPageSetupDialogData& data) {
    const OpenPrompt open;
    wxPageSetupDialog dialog(parent, &data);
    // Whatever the dialog ends with, it holds the data to keep.
    dialog.ShowModal();
    data = dialog.GetPageSetupDialogData();
}

bool ToolkitPrompter::Preview(wxWindow* parent, const std::string& title, wxPrintout* shown, wxPrintout* forPrinting,
                              wxPrintDialogData& data, const PreviewPrint& print) {
    // The preview owns both printouts from here on.
    auto* preview = new CallersPreview(shown, forPrinting, &data, print);
    if (!preview->IsOk()) {
        delete preview;
        return false;
    }
    auto* frame = new wxPreviewFrame(preview, parent, ToWx(title), wxPoint(100, 100), wxSize(600, 650));
    frame->Centre(wxBOTH);
    frame->Initialize();
    frame->Show();
    return true;
}

void Prompter::BeginBusy(int) {}

void Prompter::ShowBusy(int, const std::string&) {}

void Prompter::KeepBusy() {}

void Prompter::EndBusy() {}

bool Prompter::BusyCancelled() { return false; }

struct ToolkitPrompter::Busy {
    int total = 0, done = 0;
    std::string text;
    // Both gone while a box is up, and back when the work goes on.
    std::unique_ptr<wxBusyCursor> cursor;
    std::unique_ptr<wxProgressDialog> dialog;
    wxStopWatch clock;
    long drawnAt = 0;
    bool cancelled = false;
};

void ToolkitPrompter::BeginBusy(int total) {
    busy = std::make_shared<Busy>();
    busy->total = std::max(total, 1);
    KeepBusy();
}

void ToolkitPrompter::ShowBusy(int done, const std::string& text) {
    if (!busy) return;
    busy->done = std::clamp(done, 0, busy->total);
    busy->text = text;
    KeepBusy();
}

void ToolkitPrompter::KeepBusy() {
    // Held, should what is drawn end the work.
    const std::shared_ptr<Busy> b = busy;
    if (!b) return;
    if (!b->cursor) {
        b->cursor = std::make_unique<wxBusyCursor>();
        b->clock.Start();
        b->drawnAt = -kBusyDrawEveryMs;
    }
    const long now = b->clock.Time();
    if (now - b->drawnAt < kBusyDrawEveryMs) return;
    b->drawnAt = now;
    // The dialog's maximum would close it, and the work goes on.
    const int shown = std::min(b->done, b->total - 1);
    if (b->dialog) {
        if (!b->dialog->Update(shown, ToWx(b->text))) b->cancelled = true;
    } else if (now >= kBusyDialogAfterMs && !b->cancelled) {
        wxWindow* main = wxTheApp->GetTopWindow();
        const bool mainOpen = main && main->IsEnabled();
        b->dialog = std::make_unique<wxProgressDialog>(wxTheApp->GetAppDisplayName(), ToWx(b->text), b->total, main,
                                                       wxPD_APP_MODAL | wxPD_SMOOTH | wxPD_CAN_ABORT);
        // The dialog disables every window but itself, a dialog that began
        // the work among them. The main window stays open: the toolkit drops
        // a close request, a key or a click that comes to a window disabled,
        // while the main window makes them wait for the work, or stops it.
        if (mainOpen) main->Enable();
        b->dialog->Bind(wxEVT_CHAR_HOOK, passKeysToMain);
        b->dialog->Update(shown);
    } else if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
        // What a box closed just before the work, or anything else, uncovered.
        loop->YieldFor(wxEVT_CATEGORY_UI);
    }
}

void ToolkitPrompter::EndBusy() { busy.reset(); }

bool ToolkitPrompter::BusyCancelled() { return busy && busy->cancelled; }

void ToolkitPrompter::pauseBusy() {
    if (!busy) return;
    busy->dialog.reset();
    busy->cursor.reset();
}

BusyWork::BusyWork(int total) {
    if (busyPrompter) return;
    busyStopped = false;
    prompter = busyPrompter = current;
    prompter->BeginBusy(total);
}

BusyWork::~BusyWork() {
    if (!prompter) return;
    busyPrompter = nullptr;
    prompter->EndBusy();
}

void BusyWork::Show(int done, const std::string& text) {
    if (prompter) prompter->ShowBusy(done, text);
}

void KeepShowingBusy() {
    if (busyPrompter) busyPrompter->KeepBusy();
}

bool BusyWorkRunning() { return busyPrompter != nullptr; }

bool BusyWorkCancelled() { return busyPrompter && (busyStopped || busyPrompter->BusyCancelled()); }

void CancelBusyWork() {
    if (busyPrompter) busyStopped = true;
}

bool PromptOpen() { return promptsOpen > 0; }
