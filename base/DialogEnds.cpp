#include "base/DialogEnds.h"

#include <wx/dialog.h>
#include <wx/event.h>

void CancelOnEscapeAndClose(wxDialog& dialog) {
    // The close box: without a button of the escape id, the toolkit ends
    // the dialog with wxID_CANCEL.
    dialog.SetEscapeId(wxID_CANCEL);
    // Escape: without that button the toolkit passes the key on and nothing
    // ends the dialog; the key does what the close box does. The dialog
    // hears it before the control with the focus does.
    wxDialog* d = &dialog;
    dialog.Bind(wxEVT_CHAR_HOOK, [d](wxKeyEvent& e) {
        if (e.GetKeyCode() != WXK_ESCAPE) {
            e.Skip();
            return;
        }
        d->Close();
    });
}
