#pragma once

// Label fonts by point size, made once per size and kept: a font made per
// label per frame costs more than drawing the label.

#include <wx/font.h>

#include <map>

class LabelFonts {
public:
    // The default family at that size, normal style and weight (sizes below 1
    // are taken as 1).
    const wxFont& Get(int pointSize) {
        if (pointSize < 1) pointSize = 1;
        auto it = fonts_.find(pointSize);
        if (it == fonts_.end())
            it = fonts_.emplace(pointSize, wxFont(pointSize, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL,
                                                  wxFONTWEIGHT_NORMAL, false)).first;
        return it->second;
    }
    int Count() const { return int(fonts_.size()); }

private:
    std::map<int, wxFont> fonts_;
};
