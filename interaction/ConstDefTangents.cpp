#include "interaction/Builders.h"

// Tangents to a circle and to a curve at a selected point. What lies on a
// tangent is recorded without a word: the point it touches at is on it by
// construction, and a child need not hear so.

using namespace builders;

namespace {

bool recordedOn(GCircle* k, GPoint* p) {
    for (GIncident* r = k->icHead; r; r = r->next)
        if (r->point == p) return true;
    return false;
}

}  // namespace

void MyCanvas::ConstDefTangent() {
    if (selPoints.count < 1 || selCircles.count < 1) return;
    GPoint* p = selPoints.items[0];
    GCircle* k = selCircles.items[0];
    // On the circle by construction, not by chance.
    if (!recordedOn(k, p) || !HasLineRoom(this)) return;
    GConst* s = nullptr;
    NewLineThrough(this, CONST_TANGENT, p, &s);
    s->CInput1 = k;
    s->PInput1 = p;
    EndLineThrough(this, s, nullptr, false);
}

void MyCanvas::ConstDefCurveTangent() {
    if (selPoints.count < 1 || selCurves.count < 1 || !HasLineRoom(this)) return;
    GPoint* p = selPoints.items[0];
    GConst* pointStep = nullptr;
    FindPtFromCn(cnHead, p, &pointStep);
    GConst* s = nullptr;
    NewLineThrough(this, CONST_CURVE_TANGENT, p, &s);
    s->CurveInput1 = selCurves.items[0];
    s->PInput1 = p;
    // Where on the curve the tangent touches comes from the point's own step.
    s->CnInput1 = pointStep;
    EndLineThrough(this, s, nullptr, false);
}
