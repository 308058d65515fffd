/*
 * Tests the target's run-time type, then requires all four scale factors to be exactly 1.
 */
#include "render/KeptPictures.h"

#include <wx/dc.h>
#include <wx/dcmemory.h>

bool TakesKeptPictures(wxDC& dc) {
    if (!dynamic_cast<wxMemoryDC*>(&dc)) return false;
    double s[4];
    dc.GetUserScale(&s[0], &s[1]);
    dc.GetLogicalScale(&s[2], &s[3]);
    return s[0] == 1 && s[1] == 1 && s[2] == 1 && s[3] == 1;
}
