#include "base/FileChooser.h"

// wx keeps no size or place of its own for a native chooser: GTK's, which
// wx runs on, are asked and set.

#include <gtk/gtk.h>
#include <wx/display.h>

#include <algorithm>

namespace {

// What a window manager may add about a window: borders and a title bar.
const wxSize kFrame(16, 48);

GtkWindow* gtkWindow(const wxWindow* w) { return reinterpret_cast<GtkWindow*>(w->GetHandle()); }

}  // namespace

FileChooser::FileChooser(wxWindow* parent, const wxString& caption, const wxString& folder, const wxString& name,
                         const wxString& wildcard, long style)
    : wxFileDialog(parent, caption, folder, name, wildcard, style) {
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
