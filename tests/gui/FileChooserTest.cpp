#include <gtest/gtest.h>
#include <wx/display.h>

#include <string>

#include "base/FileChooser.h"
#include "support/CanvasFixture.h"
#include "support/RealInput.h"

// Every file the program asks for is chosen in this chooser (the prompt
// layer's): it opens within the work area of the screen, its buttons on it.
// ctest runs these once more on a 1024 x 768 screen, as small as a child's
// laptop's, where GTK's own size does not fit.

namespace {

std::string Shown(const wxRect& r) {
    return std::to_string(r.width) + " x " + std::to_string(r.height) + " at (" + std::to_string(r.x) + ", " +
           std::to_string(r.y) + ")";
}

using Choosers = CanvasFixture;

}  // namespace

TEST_F(Choosers, OpenWithinTheWorkArea) {
    const wxRect area = wxDisplay(frame).GetClientArea();
    for (long style : {long(wxFD_OPEN | wxFD_FILE_MUST_EXIST), long(wxFD_SAVE)}) {
        SCOPED_TRACE(style & wxFD_SAVE ? "save" : "open");
        FileChooser chooser(frame, "Choose a file", "", "untitled.qvf", "qvf files (*.qvf)|*.qvf", style);
        chooser.Show();
        EXPECT_TRUE(PumpUntil("the chooser within the work area", [&] { return area.Contains(chooser.Placed()); }))
            << "the chooser stands " << Shown(chooser.Placed()) << " on a work area of " << Shown(area);
        chooser.Hide();
    }
}
