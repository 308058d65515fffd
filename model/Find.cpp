/*
 * Looks up construction steps, and points, by walking linked lists from a given head and stopping
 * at the first match, so list order decides between several. Step lookups go by an output object,
 * by the type and inputs that would make the same object again, or by an output's name. Inputs and
 * outputs are compared as pointers, never by geometry; only the last function compares
 * coordinates. The return codes are not uniform: 1 mostly means found, but FindCnFromPt and
 * FindMeetFromCn return 0 for it. What a miss leaves in out differs as well, so test the result
 * before using it.
 */
#include "model/ByteString.h"
#include "model/MyCanvas.h"
#include "model/StepTypes.h"

namespace {

// On a miss out keeps its old value. obj should not be null, since a null one matches the first
// step whose slot is empty.
template <class T>
int findOutput(GConst* first, T* obj, T* GConst::*slot, GConst** out) {
    for (GConst* s = first; s; s = s->next)
        if (s->*slot == obj) {
            *out = s;
            return 1;
        }
    return 0;
}

// Walks the list for the first step that passes test; out is cleared first.
template <class Test>
int findStep(GConst* first, GConst** out, Test test) {
    *out = nullptr;
    for (GConst* s = first; s; s = s->next)
        if (test(s)) {
            *out = s;
            return 1;
        }
    return 0;
}

}  // namespace

int FindPtFromCn(GConst* first, GPoint* p, GConst** out) { return findOutput(first, p, &GConst::POutput, out); }

int FindCnFromPt(GConst* first, GPoint* p, GConst** out) {
    // An empty list leaves out untouched, while a miss in a filled one clears it.
    if (!first) return 1;
    if (findOutput(first, p, &GConst::POutput, out)) return 0;
    *out = nullptr;
    return 1;
}

int FindLnFromCn(GConst* first, GLine* l, GConst** out) { return findOutput(first, l, &GConst::LOutput, out); }
int FindCiFromCn(GConst* first, GCircle* c, GConst** out) { return findOutput(first, c, &GConst::COutput, out); }
int FindCurveFromCn(GConst* first, GParaCurve* c, GConst** out) {
    return findOutput(first, c, &GConst::CurveOutput, out);
}
int FindAngleFromCn(GConst* first, GAngle* a, GConst** out) {
    return findOutput(first, a, &GConst::AngleOutput, out);
}
int FindBrFromCn(GConst* first, GBracket* b, GConst** out) {
    return findOutput(first, b, &GConst::BracketOutput, out);
}

// The two points match in either order, and a miss leaves out as it was.
int MyCanvas::FindJoinFromCns(GConst* first, GPoint* p1, GPoint* p2, GConst** out) {
    for (GConst* s = first; s; s = s->next)
        if (s->Type == CONST_JOIN &&
            ((s->PInput1 == p1 && s->PInput2 == p2) || (s->PInput1 == p2 && s->PInput2 == p1))) {
            *out = s;
            return 1;
        }
    return 0;
}

// Found is 0 here and a miss is 1, the reverse of the join lookup, though the lines again match in
// either order.
int MyCanvas::FindMeetFromCn(GConst* first, GLine* l1, GLine* l2, GConst** out) {
    for (GConst* s = first; s; s = s->next)
        if (s->Type == CONST_MEET &&
            ((s->LInput1 == l1 && s->LInput2 == l2) || (s->LInput1 == l2 && s->LInput2 == l1))) {
            *out = s;
            return 0;
        }
    return 1;
}

int MyCanvas::FindParaFromCns(GConst* first, GLine* l, GPoint* p, GConst** out) {
    return findStep(first, out,
                    [&](GConst* s) { return s->Type == CONST_PARALLEL && s->LInput1 == l && s->PInput1 == p; });
}

int MyCanvas::FindPerpFromCns(GConst* first, GLine* l, GPoint* p, GConst** out) {
    return findStep(first, out,
                    [&](GConst* s) { return s->Type == CONST_PERP && s->LInput1 == l && s->PInput1 == p; });
}

// The order of the lines counts: a step made from l2 and l1 is not found for l1 and l2.
int MyCanvas::FindBisectorFromCns(GConst* first, GLine* l1, GLine* l2, double side, GConst** out) {
    return findStep(first, out, [&](GConst* s) {
        return s->Type == CONST_BISECTOR && s->LInput1 == l1 && s->LInput2 == l2 && s->Param1 == CComplex(side, 0);
    });
}

int MyCanvas::Find3PBisectorFromCns(GConst* first, GPoint* p1, GPoint* p2, GPoint* p3, GConst** out) {
    return findStep(first, out, [&](GConst* s) {
        return s->Type == CONST_3P_BISECTOR && s->PInput1 == p1 && s->PInput2 == p2 && s->PInput3 == p3;
    });
}

int MyCanvas::FindTangentFromCns(GConst* first, GCircle* c, GPoint* p, GConst** out) {
    return findStep(first, out,
                    [&](GConst* s) { return s->Type == CONST_TANGENT && s->CInput1 == c && s->PInput1 == p; });
}

int FindCurveTangentFromCns(GConst* first, GParaCurve* c, GPoint* p, GConst** out) {
    return findStep(first, out, [&](GConst* s) {
        return s->Type == CONST_CURVE_TANGENT && s->CurveInput1 == c && s->PInput1 == p;
    });
}

// Finds the step of the line that a point's step moves along, though the point's step doesn't name
// that line: it carries the same inputs and parameter as the line's step would. Returns 0 when the
// point's kind does not move on a line.
int FindLineOfPoint(GConst* first, const GConst& point, GConst** out) {
    *out = nullptr;
    const StepType* kind = FindStepType(point.Type);
    const StepType* line = kind && kind->moves == Moves::OnLine ? FindStepType(kind->line) : nullptr;
    if (!line) return 0;
    // Slots are single bits, so doubling visits each one. An input the line kind needs but the
    // point lacks ends the search here; otherwise two empty inputs would compare as equal.
    for (int slot = 1; slot <= SLOT_LAST; slot <<= 1)
        if ((line->inputs & slot) && !point.Input(slot)) return 0;
    const double own = point.Param1.re;
    return findStep(first, out, [&](GConst* s) {
        if (s->Type != line->type) return false;
        for (int slot = 1; slot <= SLOT_LAST; slot <<= 1)
            if ((line->inputs & slot) && s->Input(slot) != point.Input(slot)) return false;
        // Line kinds that don't use the first parameter are settled by their inputs alone.
        if (!(line->params & 1)) return true;
        const double r = s->Param1.re, d = line->paramWithin;
        // The bounds are open: with paramWithin 0.01 and a line at 30, a point's 30.005 matches
        // and 30.02 does not. Without a tolerance the parameters are compared as complex numbers.
        return d > 0 ? r - d < own && own < r + d : s->Param1 == CComplex(own, 0);
    });
}

int MyCanvas::FindLineWithAngleFromCns(GConst* first, GLine* l, GPoint* p, GAngle* a, GConst** out) {
    return findStep(first, out, [&](GConst* s) {
        return s->Type == CONST_LINE_WITH_ANGLE && s->LInput1 == l && s->PInput1 == p && s->AngleInput1 == a;
    });
}

// Degrees are compared as plain numbers, so 0 does not find a step at 360.
int MyCanvas::FindLineWithAngleDegreeFromCns(GConst* first, GLine* l, GPoint* p, double degrees, GConst** out) {
    return findStep(first, out, [&](GConst* s) {
        double r = s->Param1.re;
        return s->Type == CONST_LINE_WITH_ANGLE_DEGREE && s->LInput1 == l && s->PInput1 == p &&
               r - 0.01 < degrees && degrees < r + 0.01;
    });
}

// Entries are null for outputs the step doesn't have, so callers must check each.
void NamedOutputs(const GConst* s, const GObject* (&outputs)[7]) {
    // Pictures are never found by name.
    const GObject* slots[] = {s->COutput,    s->LOutput,     s->POutput,      s->CurveOutput,
                              s->TextOutput, s->AngleOutput, s->BracketOutput};
    for (int i = 0; i < 7; i++) outputs[i] = slots[i];
}

int FindNameFromCns(GConst* first, const std::string& name, GConst** out) {
    for (GConst* s = first; s; s = s->next) {
        const GObject* outputs[7];
        NamedOutputs(s, outputs);
        // A nonzero mStrcmp counts as a match here, unlike strcmp.
        for (const GObject* o : outputs)
            if (o && mStrcmp(o->name, name)) {
                *out = s;
                return 1;
            }
    }
    return 0;
}

namespace {
// Compares every pair from the two incidence lists and gives the first shared point in the order
// of c's list. Both objects must be non-null.
template <class T>
int anotherMeet(GCircle* c, T* other, GPoint** out) {
    for (GIncident* a = c->icHead; a; a = a->next)
        for (GIncident* b = other->icHead; b; b = b->next)
            if (a->point == b->point) {
                *out = a->point;
                return 1;
            }
    *out = nullptr;
    return 0;
}
}  // namespace

int MyCanvas::FindAnotherMeet(GCircle* c, GLine* l, GPoint** out) { return anotherMeet(c, l, out); }
int MyCanvas::FindAnotherMeet(GCircle* c1, GCircle* c2, GPoint** out) { return anotherMeet(c1, c2, out); }

GPoint* MyCanvas::FindPtFromPts(GPoint* first, GPoint* p) {
    if (!first || !p) return nullptr;
    // Coordinates are homogeneous, so cross products test for proportion without dividing and a
    // zero z needs no special case: (1,2,1) and (2,4,2) are the same point, as 1*4 == 2*2. p
    // itself is skipped because it may be in the list.
    for (GPoint* q = first; q; q = q->next)
        if (q->x * p->y == q->y * p->x && q->z * p->y == q->y * p->z && q->x * p->z == q->z * p->x && q != p)
            return q;
    return nullptr;
}
