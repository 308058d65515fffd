#pragma once

#include <string>

#include <wx/dialog.h>

class MyCanvas;
class wxComboBox;

// Point and line style names by style index (both kinds share one table) and
// background names by background index: what a theme puts in the slots, and
// "User1" ... for the indexes no theme uses.
enum { STYLE_NAME_COUNT = 36, BACKGROUND_NAME_COUNT = 12 };
extern const char* const StyleNames[STYLE_NAME_COUNT];
extern const char* const BackgroundNames[BACKGROUND_NAME_COUNT];

// The names left in the boxes when the dialog closed with Ok, code page 932.
struct AppearanceChoice {
    std::string point[5];
    std::string line[5];
    std::string background;
};

// Chooses each point style slot's and line style slot's style and the sheet's
// background by name, mixing families. It only shows the values it was given.
class AppearanceDialog : public wxDialog {
public:
    // Box numbers: point slot s is s, line slot s is 5 + s.
    enum { ID_POINT_BOX = 0, ID_LINE_BOX = 5, ID_BACKGROUND_BOX = 7003 };

    AppearanceDialog(wxWindow* parent, const int ptStyles[5], const int lnStyles[5], int bgIndex);

    AppearanceChoice Choice() const;

    wxComboBox* pointBox[5] = {};
    wxComboBox* lineBox[5] = {};
    wxComboBox* backgroundBox = nullptr;
};

// Gives each slot, and the background, whose name matches a table entry that
// index, in the canvas and in the current sheet's record, and reloads its
// picture; a name that matches nothing leaves its slot as it was.
void ApplyAppearance(MyCanvas& canvas, const AppearanceChoice& choice);

// The customising command: the dialog over the canvas, applied after Ok.
void RunAppearanceCommand(MyCanvas& canvas);
