#include <cmath>

#include "model/MyCanvas.h"
#include "model/StepGeometry.h"

// Incident lists: the points known to lie on each line and circle, with a
// parameter that orders them along the line or gives their angle about the
// centre. The painter draws segments and arcs from them.

namespace {

template <class T>
void appendRecord(MyCanvas* canvas, T* obj, GPoint* p, double t) {
    if (!obj || !p) return;
    // A full pool records nothing; callers go on as if it had.
    GIncident* r = canvas->AssignIncident();
    if (!r) return;
    r->point = p;
    r->next = nullptr;
    r->param = CComplex(t, 0);
    *obj->icTail = r;
    obj->icTail = &r->next;
    obj->icCount++;
}

template <class T>
void freeAll(MyCanvas* canvas, T* obj) {
    if (!obj) return;
    if (obj->icHead) {
        canvas->DeleteIcs(obj->icHead);
        obj->icHead->inuse = false;
    }
    obj->icHead = nullptr;
    obj->icTail = &obj->icHead;
    obj->icCount = 0;
}

// Takes the first record of p out of obj's list; true when there was one.
template <class T>
bool removeFirst(T* obj, const GPoint* p) {
    for (GIncident** link = &obj->icHead; *link; link = &(*link)->next) {
        GIncident* r = *link;
        if (r->point != p) continue;
        if (!r->next) obj->icTail = link;
        *link = r->next;
        r->inuse = false;
        obj->icCount--;
        return true;
    }
    return false;
}

// The clockwise angle about the centre (world y grows upward), as the
// evaluation of a point on a circle uses it.
double angleAbout(const GCircle* c, const GPoint* p) {
    return std::atan2(c->cy.re - p->yz().re, p->xz().re - c->cx.re);
}

// Sets every record from r on by f(point).
template <class F>
void setFrom(GIncident* r, F f) {
    for (; r; r = r->next) r->param = f(r->point->xz(), r->point->yz());
}

// Sets every record from r on to its point's parameter on the line of step
// s, the one a point released there records. A step without its inputs
// leaves the records as they are; a line without direction puts them at 0.
void setAlongLine(GIncident* r, const GConst& s, const GLine* l) {
    LinePath path;
    if (!LinePathOf(s, l, &path)) return;
    setFrom(r, [&](CComplex x, CComplex y) {
        CComplex t;
        return ParamOnPath(path, x, y, &t) ? t : CComplex();
    });
}

}  // namespace

void MyCanvas::AssignIncident(GLine* l, GPoint* p, double t) { appendRecord(this, l, p, t); }
void MyCanvas::AssignIncident(GCircle* c, GPoint* p, double t) { appendRecord(this, c, p, t); }

void MyCanvas::DeleteIcs(GIncident* r) {
    if (!r) return;
    // Only flags change, so the order of freeing does not matter.
    for (GIncident* q = r->next; q; q = q->next) q->inuse = false;
}

void MyCanvas::DeleteIcs(GLine* l) { freeAll(this, l); }
void MyCanvas::DeleteIcs(GCircle* c) { freeAll(this, c); }

void MyCanvas::DeletePtFromIcs(GPoint* p) {
    if (!p) return;
    for (GLine* l = lnHead; l; l = l->next) removeFirst(l, p);
    for (GCircle* c = ccHead; c; c = c->next) removeFirst(c, p);
}

void MyCanvas::ResetCircleIcPara(GCircle* c) {
    if (!c) return;
    for (GIncident* r = c->icHead; r; r = r->next) r->param = CComplex(angleAbout(c, r->point), 0);
}

void MyCanvas::ResetLineIcPara(GLine* l) {
    if (!l) return;
    GConst* s = nullptr;
    // A line with no step of its own keeps the parameters it has.
    if (!FindLnFromCn(cnHead, l, &s)) return;
    // The defining points keep their places: the two points of a join, the
    // point a line is drawn through.
    GIncident* r0 = l->icHead;
    GIncident* from = nullptr;
    switch (s->Type) {
        case CONST_JOIN:
            if (l->icCount < 3) return;
            from = r0->next->next;
            break;
        case CONST_PARALLEL:
        case CONST_PERP:
        case CONST_3P_BISECTOR:
        case CONST_LINE_WITH_ANGLE:
        case CONST_LINE_WITH_ANGLE_DEGREE:
            if (l->icCount < 2) return;
            from = r0->next;
            break;
        case CONST_BISECTOR:
        case CONST_TANGENT:
        case CONST_CURVE_TANGENT:
            from = r0;
            break;
        default:
            return;
    }
    setAlongLine(from, *s, l);
}

void MyCanvas::ResetIcs(GConst* first, GLine* l) {
    for (GLine* o = l; o; o = o->next) DeleteIcs(o);
    for (GConst* s = first; s; s = s->next) {
        GConst* made = nullptr;
        double t = s->Param1.re;
        switch (s->Type) {
            case CONST_ON_LINE:
                AssignIncident(s->LInput1, s->POutput, (s->Param1 / (s->Param1 + s->Param2)).re);
                ResetLineIcPara(s->LInput1);
                break;
            case CONST_JOIN:
                AssignIncident(s->LOutput, s->PInput1, 0);
                AssignIncident(s->LOutput, s->PInput2, 1);
                break;
            case CONST_MEET:
                AssignIncident(s->LInput1, s->POutput, 0);
                ResetLineIcPara(s->LInput1);
                AssignIncident(s->LInput2, s->POutput, 0);
                ResetLineIcPara(s->LInput2);
                break;
            case CONST_PARALLEL:
            case CONST_PERP:
                AssignIncident(s->LOutput, s->PInput1, 0);
                break;
            case CONST_MEET_CL:
                AssignIncident(s->LInput1, s->POutput, 0);
                ResetLineIcPara(s->LInput1);
                break;
            case CONST_PT_ON_PARA:
                FindParaFromCns(first, s->LInput1, s->PInput1, &made);
                break;
            case CONST_PT_ON_PER:
                FindPerpFromCns(first, s->LInput1, s->PInput1, &made);
                break;
            case CONST_PT_ON_3P_BISECTOR:
                Find3PBisectorFromCns(first, s->PInput1, s->PInput2, s->PInput3, &made);
                break;
            case CONST_PT_ON_BISECTOR:
                FindBisectorFromCns(first, s->LInput1, s->LInput2, s->Param1.re, &made);
                t = LineParamSlot(*s).re;
                break;
            case CONST_PT_ON_TANGENT:
                FindTangentFromCns(first, s->CInput1, s->PInput1, &made);
                break;
            case CONST_PT_ON_CURVE_TANGENT:
                FindCurveTangentFromCns(first, s->CurveInput1, s->PInput1, &made);
                break;
            case CONST_PT_ON_LINE_WITH_ANGLE:
                FindLineWithAngleFromCns(first, s->LInput1, s->PInput1, s->AngleInput1, &made);
                break;
            case CONST_PT_ON_LINE_WITH_ANGLE_DEGREE:
                FindLineWithAngleDegreeFromCns(first, s->LInput1, s->PInput1, s->Param1.re, &made);
                t = LineParamSlot(*s).re;
                break;
            default:
                break;
        }
        // A point whose line has no step of its own is left off every list.
        if (made) AssignIncident(made->LOutput, s->POutput, t);
    }
}

void MyCanvas::ResetIcs(GConst* first, GCircle* c) {
    for (GCircle* o = c; o; o = o->next) DeleteIcs(o);
    auto add = [this](GCircle* circle, GPoint* p) {
        if (circle && p) AssignIncident(circle, p, angleAbout(circle, p));
    };
    for (GConst* s = first; s; s = s->next) {
        switch (s->Type) {
            case CONST_MULTI_CIRCLE:
                add(s->COutput, s->PInput2);
                break;
            case CONST_PT_ON_CIRCLE:
                AssignIncident(s->CInput1, s->POutput, s->Param1.re);
                break;
            case CONST_MEET_CL:
                add(s->CInput1, s->POutput);
                break;
            case CONST_MEET_CC:
                add(s->CInput1, s->POutput);
                add(s->CInput2, s->POutput);
                break;
            default:
                break;
        }
    }
}
