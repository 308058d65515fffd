#include "interaction/Builders.h"

// The builders of lines through selected points and of the midpoint. None
// looks for an equal step first: a second line through the same points is
// dropped again by the coincidence test.

using namespace builders;

namespace {

// The line through the first two selected points, as a segment when clip.
void joinSelectedPoints(MyCanvas* c, bool clip) {
    if (c->selPoints.count < 2) return;
    GPoint* p1 = c->selPoints.items[0];
    GPoint* p2 = c->selPoints.items[1];
    if (p1 == p2 || !HasLineRoom(c)) return;
    GConst* s = nullptr;
    // Two distinct points at one place start the line as (0 : 0 : 1).
    GLine* l = NewLineStep(c, CONST_JOIN, X(p1), Y(p1), X(p2), Y(p2), &s);
    l->segment = clip;
    s->PInput1 = p1;
    s->PInput2 = p2;
    c->WriteConst(s);
    c->AssignIncident(l, p1, 0.0);
    c->AssignIncident(l, p2, 1.0);
    // A segment keeps its end points at 0 and 1, where it is drawn between.
    if (!clip) c->ResetLineIcPara(l);
    SelectAndTest(c, l, true);
    Finish(c);
}

// A parallel or a perpendicular to the first selected line through the first selected point.
void lineToLine(MyCanvas* c, int type) {
    if (c->selPoints.count < 1 || c->selLines.count < 1 || !HasLineRoom(c)) return;
    GPoint* p = c->selPoints.items[0];
    GConst* s = nullptr;
    NewLineThrough(c, type, p, &s);
    s->LInput1 = c->selLines.items[0];
    s->PInput1 = p;
    EndLineThrough(c, s, p, true);
}

}  // namespace

void MyCanvas::ConstDefLine() { joinSelectedPoints(this, false); }

void MyCanvas::ConstDefClippingLine() { joinSelectedPoints(this, true); }

void MyCanvas::LineClippingon() {
    for (int i = 0; i < selLines.count; i++) selLines.items[i]->segment = true;
    Refresh(false);
}

void MyCanvas::ConstDefSegment() {
    if (selPoints.count == 2)
        ConstDefClippingLine();
    else if (selLines.count > 0)
        LineClippingon();
}

void MyCanvas::ConstDefPara() { lineToLine(this, CONST_PARALLEL); }

void MyCanvas::ConstDefPerp() { lineToLine(this, CONST_PERP); }

void MyCanvas::ConstDefBisector() {
    if (selPoints.count < 3 || !HasLineRoom(this)) return;
    GPoint* vertex = selPoints.items[1];
    GConst* s = nullptr;
    NewLineThrough(this, CONST_3P_BISECTOR, vertex, &s);
    s->PInput1 = selPoints.items[0];
    s->PInput2 = vertex;
    s->PInput3 = selPoints.items[2];
    EndLineThrough(this, s, vertex, true);
}

void MyCanvas::ConstDefMid() {
    Room room;
    room.points = 1;
    if (selPoints.count < 2 || !HasRoom(room)) return;
    GPoint* p1 = selPoints.items[0];
    GPoint* p2 = selPoints.items[1];
    GConst* s = NewConst(CONST_MID);
    // Placed at once from the real positions, so it is real even when they are not.
    GPoint* m = NewPoint(CComplex((X(p1) + X(p2)) * 0.5, 0), CComplex((Y(p1) + Y(p2)) * 0.5, 0));
    GiveName(m, nextName[NAME_POINT]);
    s->PInput1 = p1;
    s->PInput2 = p2;
    s->POutput = m;
    WriteConst(s);
    AssignPoint(m);
    SelectAndTest(this, m, true);
    Finish(this);
}
