#pragma once

#include <wx/dc.h>
#include <wx/print.h>

// Runs a printout's life cycle for its one page on dc, as the toolkit's
// printing does, with dc's size as the page; true when every step agreed.
inline bool PrintOnePage(wxPrintout& printout, wxDC& dc) {
    int w = 0, h = 0;
    dc.GetSize(&w, &h);
    printout.SetDC(&dc);
    printout.SetPageSizePixels(w, h);
    printout.SetPaperRectPixels(wxRect(0, 0, w, h));
    printout.SetPPIScreen(96, 96);
    printout.SetPPIPrinter(300, 300);
    printout.OnPreparePrinting();
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    printout.OnBeginPrinting();
    bool ok = printout.OnBeginDocument(from, to) && printout.HasPage(from) && printout.OnPrintPage(from);
    printout.OnEndDocument();
    printout.OnEndPrinting();
    printout.SetDC(nullptr);
    return ok;
}
