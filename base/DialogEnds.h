#pragma once

class wxDialog;

// How the program's dialogs end when the child backs out. The toolkit ends
// a dialog on Escape and on its close box with its Cancel button; a dialog
// that has none it ends on Escape with its affirmative button, and on the
// close box with that button too, as if "Ok" had been pressed. Every dialog
// of the program with a Cancel button keeps the toolkit's way; one without
// calls this once built, and then Escape and the close box end it with
// wxID_CANCEL, never with its "Ok".
void CancelOnEscapeAndClose(wxDialog& dialog);
