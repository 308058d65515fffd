// The new point under the mouse. The point tool and every press-drag tool
// make it free at the press; each drag moves it along whatever it passes
// near; the release decides what it becomes: merged into an existing point,
// a point on a line, circle or curve, an intersection, or a free point.

#include "interaction/Creation.h"

using namespace creation;

void MyCanvas::LDown_SPoint(wxPoint& pt) {
    if (creation.active) CancelCreation();
    if (!additiveSelection) ClearAllHilights();
    Room room;
    room.points = 1;
    if (!HasRoom(room)) return;
    double x, y;
    World(this, pt, &x, &y);
    if (ConstFree(x, y, true) != 0) return;
    nearPoint = nearLine = nearCircle = nearCurve = false;
    creation.start = nullptr;
    creation.startMade = false;
    creation.tool = CMD_POINT;
    creation.active = true;
    Refresh(false);
}

void MyCanvas::LDrag_Point(wxPoint& pt) {
    if (!creation.active || !curPoint) return;
    double x, y;
    World(this, pt, &x, &y);
    // Each snap starts where the one before left the position, and the
    // highlights mark what lies near the snapped position.
    GPoint* found = nullptr;
    nearPoint = Snapping(ptHead, &x, &y, &found);
    nearLine = Snap2Line(lnHead, &x, &y);
    PtDragHilight(lnHead, x, y);
    nearCircle = Snap2Circle(ccHead, &x, &y);
    PtDragHilight(ccHead, x, y);
    nearCurve = Snap2Curve(pcHead, &x, &y);
    PtDragHilight(pcHead, x, y);
    PtDragHilight(ptHead, x, y);
    curPoint->x = CComplex(x, 0);
    curPoint->y = CComplex(y, 0);
    EvaluateConst(cnHead);
    moved = true;
}

namespace {
void listAndName(MyCanvas* c, GPoint* p) {
    c->AssignPoint(p);
    c->SetPointName(p);
}
}  // namespace

int MyCanvas::LUp_Point(double* x, double* y, GPoint** end) {
    creation.active = false;
    GPoint* p = curPoint;
    if (end) *end = nullptr;
    if (!p) return 2;
    int r = 9;
    if (nearPoint) {
        GPoint* q = nullptr;
        Snapping(ptHead, x, y, &q);
        if (!q && creation.start) {
            // It was near a point at the last drag but is near none now: the
            // object ends on it as a free end rather than on nothing.
            listAndName(this, p);
            if (end) *end = p;
            return 0;
        }
        DropPoint(this, p);
        if (q == creation.start) return 2;
        if (end) *end = q;
        return 1;
    }
    if (nearLine) {
        GLine *l1 = nullptr, *l2 = nullptr;
        const int n = Snap2LineEx(lnHead, x, y, &l1, &l2);
        listAndName(this, p);
        if (nearCircle && n == 1) {
            GCircle *k1 = nullptr, *k2 = nullptr;
            Snap2CircleEx(ccHead, x, y, &k1, &k2);
            r = 0;
            if (k1) {
                ConstMeet(k1, l1, *x, *y);
                r = 5;
            }
        } else if (n == 1) {
            ConstOnLine(l1);
            r = 3;
        } else if (n == 2) {
            ConstMeet(l1, l2);
            r = 4;
        } else {
            r = 0;
        }
    } else if (nearCircle) {
        GCircle *k1 = nullptr, *k2 = nullptr;
        const int n = Snap2CircleEx(ccHead, x, y, &k1, &k2);
        listAndName(this, p);
        r = 0;
        if (n == 1) {
            ConstOnCircle(k1);
            r = 6;
        } else if (n == 2) {
            ConstMeet(k1, k2, *x, *y);
            r = 7;
        }
    } else if (nearCurve) {
        GParaCurve *k1 = nullptr, *k2 = nullptr;
        const int n = Snap2CurveEx(pcHead, x, y, &k1, &k2);
        listAndName(this, p);
        r = 0;
        if (n >= 1) {
            ConstOnCurve(k1);
            r = 8;
        }
    } else {
        listAndName(this, p);
    }
    // An intersection that coincides with an existing (hidden) point keeps
    // that one and deletes the new point.
    if (end) *end = p->inuse ? p : coincidentPoint;
    return r;
}

void MyCanvas::LUp_SPoint(wxPoint& pt) {
    if (!ReleaseFor(this, CMD_POINT)) return;
    double x, y;
    World(this, pt, &x, &y);
    LUp_Point(&x, &y);
    WriteConst(curConst);
    creation.active = false;
}
