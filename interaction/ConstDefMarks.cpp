#include "interaction/Builders.h"

// Angle marks and brackets: drawn on points, tested against nothing.

using namespace builders;

namespace {

// Selects the new mark or bracket, evaluated into place, and ends.
template <class T>
void show(MyCanvas* c, T* made) {
    c->EvaluateConst(c->cnHead);
    c->ClearAllHilights();
    c->Sethilighted(made);
    Finish(c);
}

}  // namespace

GAngle* builders::NewAngleMark(MyCanvas* c, GPoint* p1, GPoint* vertex, GPoint* p3) {
    MyCanvas::Room room;
    room.angles = 1;
    if (!c->HasRoom(room)) return nullptr;
    GConst* s = c->NewConst(CONST_3P_ANGLE);
    // Hidden until the evaluation gives it its value.
    GAngle* a = c->NewAngle(0.0);
    c->GiveName(a, c->nextName[MyCanvas::NAME_ANGLE]);
    s->PInput1 = p1;
    s->PInput2 = vertex;
    s->PInput3 = p3;
    s->AngleOutput = a;
    c->WriteConst(s);
    c->AssignAngle(a);
    show(c, a);
    return a;
}

void MyCanvas::ConstDefAngle() {
    if (selPoints.count < 3) return;
    GPoint *p1 = selPoints.items[0], *p2 = selPoints.items[1], *p3 = selPoints.items[2];
    if (p1 != p2 && p2 != p3 && p1 != p3) NewAngleMark(this, p1, p2, p3);
}

void MyCanvas::ConstDefBracket() {
    Room room;
    room.brackets = 1;
    if (selPoints.count < 2) return;
    GPoint *p1 = selPoints.items[0], *p2 = selPoints.items[1];
    if (p1 == p2 || !HasRoom(room)) return;
    GConst* s = NewConst(CONST_BRACKET);
    GBracket* b = NewBracket(p1, p2);
    SetBracketName(b);
    s->PInput1 = p1;
    s->PInput2 = p2;
    s->BracketOutput = b;
    WriteConst(s);
    AssignBracket(b);
    show(this, b);
}
