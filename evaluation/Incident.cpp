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

// Signed position along a line through P in the direction d.
void alongDirection(GIncident* r, CComplex xp, CComplex yp, CComplex dx, CComplex dy) {
    CComplex n = dx * dx + dy * dy;
    setFrom(r, [&](CComplex x, CComplex y) { return ((xp - x) * dx + (yp - y) * dy) / n; });
}

void bisectorParams(GLine* l, const GConst* s) {
    if (!s->LInput1 || !s->LInput2) return;
    CComplex a1 = s->LInput1->a, b1 = s->LInput1->b, c1 = s->LInput1->c;
    CComplex a2 = s->LInput2->a, b2 = s->LInput2->b, c2 = s->LInput2->c;
    CComplex X = b1 * c2 - c1 * b2, Y = c1 * a2 - a1 * c2, Z = a1 * b2 - b1 * a2;
    CComplex n1 = sqrtC(a1 * a1 + b1 * b1), n2 = sqrtC(a2 * a2 + b2 * b2);
    CComplex side = s->Param1;
    CComplex A = n2 * a1 + side * n1 * a2;
    CComplex B = n2 * b1 + side * n1 * b2;
    // Measured in the unit of the bisector's direction, as a point converted
    // onto the bisector records it; scaling by the constant term instead
    // would put every point at 0 on a bisector through the origin.
    CComplex N = sqrtC(A * A + B * B);
    const CComplex zero;
    setFrom(l->icHead, [&](CComplex x, CComplex y) {
        if (Z == zero) return zero;
        if (B != zero) return (x - X / Z) * N / B;
        return (Y / Z - y) * N / A;
    });
}

void threePointBisectorParams(GLine* l, const GConst* s) {
    if (!s->PInput1 || !s->PInput2 || !s->PInput3) return;
    double vx = s->PInput2->xz().re, vy = s->PInput2->yz().re;
    double p1x = s->PInput1->xz().re, p1y = s->PInput1->yz().re;
    double p3x = s->PInput3->xz().re, p3y = s->PInput3->yz().re;
    double d1 = std::hypot(p1x - vx, p1y - vy), d3 = std::hypot(p3x - vx, p3y - vy);
    if (d1 < 0.0001) {
        p1x = vx + 1;
        p1y = vy;
        d1 = 1;
    }
    if (d3 < 0.0001) {
        p3x = vx;
        p3y = vy + 1;
        d3 = 1;
    }
    double u1x = vx + (p1x - vx) / d1, u1y = vy + (p1y - vy) / d1;
    double u3x = vx + (p3x - vx) / d3, u3y = vy + (p3y - vy) / d3;
    double ux = (u1x + u3x) * 0.5 - vx, uy = (u1y + u3y) * 0.5 - vy;
    double len = std::hypot(ux, uy);
    if (len == 0.0) {
        // A straight angle: the bisector is the perpendicular at the vertex.
        ux = u1y - u3y;
        uy = u3x - u1x;
        len = std::hypot(ux, uy);
    }
    ux /= len;
    uy /= len;
    setFrom(l->icHead->next, [&](CComplex x, CComplex y) {
        double t = uy != 0.0 ? (y.re - vy) / uy : (x.re - vx) / ux;
        return CComplex(t, 0);
    });
}

void angleLineParams(GLine* l, const GConst* s, double theta) {
    if (!s->LInput1 || l->icCount < 2) return;
    CComplex a1 = s->LInput1->a, b1 = s->LInput1->b;
    CComplex sn(std::sin(theta), 0), cs(std::cos(theta), 0);
    CComplex dx = a1 * sn + b1 * cs, dy = b1 * sn - a1 * cs;
    CComplex x0 = l->icHead->point->xz(), y0 = l->icHead->point->yz();
    setFrom(l->icHead->next, [&](CComplex x, CComplex y) {
        if (dx == CComplex()) return (y - y0) / dy;
        return (x - x0) / dx;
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
    GIncident* r0 = l->icHead;
    switch (s->Type) {
        case CONST_JOIN: {
            if (l->icCount < 3) return;
            CComplex x0 = r0->point->xz(), y0 = r0->point->yz();
            CComplex x1 = r0->next->point->xz(), y1 = r0->next->point->yz();
            setFrom(r0->next->next, [&](CComplex x, CComplex y) {
                if (x1 == x0) return (y - y0) / (y1 - y0);
                return (x - x0) / (x1 - x0);
            });
            break;
        }
        case CONST_PARALLEL:
        case CONST_PERP: {
            if (l->icCount < 2) return;
            CComplex x0 = r0->point->xz(), y0 = r0->point->yz();
            CComplex a = l->a, b = l->b;
            setFrom(r0->next, [&](CComplex x, CComplex y) {
                if (b == CComplex()) return (y - y0) / a;
                return CComplex() - (x - x0) / b;
            });
            break;
        }
        case CONST_BISECTOR:
            bisectorParams(l, s);
            break;
        case CONST_3P_BISECTOR:
            if (l->icCount >= 2) threePointBisectorParams(l, s);
            break;
        case CONST_TANGENT: {
            if (!s->PInput1 || !s->CInput1) return;
            CComplex xp = s->PInput1->xz(), yp = s->PInput1->yz();
            alongDirection(r0, xp, yp, yp - s->CInput1->cy, s->CInput1->cx - xp);
            break;
        }
        case CONST_CURVE_TANGENT: {
            if (!s->PInput1) return;
            alongDirection(r0, s->PInput1->xz(), s->PInput1->yz(), CComplex() - l->b, l->a);
            break;
        }
        case CONST_LINE_WITH_ANGLE:
            if (s->AngleInput1) angleLineParams(l, s, s->AngleInput1->value.re);
            break;
        case CONST_LINE_WITH_ANGLE_DEGREE:
            // Same unit as the distance recorded when a point is put on it,
            // so segment ends follow a drag here too.
            angleLineParams(l, s, s->Param1.re * kPiToTenPlaces / 180);
            break;
        default:
            break;
    }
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
                t = s->Param2.re;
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
                t = s->Param2.re;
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
