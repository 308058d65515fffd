#include "base/Prompt.h"

#include <wx/colordlg.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/printdlg.h>

#include <algorithm>
#include <vector>

#include "base/TextCodec.h"

namespace {
ToolkitPrompter toolkitPrompter;
Prompter* current = &toolkitPrompter;
std::vector<PromptWatcher*> watchers;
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
    wxMessageBox(ToWx(text), ToWx(caption), wxOK);
}

int ToolkitPrompter::Ask(const std::string& text, const std::string& caption, long flags) {
    // A caller's own icon stands; otherwise a question shows the question mark.
    if (!(flags & wxICON_MASK)) flags |= wxICON_QUESTION;
    int r = wxMessageBox(ToWx(text), ToWx(caption), flags);
    return r == wxYES ? wxYES : r == wxNO ? wxNO : wxCANCEL;
}

std::string ToolkitPrompter::ChooseFile(wxWindow* parent, const std::string& caption, const std::string& wildcard,
                                        bool save, const std::string& defaultName, const std::string& folder) {
    long style = save ? wxFD_SAVE : (wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    wxFileDialog dlg(parent, ToWx(caption), ToWx(folder), ToWx(defaultName), ToWx(wildcard), style);
    if (dlg.ShowModal() != wxID_OK) return std::string();
    // Paths keep the file system's own bytes.
    return std::string(dlg.GetPath().fn_str());
}

bool ToolkitPrompter::ChooseColour(wxWindow* parent, wxColour& colour) {
    wxColour c = wxGetColourFromUser(parent, colour);
    if (!c.IsOk()) return false;
    colour = c;
    return true;
}

int ToolkitPrompter::RunModal(wxDialog& dialog) { return dialog.ShowModal(); }

PrintOutcome Prompter::Print(wxWindow*, wxPrintout&, wxPrintDialogData&) { return PrintOutcome::Cancelled; }

void Prompter::PageSetup(wxWindow*, wxPageSetupDialogData&) {}

bool Prompter::Preview(wxWindow*, const std::string&, wxPrintout* shown, wxPrintout* forPrinting, wxPrintDialogData&) {
    delete shown;
    delete forPrinting;
    return false;
}

PrintOutcome ToolkitPrompter::Print(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data) {
    wxPrinter printer(&data);
    if (printer.Print(parent, &printout, true)) {
        data = printer.GetPrintDialogData();
        return PrintOutcome::Done;
    }
    return wxPrinter::GetLastError() == wxPRINTER_ERROR ? PrintOutcome::Failed : PrintOutcome::Cancelled;
}

void ToolkitPrompter::PageSetup(wxWindow* parent, wxPageSetupDialogData& data) {
    wxPageSetupDialog dialog(parent, &data);
    // Whatever the dialog ends with, it holds the data to keep.
    dialog.ShowModal();
    data = dialog.GetPageSetupDialogData();
}

bool ToolkitPrompter::Preview(wxWindow* parent, const std::string& title, wxPrintout* shown, wxPrintout* forPrinting,
                              wxPrintDialogData& data) {
    // The preview owns both printouts from here on.
    auto* preview = new wxPrintPreview(shown, forPrinting, &data);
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
