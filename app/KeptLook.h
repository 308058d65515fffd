#pragma once

// Everything the theme setter changes, kept so that a figure can be drawn in
// another theme and the canvas put back exactly as it was: also styles and
// colours a dialog or a document set apart from the theme, which applying the
// old theme again would lose.

#include <vector>

#include <wx/pen.h>

#include "model/DrawnStyles.h"

class MyCanvas;

class KeptLook {
public:
    explicit KeptLook(MyCanvas& canvas);
    // Puts the kept look back on the canvas and the theme menu's tick on its
    // theme; the background is tiled again at the next paint.
    void Restore();

private:
    struct Rgb3 {
        int r, g, b;
    };
    MyCanvas& canvas_;
    int sheet_;
    int theme_;
    int ptStyle_[5], lnStyle_[5], bgIndex_;
    int sheetPtStyle_[5], sheetLnStyle_[5], sheetBgIndex_;
    DrawnStyles drawnStyles_;
    int textColour_[3], highlightColour_[3], pointNameColour_[3], bracketColour_[3];
    int angleR_[5], angleG_[5], angleB_[5];
    wxPen axisPen_, tickPen_;
    // The current sheet's angle marks and brackets, in list order.
    std::vector<Rgb3> angles_, brackets_;
};
