#include "commands/Property.h"

#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "base/Prompt.h"
#include "base/TextCodec.h"
#include "commands/AnglePropertyDialog.h"
#include "commands/BracketPropertyDialog.h"
#include "commands/DialogFields.h"
#include "model/MyCanvas.h"

// The property command: the look of the first selected bracket and angle mark,
// edited in their dialogs. A change of look is no construction step: nothing
// is logged, undone or repainted here; the repaint tick shows it.

namespace {

void applyColour(const std::string& r, const std::string& g, const std::string& b, int& red, int& green, int& blue) {
    red = IntWithin(r, 0, 255, red);
    green = IntWithin(g, 0, 255, green);
    blue = IntWithin(b, 0, 255, blue);
}

BracketEdit editOf(const BracketPropertyDialog& d) {
    BracketEdit e;
    e.red = d.RedText();
    e.green = d.GreenText();
    e.blue = d.BlueText();
    e.styleOn = d.styleRadio->GetValue();
    e.captionOn = d.captionRadio->GetValue();
    e.styleText = FromWx(d.styleList->GetValue());
    e.caption = FromWx(d.captionField->GetValue());
    e.height = FromWx(d.heightField->GetValue());
    return e;
}

AngleEdit editOf(const AnglePropertyDialog& d) {
    AngleEdit e;
    e.red = d.RedText();
    e.green = d.GreenText();
    e.blue = d.BlueText();
    e.styleText = FromWx(d.styleList->GetValue());
    e.size = FromWx(d.sizeField->GetValue());
    return e;
}

}  // namespace

void ApplyBracketEdit(const BracketEdit& e, GBracket& b) {
    applyColour(e.red, e.green, e.blue, b.red, b.green, b.blue);
    if (e.captionOn) {
        b.caption = e.caption;
        b.kind = -1;
    }
    if (e.styleOn) b.kind = NamedIndex(e.styleText, BracketStyleNames, 5, b.kind);
    b.height = RealWithin(e.height, -0.5, 0.5, b.height);
}

void ApplyAngleEdit(const AngleEdit& e, GAngle& a) {
    applyColour(e.red, e.green, e.blue, a.red, a.green, a.blue);
    a.style = NamedIndex(e.styleText, AngleStyleNames, 5, a.style);
    a.size = IntWithin(e.size, 20, 100, a.size);
}

void MyCanvas::OnProperty() {
    if (selBrackets.count > 0) {
        GBracket* b = selBrackets.items[0];
        BracketPropertyDialog dialog(this, b);
        if (Prompts().RunModal(dialog) == wxID_OK) ApplyBracketEdit(editOf(dialog), *b);
    }
    // The angle mark's turn comes whatever happened to the bracket.
    if (selAngles.count > 0) {
        GAngle* a = selAngles.items[0];
        AnglePropertyDialog dialog(this, a);
        if (Prompts().RunModal(dialog) == wxID_OK) ApplyAngleEdit(editOf(dialog), *a);
    }
}
