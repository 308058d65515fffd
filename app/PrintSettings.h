#pragma once

// The print settings of the run: made at the first print command and freed at
// exit, so that page set-up's choices and a successful print's settings reach
// every later print and preview.

class wxPageSetupDialogData;
class wxPrintData;

extern wxPrintData* g_printData;
extern wxPageSetupDialogData* g_pageSetupData;
