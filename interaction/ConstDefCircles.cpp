#include "interaction/Builders.h"

// The circle builders: by centre and point, by compass (a radius taken from
// two points, or from a segment, carried to a centre) and through three
// points with the centre as a point of its own.

using namespace builders;

namespace {

bool hasCircleRoom(MyCanvas* c) {
    MyCanvas::Room room;
    room.circles = 1;
    return c->HasRoom(room);
}

// Puts the given points, repeats included, at the front of the point selection.
void choosePoints(MyCanvas* c, GPoint* p1, GPoint* p2, GPoint* p3) {
    c->ClearAllHilights();
    GPoint* chosen[3] = {p1, p2, p3};
    for (GPoint* p : chosen) {
        if (!p) break;
        p->selected = true;
        c->selPoints.items[c->selPoints.count++] = p;
    }
}

// Centre point 1 through point 2.
GCircle* circleByCentre(MyCanvas* c) {
    GPoint* centre = c->selPoints.items[0];
    GPoint* on = c->selPoints.items[1];
    if (!hasCircleRoom(c)) return nullptr;
    GConst* s = c->NewConst(CONST_MULTI_CIRCLE);
    double dx = X(centre) - X(on), dy = Y(centre) - Y(on);
    GCircle* k = c->NewCircle(X(centre), Y(centre), dx * dx + dy * dy);
    c->SetCircleName(k);
    s->PInput1 = centre;
    s->PInput2 = on;
    s->COutput = k;
    c->WriteConst(s);
    c->AssignCircle(k);
    c->AssignIncident(k, on, 0.0);
    // At its angle about the centre, as a document read records it.
    c->ResetCircleIcPara(k);
    bool kept = SelectAndTest(c, k, true);
    Finish(c);
    return kept ? k : nullptr;
}

// The compass circle about a point with the distance of the first two as its
// radius, and the segment between those two unless they are joined already.
GCircle* compassAndSegment(MyCanvas* c) {
    GPoint* p1 = c->selPoints.items[0];
    GPoint* p2 = c->selPoints.items[1];
    GConst* join = nullptr;
    bool joined = c->FindJoinFromCns(c->cnHead, p1, p2, &join);
    MyCanvas::Room room;
    room.circles = 1;
    room.lines = joined ? 0 : 1;
    room.steps = joined ? 1 : 2;
    if (!c->HasRoom(room)) return nullptr;
    GCircle* k = c->ConstDefCompass();
    if (joined) return k;
    choosePoints(c, p1, p2, nullptr);
    c->ConstDefClippingLine();
    if (k) c->Sethilighted(k);
    return k;
}

// The compass circle about the point whose radius is the length of the segment.
GCircle* compassFromSegment(MyCanvas* c) {
    GConst* s = nullptr;
    if (!FindLnFromCn(c->cnHead, c->selLines.items[0], &s) || s->Type != CONST_JOIN || !s->PInput1 || !s->PInput2)
        return nullptr;
    if (!hasCircleRoom(c)) return nullptr;
    // The point may be an end of the segment: repeats are wanted here.
    choosePoints(c, s->PInput1, s->PInput2, c->selPoints.items[0]);
    return c->ConstDefCompass();
}

}  // namespace

GCircle* MyCanvas::ConstDefCircle() {
    if (selPoints.count == 2) return circleByCentre(this);
    if (selPoints.count == 3) return compassAndSegment(this);
    if (selPoints.count == 1 && selLines.count == 1) return compassFromSegment(this);
    return nullptr;
}

GCircle* MyCanvas::ConstDefCompass() {
    if (selPoints.count < 3 || !hasCircleRoom(this)) return nullptr;
    GConst* s = NewConst(CONST_COMPASS);
    s->PInput1 = selPoints.items[0];
    s->PInput2 = selPoints.items[1];
    s->PInput3 = selPoints.items[2];
    // The evaluation gives it its centre and radius.
    GCircle* k = NewCircle(0, 0, 1);
    AssignCircle(k);
    s->COutput = k;
    SetCircleName(k);
    WriteConst(s);
    EvaluateConst(cnHead);
    bool kept = SelectAndTest(this, k, true);
    Finish(this);
    return kept ? k : nullptr;
}

void MyCanvas::ConstDefCircleBy3() {
    Room room;
    room.points = 1;
    room.circles = 1;
    room.steps = 2;
    if (selPoints.count < 3 || !HasRoom(room)) return;
    GPoint* p[3] = {selPoints.items[0], selPoints.items[1], selPoints.items[2]};

    GConst* centreStep = NewConst(CONST_ORTHOCENTER);
    centreStep->PInput1 = p[0];
    centreStep->PInput2 = p[1];
    centreStep->PInput3 = p[2];
    // The circumcentre in homogeneous form: collinear points put it at infinity.
    CComplex u[3], v[3];
    for (int i = 0; i < 3; i++) {
        u[i] = p[i]->xz();
        v[i] = p[i]->yz();
    }
    CComplex d1 = u[1] * u[1] - u[0] * u[0] + v[1] * v[1] - v[0] * v[0];
    CComplex d2 = u[2] * u[2] - u[0] * u[0] + v[2] * v[2] - v[0] * v[0];
    CComplex cx = d1 * (v[2] - v[0]) - d2 * (v[1] - v[0]);
    CComplex cy = d2 * (u[1] - u[0]) - d1 * (u[2] - u[0]);
    CComplex cz = CComplex(2, 0) * ((u[1] - u[0]) * (v[2] - v[0]) - (u[2] - u[0]) * (v[1] - v[0]));
    GPoint* centre = NewPoint(cx, cy, cz);
    AssignPoint(centre);
    centreStep->POutput = centre;
    SetPointName(centre);
    // Style slot 0 whatever the default: the centre is a helper of the circle.
    centre->style = 0;
    WriteConst(centreStep);
    ClearAllHilights();
    Sethilighted(centre);

    GConst* s = NewConst(CONST_MULTI_CIRCLE);
    s->PInput1 = centre;
    s->PInput2 = p[2];
    double dx = X(centre) - X(p[2]), dy = Y(centre) - Y(p[2]);
    GCircle* k = NewCircle(X(centre), Y(centre), dx * dx + dy * dy);
    AssignCircle(k);
    s->COutput = k;
    k->style = 0;
    SetCircleName(k);
    WriteConst(s);
    Sethilighted(k);
    EvaluateConst(cnHead);
    for (GPoint* q : p) AssignIncident(k, q, 0.0);
    ResetCircleIcPara(k);
    // The centre gets no test of its own.
    if (!CheckCoincidency(k)) CheckIncidency(k, true);
    Finish(this);
}
