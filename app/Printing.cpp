// Printing the figure on one page, its preview and the page set-up. The
// toolkit's windows are reached through the prompt layer's printing service;
// printing goes through the toolkit's GTK printing, whose cairo pages carry
// Japanese text.

#include <sys/stat.h>

#include <memory>

#include <wx/cmndata.h>
#include <wx/module.h>
#include <wx/print.h>

#include "app/FileTelling.h"
#include "app/MyFrame.h"
#include "app/PrintSettings.h"
#include "app/Printout.h"
#include "base/Prompt.h"
#include "base/TextCodec.h"
#include "model/FolderWork.h"
#include "model/Messages.h"

wxPrintData* g_printData = nullptr;
wxPageSetupDialogData* g_pageSetupData = nullptr;

namespace {

const char* const kPrintoutTitle = "My printout";

// Frees the settings when the toolkit shuts down, in the program and in
// every test run alike.
class PrintSettingsModule : public wxModule {
public:
    bool OnInit() override { return true; }
    void OnExit() override { MyFrame::DeletePrintData(); }

private:
    wxDECLARE_DYNAMIC_CLASS(PrintSettingsModule);
};
wxIMPLEMENT_DYNAMIC_CLASS(PrintSettingsModule, wxModule);

// Tells where a print to the file at path left nothing there: GTK's file
// printer writes it itself, and says done also where a share took no byte
// of it. A device or a pipe keeps no count of what it took. Looked at off
// the window's thread, as every file.
void tellIfNotWritten(const std::string& path) {
    struct Look {
        bool written = false;
    };
    const auto look = std::make_shared<Look>();
    const FolderWorkEnd end = WorkWithin(
        [look, path](FileWaiter&) {
            struct stat st {};
            std::string reason;
            look->written = LookAtFile(path, st, reason) && (!S_ISREG(st.st_mode) || st.st_size > 0);
        },
        FolderWaitEnds(), SavingFile);
    const std::string name = PathForMessage(NameToTell(path));
    if (end == FolderWorkEnd::Unanswered)
        TellFileError(FolderUnansweredNotWritten, name);
    else if (!look->written)
        TellFileError(PrintNotWritten, name);
}

// Why a print to the file at path is refused before anything is written
// there: GTK's file printer opens it on the window's thread, where a FIFO
// would hold the window until a reader came, and a folder that does not
// answer as long; a device, a socket or a folder takes no page. nullptr
// where it may be printed to: a regular file, or nothing yet. Looked at off
// the window's thread, as every file.
const char* printRefusal(const std::string& path) {
    struct Look {
        bool found = false;
        mode_t mode = 0;
    };
    const auto look = std::make_shared<Look>();
    const FolderWorkEnd end = WorkWithin(
        [look, path](FileWaiter&) {
            struct stat st {};
            std::string reason;
            look->found = LookAtFile(path, st, reason);
            look->mode = st.st_mode;
        },
        FolderWaitEnds(), SavingFile);
    if (end == FolderWorkEnd::Unanswered) return FolderUnansweredNotWritten;
    return look->found && !S_ISREG(look->mode) ? NotAFileNotPrinted : nullptr;
}

// Prints after the print dialog on data, keeping its settings for the run,
// and tells how it ended: File > Print and the preview's Print button alike.
void printAndTell(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data) {
    std::string file, refused;
    const char* refusal = nullptr;
    const PrintCheck check = [&refused, &refusal](const std::string& path) {
        refused = path;
        refusal = printRefusal(path);
        return refusal == nullptr;
    };
    switch (Prompts().Print(parent, printout, data, file, check)) {
        case PrintOutcome::Done:
            *g_printData = data.GetPrintData();
            if (!file.empty()) tellIfNotWritten(file);
            break;
        case PrintOutcome::Refused:
            TellFileError(refusal ? refusal : NotAFileNotPrinted, PathForMessage(NameToTell(refused)));
            break;
        case PrintOutcome::Failed:
            Prompts().Message("There was a problem printing.\nPerhaps your current printer is not set correctly?",
                              "Printing");
            break;
        case PrintOutcome::Cancelled:
            Prompts().Message("You canceled printing", "Printing");
            break;
    }
}

}  // namespace

void MyFrame::InitPrintData() {
    if (!g_printData) g_printData = new wxPrintData;
    if (!g_pageSetupData) g_pageSetupData = new wxPageSetupDialogData;
}

void MyFrame::DeletePrintData() {
    delete g_printData;
    g_printData = nullptr;
    delete g_pageSetupData;
    g_pageSetupData = nullptr;
}

void MyFrame::OnPrint(wxCommandEvent&) {
    InitPrintData();
    wxPrintDialogData data(*g_printData);
    MyPrintout printout(kPrintoutTitle, canvas);
    printAndTell(this, printout, data);
}

void MyFrame::OnPrintPreview(wxCommandEvent&) {
    InitPrintData();
    wxPrintDialogData data(*g_printData);
    if (!Prompts().Preview(this, "Demo Print Preview", new MyPrintout(kPrintoutTitle, canvas),
                           new MyPrintout(kPrintoutTitle, canvas), data, printAndTell))
        Prompts().Message("There was a problem previewing.\nPerhaps your current printer is not set correctly?",
                          "Previewing");
}

void MyFrame::OnPageSetup(wxCommandEvent&) {
    InitPrintData();
    g_pageSetupData->SetPrintData(*g_printData);
    Prompts().PageSetup(this, *g_pageSetupData);
    *g_printData = g_pageSetupData->GetPrintData();
}
