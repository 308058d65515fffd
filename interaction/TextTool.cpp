// The text tool's release: it renames the point under it, edits the text
// under it, or types a new text there, all in one dialog. Renames and edits
// make no step and log nothing, so undo does not take them back.

#include <wx/colour.h>
#include <wx/radiobut.h>

#include <algorithm>
#include <cmath>
#include <climits>

#include "base/Prompt.h"
#include "base/TextCodec.h"
#include "interaction/EditTextDialog.h"
#include "interaction/TextPlacement.h"
#include "model/Messages.h"
#include "model/MyCanvas.h"
#include "model/TextValues.h"
#include "model/ViewTransform.h"
#include "script/StatementCut.h"

namespace {

bool sizeFits(int n) { return n >= 5 && n <= 100; }

// A text's size as the size field shows it: its whole part.
int wholeSize(double size) {
    if (!std::isfinite(size)) return 0;
    return static_cast<int>(std::clamp(std::floor(size), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// Runs the dialog, its colour chooser starting from (r, g, b); the answer
// after "Ok", else false.
bool run(MyCanvas* c, MyEditTextDialog& d, int r, int g, int b, EditTextAnswer* answer) {
    c->colourData.SetColour(wxColour(r & 255, g & 255, b & 255));
    d.colourData = c->colourData;
    if (Prompts().RunModal(d) != wxID_OK) return false;
    *answer = ReadEditTextDialog(d);
    c->colourData = d.colourData;
    return true;
}

void applyLook(GText* t, const EditTextAnswer& a) {
    t->centred = a.centred;
    t->red = a.r;
    t->green = a.g;
    t->blue = a.b;
    t->fontSize = sizeFits(a.size) ? a.size : 18.0;
}

void renamePoint(MyCanvas* c, GPoint* p) {
    int* colour = c->pointNameColour;
    MyEditTextDialog d(c, ToWx(p->name), p->labelSize, false, colour[0], colour[1], colour[2]);
    const std::string opened = ReadEditTextDialog(d).text;
    EditTextAnswer a;
    if (!run(c, d, colour[0], colour[1], colour[2], &a)) return;
    colour[0] = a.r;
    colour[1] = a.g;
    colour[2] = a.b;
    if (sizeFits(a.size)) {
        p->labelSize = a.size;
        c->labelSize = a.size;
    } else {
        p->labelSize = 14;
    }
    // Left as it opened, the name stays, whatever it holds.
    if (a.text == opened) return;
    // The name is how the document refers to the point: one it could not
    // read back would lose the figure at the next opening.
    if (!PointNameAllowed(*c, p, a.text)) {
        Prompts().Message(NameRefused, EditTextDlogTitle);
        return;
    }
    p->name = a.text;
    c->SkipTakenNames();
}

void editText(MyCanvas* c, GText* t) {
    std::string shown = t->text;
    RemoveYenCommaOnText(shown);
    MyEditTextDialog d(c, ToWx(shown), wholeSize(t->fontSize), true, t->red, t->green, t->blue);
    SetAlignment(d, t->centred);
    // What the field opened with, as it reads back: left as it was, the
    // stored bytes stay exactly as they are.
    const std::string opened = ReadEditTextDialog(d).text;
    EditTextAnswer a;
    if (!run(c, d, t->red, t->green, t->blue, &a)) return;
    if (a.text != opened) {
        t->text = a.text;
        AddYenCommaOnText(t->text);
    }
    applyLook(t, a);
}

void createText(MyCanvas* c, int px, int py) {
    const int* colour = c->textColour;
    MyEditTextDialog d(c, "X", 18, true, colour[0], colour[1], colour[2]);
    SetAlignment(d, false);
    EditTextAnswer a;
    if (!run(c, d, colour[0], colour[1], colour[2], &a)) return;
    // A text without its step, or a step without its text, would break
    // undo and the document: with either pool full nothing is made.
    MyCanvas::Room need;
    need.texts = 1;
    if (!c->HasRoom(need)) return;

    GText* t = c->NewText(a.text);
    c->curText = t;
    AddYenCommaOnText(t->text);
    applyLook(t, a);
    t->x = px;
    t->y = py;
    c->GiveName(t, c->nextName[MyCanvas::NAME_TEXT]);
    c->AssignText(t);
    GConst* s = c->NewConst(CONST_TEXT);
    c->curConst = s;
    s->TextOutput = t;
    c->WriteConst(s);
    // The content is data, never a format.
    c->WriteLogFile(t->text + "\n");
}

}  // namespace

TextJob ChooseTextJob(MyCanvas& c, int px, int py, GPoint** point) {
    const ViewWindow v = c.View();
    double x = ToWorldX(v, px), y = ToWorldY(v, py);
    *point = nullptr;
    if (c.Snapping(c.ptHead, &x, &y, point)) return TextJob::Rename;
    *point = nullptr;
    if (c.Snap2Text(c.txHead, px, py)) return TextJob::Edit;
    return TextJob::Create;
}

bool PointNameAllowed(const MyCanvas& c, const GPoint* p, const std::string& name) {
    return NameFitsScript(name) && !c.NameTaken(name, p);
}

void MyCanvas::LUp_Text(wxPoint& pt) {
    GPoint* p = nullptr;
    switch (ChooseTextJob(*this, pt.x, pt.y, &p)) {
        case TextJob::Rename: renamePoint(this, p); break;
        case TextJob::Edit: editText(this, curText); break;
        case TextJob::Create: createText(this, pt.x, pt.y); break;
    }
}
