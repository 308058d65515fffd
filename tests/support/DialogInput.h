#pragma once

#include <wx/button.h>
#include <wx/event.h>
#include <wx/radiobut.h>

#include "app/CommandIds.h"

// Presses controls of a dialog the way a click does: through their events,
// which rise to the dialog's handlers; and gives the main window a command
// as its menu or toolbar would.
namespace dialoginput {

inline void Press(wxWindow* dialog, int id) {
    wxWindow* button = dialog->FindWindow(id);
    if (!button) return;
    wxCommandEvent e(wxEVT_BUTTON, id);
    e.SetEventObject(button);
    button->ProcessWindowEvent(e);
}

inline void Choose(wxRadioButton* radio) {
    radio->SetValue(true);
    wxCommandEvent e(wxEVT_RADIOBUTTON, radio->GetId());
    e.SetEventObject(radio);
    e.SetInt(1);
    radio->ProcessWindowEvent(e);
}

inline void Command(wxWindow* frame, int number) {
    wxCommandEvent e(wxEVT_MENU, ToolkitId(number));
    e.SetEventObject(frame);
    frame->ProcessWindowEvent(e);
}

}  // namespace dialoginput
