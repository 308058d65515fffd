// The selection click and the click tools of Lumen style. The tools act on
// the release only: each click adds its object to the selection lists, which
// carry the inputs from click to click, and the builder runs as soon as they
// are complete. The bisector tool alone builds its line itself, since the
// side of its clicks, not a selection, picks which bisector it is.

#include <cmath>

#include "interaction/BisectorGeometry.h"
#include "interaction/Builders.h"
#include "interaction/Creation.h"
#include "model/Meet.h"
#include "model/StepTypes.h"

namespace {

// The point under a click, the position moved onto it; null when none.
GPoint* pointUnder(MyCanvas* c, const wxPoint& pt) {
    double x, y;
    creation::World(c, pt, &x, &y);
    GPoint* p = nullptr;
    c->nearPoint = c->Snapping(c->ptHead, &x, &y, &p);
    return p;
}

// A point clicked again is no new input while it is the whole selection.
void selectUnlessAlone(MyCanvas* c, GPoint* p) {
    if (p && !(c->selPoints.count == 1 && c->selPoints.items[0] == p)) c->Sethilighted(p);
}

template <class T>
void clearKind(T* head, Selection<T>& sel) {
    if (head) head->ClearHilight();
    sel.count = 0;
}

template <class T>
T* firstOf(const Selection<T>& sel) {
    return sel.count ? sel.items[0] : nullptr;
}

// Puts back an object the click took out of its list, as its only entry; its
// flag stays as the click left it.
template <class T>
void keepFirst(Selection<T>& sel, T* kept) {
    if (sel.count == 0 && kept) {
        sel.items[0] = kept;
        sel.count = 1;
    }
}

bool listed(const GLine* head, const GLine* l) {
    for (const GLine* o = head; o; o = o->next)
        if (o == l) return true;
    return false;
}

// The circle through three points and the angle mark take three distinct
// points, one a click, and build at the third.
void threePoints(MyCanvas* c, const wxPoint& pt, void (MyCanvas::*build)()) {
    GPoint* p = pointUnder(c, pt);
    const Selection<GPoint>& sel = c->selPoints;
    const bool taken = (sel.count > 0 && sel.items[0] == p) || (sel.count > 1 && sel.items[1] == p);
    if (p && sel.count < 3 && !taken) c->Sethilighted(p);
    if (c->selPoints.count == 3) (c->*build)();
}

// The bisector of the two lines through the angle of the clicks, whose
// direction from the crossing is d.
void buildBisector(MyCanvas* c, GLine* l1, GLine* l2, double dx, double dy, bool parallel) {
    if (!builders::HasLineRoom(c)) return;
    GConst* s = nullptr;
    // A placeholder; the evaluation puts it in place.
    GLine* l = builders::NewLineStep(c, CONST_BISECTOR, 1, 0, 0, 1, &s);
    c->ClearAllHilights();
    c->Sethilighted(l);
    l->spriteFrame = 3;
    l->segment = c->defaultClipping;
    s->LInput1 = l1;
    s->LInput2 = l2;
    s->Param1 = CComplex(1, 0);
    c->curConst = s;
    c->WriteConst(s);
    c->EvaluateConst(c->cnHead);
    // Parallel lines have one bisector, between them; the other side would
    // give the line at infinity.
    const bool other = parallel ? l1->a.re * l2->a.re + l1->b.re * l2->b.re < 0
                                : RunsAcross(l->a.re, l->b.re, dx, dy);
    if (other) {
        s->Param1 = CComplex(-1, 0);
        c->EvaluateConst(c->cnHead);
    }
    // Merged into an equal line, the step is gone.
    if (!builders::SelectAndTest(c, l, true)) c->curConst = nullptr;
    builders::Finish(c);
}

// Selects what the click hits, the first kind in this order that it hits;
// records what it snapped to. False when it hits nothing.
bool selectHit(MyCanvas* c, const wxPoint& pt) {
    c->nearPoint = c->nearLine = c->nearCircle = c->nearCurve = false;
    double x, y;
    creation::World(c, pt, &x, &y);
    GPoint* p = nullptr;
    if ((c->nearPoint = c->Snapping(c->ptHead, &x, &y, &p))) {
        c->SelectHilight(c->ptHead, x, y);
        return true;
    }
    if (c->SelectHilight(c->agHead, x, y)) return true;
    if (c->Snap2Bracket(c->brHead, x, y)) {
        c->Sethilighted(c->curBracket);
        return true;
    }
    if ((c->nearLine = c->Snap2Line(c->lnHead, &x, &y))) {
        c->SelectHilight(c->lnHead, x, y);
        return true;
    }
    if ((c->nearCircle = c->Snap2Circle(c->ccHead, &x, &y))) {
        c->SelectHilight(c->ccHead, x, y);
        return true;
    }
    if ((c->nearCurve = c->Snap2Curve(c->pcHead, &x, &y))) {
        c->SelectHilight(c->pcHead, x, y);
        return true;
    }
    if (c->Snap2Text(c->txHead, pt.x, pt.y)) {
        c->curText->selected = true;
        return true;
    }
    if (c->Snap2Image(c->imHead, pt.x, pt.y)) {
        c->Sethilighted(c->curImage);
        return true;
    }
    return false;
}

}  // namespace

void MyCanvas::LUp_Select(wxPoint& pt) {
    moved = true;
    if (!additiveSelection) ClearAllHilights();
    // A click on nothing starts afresh, Shift or not.
    if (!selectHit(this, pt)) ClearAllHilights();
}

void MyCanvas::LUp_Tangent(wxPoint& pt) {
    GPoint* point = firstOf(selPoints);
    GCircle* circle = firstOf(selCircles);
    GParaCurve* curve = firstOf(selCurves);
    LUp_Select(pt);
    // Either may be clicked first: each click keeps the other kind's object.
    keepFirst(selPoints, point);
    keepFirst(selCircles, circle);
    keepFirst(selCurves, curve);
    if (selPoints.count && selCircles.count)
        ConstDefTangent();
    else if (selPoints.count && selCurves.count)
        ConstDefCurveTangent();
}

void MyCanvas::LUp_Compass(wxPoint& pt) {
    clearKind(lnHead, selLines);
    clearKind(ccHead, selCircles);
    clearKind(pcHead, selCurves);
    selectUnlessAlone(this, pointUnder(this, pt));
    // The click is where the mouse is; the preview measures from it.
    compass.mouseX = pt.x;
    compass.mouseY = pt.y;
    if (selPoints.count == 1) {
        compass.x = compass.mouseX;
        compass.y = compass.mouseY;
    } else if (selPoints.count == 2) {
        const double dx = compass.x - compass.mouseX, dy = compass.y - compass.mouseY;
        compass.radius = static_cast<int>(std::floor(std::sqrt(dx * dx + dy * dy)));
    } else if (selPoints.count >= 3) {
        ConstDefCompass();
    }
}

void MyCanvas::LUp_Orbit(wxPoint& pt) {
    if (selPoints.count == 0) clearKind(ccHead, selCircles);
    selectUnlessAlone(this, pointUnder(this, pt));
    if (selPoints.count == 1) {
        GConst* s = nullptr;
        const bool made = FindCnFromPt(cnHead, selPoints.items[0], &s) == 0 && s;
        // Only a point running along a circle or a line drives a locus.
        if (!made || !LocusTypeFor(s->Type))
            clearKind(ptHead, selPoints);
        else if (StepMoves(s->Type) == Moves::OnCircle)
            Sethilighted(s->CInput1);
    }
    if (selPoints.count == 2) ConstDefOrbit();
}

void MyCanvas::LUp_CircleBy3(wxPoint& pt) { threePoints(this, pt, &MyCanvas::ConstDefCircleBy3); }

void MyCanvas::LUp_Angle(wxPoint& pt) { threePoints(this, pt, &MyCanvas::ConstDefAngle); }

// The bisector tool acts on its releases only.
void MyCanvas::LDown_Bisector(wxPoint&) {}

void MyCanvas::LUp_Bisector(wxPoint& pt) {
    CancelCreation();
    moved = true;
    double x, y;
    creation::World(this, pt, &x, &y);
    GLine *found = nullptr, *also = nullptr;
    if (Snap2LineEx(lnHead, &x, &y, &found, &also) == 0) return;
    // The first line may have gone since the first click (undone, erased).
    if (bisector.stage == 1 && !listed(lnHead, bisector.line1)) bisector.Reset();
    if (bisector.stage == 0) {
        bisector.line1 = found;
        bisector.data[0] = x;
        bisector.data[1] = y;
        bisector.stage = 1;
        Sethilighted(found);
        return;
    }
    if (found == bisector.line1) return;
    bisector.line2 = found;
    GPoint m = Meet(bisector.line1, found);
    const bool parallel = m.z.zerop();
    BisectorDirection(m.xz().re, m.yz().re, bisector.data[0], bisector.data[1], x, y, &bisector.data[2],
                      &bisector.data[3]);
    buildBisector(this, bisector.line1, bisector.line2, bisector.data[2], bisector.data[3], parallel);
    bisector.Reset();
}
