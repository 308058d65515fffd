/*
 * Lets the user edit the current sheet's steps as text and walk between sheets without closing the
 * window. Every way onward except Cancel first applies the text to the current sheet, and goes on
 * only if it reads. ShowSheet then refills the editor from the canvas, so it must follow an apply,
 * or the edits on screen are lost. RunScriptCommand keeps the same dialog alive across failed
 * attempts.
 */
#include "commands/ScriptDialog.h"

#include <wx/button.h>
#include <wx/textctrl.h>

#include "base/Prompt.h"
#include "base/TextCodec.h"
#include "commands/DialogFields.h"
#include "model/Messages.h"
#include "model/MyCanvas.h"

// Numbers above wxID_HIGHEST cannot clash with the stock ids, which Apply and Cancel use.
int ScriptDialog::ButtonId(int number) {
    switch (number) {
        case SCRIPT_PREV_SHEET: return wxID_HIGHEST + 1;
        case SCRIPT_NEXT_SHEET: return wxID_HIGHEST + 2;
        case SCRIPT_NEW_SHEET: return wxID_HIGHEST + 3;
        default: return wxID_NONE;
    }
}

ScriptDialog::ScriptDialog(wxWindow* parent, MyCanvas* c)
    : wxDialog(parent, wxID_ANY, ToWx(MenuEditSourceTitle), wxDefaultPosition, wxSize(500, 600)), canvas(c) {
    PlaceDialog(*this, wxPoint(50, 50));
    const wxSize button(75, 25);
    new wxButton(this, wxID_OK, ToWx(ScriptButtonApply), wxPoint(10, 10), button);
    new wxButton(this, ButtonId(SCRIPT_PREV_SHEET), ToWx(ScriptButtonPrev), wxPoint(110, 10), button);
    new wxButton(this, ButtonId(SCRIPT_NEXT_SHEET), ToWx(ScriptButtonNext), wxPoint(210, 10), button);
    new wxButton(this, ButtonId(SCRIPT_NEW_SHEET), ToWx(ScriptButtonNew), wxPoint(310, 10), button);
    new wxButton(this, wxID_CANCEL, ToWx(ScriptButtonCancel), wxPoint(410, 10), button);
    sheetField = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxPoint(10, 45), wxSize(470, 25), wxTE_READONLY);
    // Statements keep their lines: a long one scrolls instead of wrapping.
    editor = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxPoint(10, 75), wxSize(470, 500),
                            wxTE_MULTILINE | wxHSCROLL);
    // Apply and Cancel need no handler: wxDialog ends the modal run itself for wxID_OK and
    // wxID_CANCEL, and RunScriptCommand does the applying.
    Bind(wxEVT_BUTTON, &ScriptDialog::OnScriptPrevSheet, this, ButtonId(SCRIPT_PREV_SHEET));
    Bind(wxEVT_BUTTON, &ScriptDialog::OnScriptNextSheet, this, ButtonId(SCRIPT_NEXT_SHEET));
    Bind(wxEVT_BUTTON, &ScriptDialog::OnScriptNewSheet, this, ButtonId(SCRIPT_NEW_SHEET));
}

void ScriptDialog::ShowSheet() {
    // Sheets count from 0 inside and from 1 on screen: curSheet 0 of 3 shows "Sheet: 1/3".
    sheetField->SetValue(wxString::Format("Sheet: %d/%d", canvas->curSheet + 1, canvas->sheetCount));
    // The editor shows plain line feeds; the reader takes either line end.
    wxString text = ToWx(SheetScript(*canvas));
    text.Replace("\r\n", "\n");
    editor->SetValue(text);
}

std::string ScriptDialog::EditorText() const { return FromWx(editor->GetValue()); }

// Collects the pieces of text that code page 932 cannot hold, so that the reader can still get at
// what was typed. The key is the piece as it appears in EditorText, the value its file name bytes.
// Spaces are kept, as they are part of the piece.
std::map<std::string, std::string> ScriptDialog::NamesAsTyped() const {
    std::map<std::string, std::string> typed;
    const wxString text = editor->GetValue();
    wxString piece;
    // One step past the end supplies a closing ';', so the last piece is handled too: "f(a" gives
    // "f" and then "a".
    for (size_t i = 0; i <= text.size(); i++) {
        const wxUniChar ch = i < text.size() ? text[i] : wxUniChar(';');
        if (ch != '(' && ch != ')' && ch != ',' && ch != ';' && ch != '\n' && ch != '\r') {
            piece += ch;
            continue;
        }
        const std::string held = FromWx(piece);
        const wxCharBuffer file = piece.fn_str();
        // A piece that comes back unchanged from the code page needs no entry. UTF-8 serves where
        // there are no file name bytes.
        if (ToWx(held) != piece) typed[held] = file.data() ? file.data() : piece.utf8_string();
        piece.clear();
    }
    return typed;
}

void ScriptDialog::WalkTo(int direction) {
    bool atEnd = direction < 0 ? canvas->curSheet <= 0 : canvas->curSheet >= canvas->sheetCount - 1;
    // Tested before applying, so a press at either end leaves the edited text as it is, unapplied.
    // With 3 sheets, going forward stops at curSheet 2.
    if (atEnd) return;
    // A text that does not read stays here, on its own sheet, to be mended.
    if (!ApplySheetScript(*canvas, EditorText(), NamesAsTyped())) return;
    if (direction < 0)
        canvas->PrevSheet();
    else
        canvas->NextSheet();
    ShowSheet();
}

void ScriptDialog::OnScriptPrevSheet(wxCommandEvent&) { WalkTo(-1); }
void ScriptDialog::OnScriptNextSheet(wxCommandEvent&) { WalkTo(1); }

void ScriptDialog::OnScriptNewSheet(wxCommandEvent&) {
    // The text must be applied before the insertion, while its own sheet is still the current one.
    if (!ApplySheetScript(*canvas, EditorText(), NamesAsTyped())) return;
    canvas->InsertNewSheet();
    ShowSheet();
}

void RunScriptCommand(MyCanvas& canvas, wxWindow* parent) {
    // The dialog replaces steps and changes the sheet.
    canvas.StopSlideShow();
    ScriptDialog dialog(parent, &canvas);
    dialog.ShowSheet();
    // A text that fails brings the same dialog up again with the text still in the editor. Cancel
    // drops that text alone; what the sheet buttons applied earlier stays.
    while (Prompts().RunModal(dialog) == wxID_OK)
        if (ApplySheetScript(canvas, dialog.EditorText(), dialog.NamesAsTyped())) break;
}
