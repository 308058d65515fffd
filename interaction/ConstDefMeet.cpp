#include "interaction/Builders.h"

// The intersection builder. Two lines give one point, placed at once; a line
// and a circle, or two circles, give a pair of steps whose second takes the
// root farther from the first's point. A new point of the pair that stands
// where a point already is gives way to it.

using namespace builders;

namespace {

const CComplex kZero(0, 0);

void meetTwoLines(MyCanvas* c) {
    GLine* l1 = c->selLines.items[0];
    GLine* l2 = c->selLines.items[1];
    GConst* existing = nullptr;
    if (l1 == l2 || c->FindMeetFromCn(c->cnHead, l1, l2, &existing) == 0) return;
    MyCanvas::Room room;
    room.points = 1;
    if (!c->HasRoom(room)) return;

    CComplex x = l1->b * l2->c - l1->c * l2->b;
    CComplex y = l1->c * l2->a - l1->a * l2->c;
    CComplex z = l1->a * l2->b - l1->b * l2->a;
    // Lines that coincide at this moment: the rule the evaluation follows too.
    if (x == kZero && y == kZero && z == kZero) {
        x = CComplex(1, 0);
        z = kZero - l1->a;
    }
    GConst* s = c->NewConst(CONST_MEET);
    GPoint* p = c->NewPoint(x, y, z);
    c->GiveName(p, c->nextName[MyCanvas::NAME_POINT]);
    s->LInput1 = l1;
    s->LInput2 = l2;
    s->POutput = p;
    c->WriteConst(s);
    c->AssignPoint(p);
    c->AssignIncident(l1, p, 0.0);
    c->AssignIncident(l2, p, 0.0);
    c->ResetLineIcPara(l1);
    c->ResetLineIcPara(l2);
    SelectAndTest(c, p, true);
    Finish(c);
}

// Two steps of type on the line l (or null) and the circles k1 and k2 (or null).
void meetWithCircle(MyCanvas* c, int type, GLine* l, GCircle* k1, GCircle* k2) {
    MyCanvas::Room room;
    room.points = 2;
    room.steps = 2;
    if (!c->HasRoom(room)) return;
    GConst* steps[2];
    GPoint* made[2];
    for (int i = 0; i < 2; i++) {
        GConst* s = steps[i] = c->NewConst(type);
        made[i] = s->POutput = c->NewPoint(CComplex(0, 0), CComplex(1, 0), CComplex(1, 0));
        s->LInput1 = l;
        s->CInput1 = k1;
        s->CInput2 = k2;
        // The second takes the root farther from the first's point.
        if (i == 1) s->PInput1 = made[0];
        c->WriteConst(s);
    }
    c->EvaluateConst(c->cnHead);
    // Both looked up before either is listed, so neither finds the other.
    GPoint* existing[2] = {c->FindPtFromPts(c->ptHead, made[0]), c->FindPtFromPts(c->ptHead, made[1])};
    c->ClearAllHilights();
    bool kept[2] = {false, false};
    for (int i = 0; i < 2; i++) {
        GPoint* p = made[i];
        if (!existing[i]) {
            kept[i] = true;
            c->Sethilighted(p);
            c->GiveName(p, c->nextName[MyCanvas::NAME_POINT]);
            c->AssignPoint(p);
            if (l) c->AssignIncident(l, p, 0.0);
            c->AssignIncident(k1, p, 0.0);
            if (k2) c->AssignIncident(k2, p, 0.0);
            // Two circles' points get no incidence test.
            if (l) c->CheckIncidency(p, true);
            continue;
        }
        c->DeleteConst(steps[i]);
        // Never listed, so the deletion could not give it back.
        p->inuse = false;
        // The other step of the pair, while it stands, keeps away from the existing point.
        if (i == 0 || kept[0]) steps[1 - i]->PInput1 = existing[i];
    }
    if (l) c->ResetLineIcPara(l);
    c->ResetCircleIcPara(k1);
    if (k2) c->ResetCircleIcPara(k2);
    Finish(c);
}

}  // namespace

void MyCanvas::ConstDefMeet() {
    if (selLines.count >= 2)
        meetTwoLines(this);
    else if (selLines.count == 1 && selCircles.count == 1)
        meetWithCircle(this, CONST_MEET_CL, selLines.items[0], selCircles.items[0], nullptr);
    else if (selCircles.count == 2)
        meetWithCircle(this, CONST_MEET_CC, nullptr, selCircles.items[0], selCircles.items[1]);
}
