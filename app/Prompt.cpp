/*
 * Shows messages, questions, file and colour choosers and modal dialogs through one replaceable
 * object. Callers reach it by Prompts(), which hands out the toolkit's prompter unless SetPrompter
 * has put another in its place. A cancelled choice comes back as a plain value: wxCANCEL, an empty
 * path or false.
 */
#include "app/Prompt.h"

#include <wx/colordlg.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include "model/TextCodec.h"

namespace {
ToolkitPrompter toolkitPrompter;
Prompter* current = &toolkitPrompter;
}  // namespace

Prompter& Prompts() { return *current; }

// The pointer is borrowed and not deleted here, so p must live until it is replaced; null brings
// back the toolkit's prompter.
void SetPrompter(Prompter* p) { current = p ? p : &toolkitPrompter; }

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
                                        bool save, const std::string& defaultName) {
    long style = save ? wxFD_SAVE : (wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    wxFileDialog dlg(parent, ToWx(caption), wxEmptyString, ToWx(defaultName), ToWx(wildcard), style);
    if (dlg.ShowModal() != wxID_OK) return std::string();
    // Paths keep the file system's own bytes.
    return std::string(dlg.GetPath().fn_str());
}

bool ToolkitPrompter::ChooseColour(wxWindow* parent, wxColour& colour) {
    wxColour c = wxGetColourFromUser(parent, colour);
    if (!c.IsOk()) return false;
    // Written only once the choice is valid, so cancelling leaves the caller's colour as it was.
    colour = c;
    return true;
}

int ToolkitPrompter::RunModal(wxDialog& dialog) { return dialog.ShowModal(); }
