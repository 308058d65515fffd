/*
 * Shows five point styles, five line styles and a background as name boxes, and hands the chosen
 * names back as text. The constructor turns each index into a name from the tables here; Choice
 * collects the boxes' text, which ApplyAppearance looks up in the same tables to get indexes
 * again. Nothing here changes the canvas or a sheet.
 */
#include "commands/AppearanceDialog.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/stattext.h>

#include "base/TextCodec.h"
#include "commands/DialogFields.h"
#include "model/Messages.h"

// The position is the style index that canvas and sheets keep, so a name put in the middle would
// shift those after it. Skeleton has a single entry, 15, so the later families start at 16, 21, 26
// and 31.
const char* const StyleNames[STYLE_NAME_COUNT] = {
    "Standard1", "Standard2", "Standard3", "Standard4", "Standard5",  //
    "Cat1",      "Cat2",      "Cat3",      "Cat4",      "Cat5",       //
    "Star1",     "Star2",     "Star3",     "Star4",     "Star5",      //
    "Skeleton",                                                       //
    "Lumen1",    "Lumen2",    "Lumen3",    "Lumen4",    "Lumen5",     //
    "TARN1",     "TARN2",     "TARN3",     "TARN4",     "TARN5",      //
    "Pastel1",   "Pastel2",   "Pastel3",   "Pastel4",   "Pastel5",    //
    "User1",     "User2",     "User3",     "User4",     "User5",
};

// Indexed apart from the styles: Skeleton is 5 here but 15 above.
const char* const BackgroundNames[BACKGROUND_NAME_COUNT] = {
    "QV1", "QV2", "QV3", "Cat", "Star", "Skeleton", "Lumen", "TARN", "Pastel", "User1", "User2", "User3",
};

AppearanceDialog::AppearanceDialog(wxWindow* parent, const int ptStyles[5], const int lnStyles[5], int bgIndex)
    : wxDialog(parent, wxID_ANY, ToWx(EditTextDlogTitle), wxDefaultPosition, wxSize(770, 250)) {
    PlaceDialog(*this, wxPoint(15, 15));
    const char* const pointLabels[5] = {MenuPt1, MenuPt2, MenuPt3, MenuPt4, MenuPt5};
    const char* const lineLabels[5] = {MenuLine1, MenuLine2, MenuLine3, MenuLine4, MenuLine5};
    for (int s = 0; s < 5; s++) new wxStaticText(this, wxID_ANY, ToWx(pointLabels[s]), wxPoint(10, 10 + 30 * s));
    for (int s = 0; s < 5; s++) new wxStaticText(this, wxID_ANY, ToWx(lineLabels[s]), wxPoint(200, 10 + 30 * s));
    new wxStaticText(this, wxID_ANY, ToWx(MenuAppearBG), wxPoint(10, 175));

    // Wider than the 100 pixels the rows leave room for at least: GTK's drop-down
    // arrow would leave only "Standa" of "Standard1" to read.
    const wxSize boxSize(130, 20);
    // Slot s shares the row of its labels, at 10 + 30 * s: the last, slot 4, is at 130, clear of
    // the background row at 175.
    for (int s = 0; s < 5; s++) {
        pointBox[s] = NameBox(this, ID_POINT_BOX + s, StyleNames, STYLE_NAME_COUNT, ptStyles[s],
                              wxPoint(60, 10 + 30 * s), boxSize);
        lineBox[s] = NameBox(this, ID_LINE_BOX + s, StyleNames, STYLE_NAME_COUNT, lnStyles[s],
                             wxPoint(250, 10 + 30 * s), boxSize);
    }
    backgroundBox = NameBox(this, ID_BACKGROUND_BOX, BackgroundNames, BACKGROUND_NAME_COUNT, bgIndex,
                            wxPoint(60, 175), boxSize);
    // The default button: Enter in a name box presses it.
    (new wxButton(this, wxID_OK, "Ok", wxPoint(250, 175), wxSize(80, 20)))->SetDefault();
    new wxButton(this, wxID_CANCEL, "Cancel", wxPoint(340, 175), wxSize(80, 20));
}

// Reads the live controls, so the dialog must still exist. Text that matches no table entry is
// passed on as it stands; ApplyAppearance then skips that slot.
AppearanceChoice AppearanceDialog::Choice() const {
    AppearanceChoice c;
    for (int s = 0; s < 5; s++) {
        c.point[s] = FromWx(pointBox[s]->GetValue());
        c.line[s] = FromWx(lineBox[s]->GetValue());
    }
    c.background = FromWx(backgroundBox->GetValue());
    return c;
}
