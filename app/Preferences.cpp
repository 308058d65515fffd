#include "app/MyFrame.h"
#include "model/MyCanvas.h"

// The preferences file is read once the application shell has its own
// reader; until then the defaults stand.
void MyCanvas::ReadPrefFile() {}

// Rewrites the preferences file; writes nothing yet.
void MyCanvas::WritePrefFile() {}

// Switches the activity log.
void MyFrame::OnLogfile(wxCommandEvent&) {}
