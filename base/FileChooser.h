#pragma once

#include <wx/filedlg.h>

// The toolkit's file chooser, within the work area of its screen. GTK sizes
// it by its font, or as it was left last, whatever the screen: on a small
// laptop's its buttons lay below the edge. wx leaves the size and place of
// this native window to GTK, so they are set there, once it shows.
class FileChooser : public wxFileDialog {
public:
    FileChooser(wxWindow* parent, const wxString& caption, const wxString& folder, const wxString& name,
                const wxString& wildcard, long style);
    // Where it stands on the screen, as GTK has it.
    wxRect Placed() const;

private:
    void fitOnScreen(wxShowEvent& event);
};
