#include "base/FileChooser.h"

// wx keeps no size or place of its own for a native chooser: GTK's, which
// wx runs on, are asked and set.

#include <gtk/gtk.h>
#include <wx/display.h>

#include <algorithm>

#include "base/TextCodec.h"
#include "base/WorkingFolder.h"

namespace {

// What a window manager may add about a window: borders and a title bar.
const wxSize kFrame(16, 48);

GtkWindow* gtkWindow(const wxWindow* w) { return reinterpret_cast<GtkWindow*>(w->GetHandle()); }

// Where a chooser given no folder opens: the working folder, or, where it
// was removed or its share went away, the home folder, which the toolkit
// would not choose before its English box that it could not tell.
wxString startingIn(const wxString& folder) {
    if (!folder.empty()) return folder;
    const std::string here = WorkingFolder();
    return here.empty() ? wxGetHomeDir() : PathToWx(here);
}

}  // namespace

FileChooser::FileChooser(wxWindow* parent, const wxString& caption, const wxString& folder, const wxString& name,
                         const wxString& wildcard, long style)
    : wxFileDialog(parent, caption, startingIn(folder), name, wildcard, style) {
    Bind(wxEVT_SHOW, &FileChooser::fitOnScreen, this);
}

wxRect FileChooser::Placed() const {
    wxRect r;
    gtk_window_get_position(gtkWindow(this), &r.x, &r.y);
    gtk_window_get_size(gtkWindow(this), &r.width, &r.height);
    return r;
}

void FileChooser::fitOnScreen(wxShowEvent& event) {
    event.Skip();
    if (!event.IsShown()) return;
    // The chooser's own place is not known to wx; its parent's is.
    const wxRect area = wxDisplay(GetParent() ? GetParent() : this).GetClientArea();
    const wxRect placed = Placed();
    if (area.Contains(wxRect(placed.GetPosition(), placed.GetSize() + kFrame))) return;
    // As large as GTK made it, where that fits, and in the middle.
    const int width = std::min(placed.width, area.width - kFrame.x);
    const int height = std::min(placed.height, area.height - kFrame.y);
    gtk_window_resize(gtkWindow(this), width, height);
    gtk_window_move(gtkWindow(this), area.x + (area.width - width - kFrame.x) / 2,
                    area.y + (area.height - height - kFrame.y) / 2);
}
