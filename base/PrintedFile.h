#pragma once

// Where a print to a file writes. The toolkit prints through GTK, whose own
// file printer writes the file itself and says done whatever the file took;
// the program learns its name from GTK's settings to look at it before GTK
// opens it, and after.

#include <functional>
#include <string>

class wxPrintData;

// The file system's name of the file GTK's file printer wrote with data's
// settings; empty when they print to a printer, or name no local file.
std::string PrintedFile(const wxPrintData& data);

// Gives data's settings, where they name no file nor folder to print to, the
// folder GTK's file printer would choose but the working folder: GTK offers
// a file in the user's documents folder, and where the user has none, in the
// working folder, which it looks at on the window's thread as the print
// begins, and which may lie on a share that stopped answering. The home
// folder is offered there instead.
void KeepPrintsOutOfTheWorkingFolder(wxPrintData& data);

// Runs print, a print through the toolkit's GTK printing, giving check the
// file GTK's file printer is to write once the print dialog has named it
// and before anything is written there: GTK opens it on the window's
// thread, where a FIFO would hold the window until a reader came. Where
// check answers false the print is cancelled, nothing written. Whether it
// was.
bool PrintCheckingFile(const std::function<void()>& print, const std::function<bool(const std::string&)>& check);
