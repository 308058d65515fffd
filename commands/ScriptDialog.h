#pragma once

#include <map>
#include <string>

#include <wx/dialog.h>

class MyCanvas;
class wxTextCtrl;

// Edits the current sheet as construction statements. The sheet buttons apply
// the text to the sheet being left and walk at once; the apply button ends
// the dialog, and the command applies the text then.
class ScriptDialog : public wxDialog {
public:
    // The sheet buttons' numbers are the program's own; the toolkit refuses
    // ids that large, so each button gets one it accepts from ButtonId.
    enum { SCRIPT_PREV_SHEET = 57617, SCRIPT_NEXT_SHEET = 57616, SCRIPT_NEW_SHEET = 57626 };
    static int ButtonId(int number);

    ScriptDialog(wxWindow* parent, MyCanvas* canvas);

    // Writes the current sheet's number and script into the dialog.
    void ShowSheet();
    // The editor's text, code page 932.
    std::string EditorText() const;
    // The pieces of it between the script's separators that code page 932
    // cannot hold: as EditorText() holds them -> as typed, in the file
    // system's bytes.
    std::map<std::string, std::string> NamesAsTyped() const;

    wxTextCtrl* sheetField = nullptr;
    wxTextCtrl* editor = nullptr;

private:
    void OnScriptPrevSheet(wxCommandEvent& event);
    void OnScriptNextSheet(wxCommandEvent& event);
    void OnScriptNewSheet(wxCommandEvent& event);
    void WalkTo(int direction);

    MyCanvas* canvas;
};

// The script of the current sheet as the writer makes it.
std::string SheetScript(MyCanvas& canvas);

// Replaces the current sheet's steps by what text reads into. Reading comes
// first: when the text has an error, its message is shown and the sheet is
// left as it was (false). Every object of the old steps is freed. typed:
// the names text holds for ones typed that it cannot (NamesAsTyped).
bool ApplySheetScript(MyCanvas& canvas, const std::string& text,
                      const std::map<std::string, std::string>& typed = {});

// The script-editing command: the dialog over parent, applied after the
// apply button; a text that does not read brings the dialog back with it.
void RunScriptCommand(MyCanvas& canvas, wxWindow* parent);
