#pragma once

// Where a print to a file wrote. The toolkit prints through GTK, whose own
// file printer writes the file itself and says done whatever the file took;
// the program learns its name from GTK's settings to look at it after.

#include <string>

class wxPrintData;

// The file system's name of the file GTK's file printer wrote with data's
// settings; empty when they print to a printer, or name no local file.
std::string PrintedFile(const wxPrintData& data);
