// The press-drag drawing tools of Lumen style: line, parallel, perpendicular,
// line at an angle, midpoint, circle and bracket. The press makes the whole
// step at once, with a temporary second point beside the press; the drag
// moves that point (LDrag_Point), so the object follows through the normal
// evaluation; the release classifies the point (LUp_Point) and completes the
// object, or drops it when the point was let go on the start point. Until the
// release the object is in the step list but in no object list: only the
// construction preview draws it.

#include "interaction/Creation.h"

using namespace creation;

namespace {

// What every creating press does first: a creation left over (its release
// never came) is taken back, the selection cleared, the snap flags reset.
void beginPress(MyCanvas* c) {
    if (c->creation.active) c->CancelCreation();
    c->ClearAllHilights();
    c->nearPoint = c->nearLine = c->nearCircle = c->nearCurve = false;
    c->creation.start = nullptr;
    c->creation.startMade = false;
}

void startCreation(MyCanvas* c, int tool, GConst* step) {
    c->curConst = step;
    c->creation.tool = tool;
    c->creation.active = true;
}

// The existing point under a press, (x, y) moved onto it; null when none.
GPoint* pointUnder(MyCanvas* c, double* x, double* y) {
    GPoint* p = nullptr;
    c->Snapping(c->ptHead, x, y, &p);
    return p;
}

// Room for the points and steps of the start point (when it must be made)
// and of the temporary point, and for what the tool adds.
bool hasRoom(MyCanvas* c, GPoint* existingStart, MyCanvas::Room room) {
    const int start = existingStart ? 0 : 1;
    room.points += start + 1;
    room.steps += start + 1;
    return c->HasRoom(room);
}

// The start point: the existing one (the press was on it), or a new free
// point, listed and named at once.
GPoint* takeStart(MyCanvas* c, GPoint* existing, double x, double y, bool select) {
    if (existing) {
        c->nearPoint = true;
        if (select) c->Sethilighted(existing);
    } else {
        c->ConstFree(x, y, select);
        existing = c->curPoint;
        c->AssignPoint(existing);
        c->SetPointName(existing);
        c->creation.startMade = true;
    }
    c->creation.start = existing;
    return existing;
}

// The temporary point that the drag moves; it becomes the current point.
GPoint* takeTemporary(MyCanvas* c, double x, double y) {
    c->ConstFree(x, y, true);
    return c->curPoint;
}

// The line of the line tools, first through (x, y) and a point beside it;
// named at once, selected, drawn as a segment when the clipping default says so.
GLine* newToolLine(MyCanvas* c, double x, double y) {
    GLine* l = c->NewLine(x, y, x + 0.01, y + 0.01);
    c->Sethilighted(l);
    l->spriteFrame = 3;
    c->GiveName(l, c->nextName[MyCanvas::NAME_LINE]);
    l->segment = c->defaultClipping;
    c->creation.line = l;
    return l;
}

// The release shared by the tools: the result of the new point and the point
// the object ends on (the temporary point, an existing point or an
// intersection's survivor).
int releasePoint(MyCanvas* c, wxPoint& pt, GPoint** end) {
    double x, y;
    World(c, pt, &x, &y);
    return c->LUp_Point(&x, &y, end);
}

// The rest of every release: the object goes back with its step when the
// point was let go on the start point (drop); otherwise the point the object
// ends on takes the moving point's place in the step's slot (and, through
// replace, in the object's incidence record) and the object is completed.
// The step is logged in either case.
template <class Drop, class Replace, class Complete>
void finishRelease(MyCanvas* c, wxPoint& pt, GPoint* GConst::*slot, Drop drop, Replace replace, Complete complete) {
    GPoint* temp = c->curPoint;
    GConst* s = c->curConst;
    GPoint* end = nullptr;
    if (releasePoint(c, pt, &end) == 2) {
        drop(s);
    } else {
        if (end && end != temp) {
            s->*slot = end;
            replace(temp, end);
            c->EvaluateConst(c->cnHead);
        }
        complete();
    }
    c->WriteConst(s);
    c->creation.active = false;
}

void noRecord(GPoint*, GPoint*) {}

// The line tools' release: the line is listed unless an equal line stands.
void releaseLine(MyCanvas* c, wxPoint& pt, GPoint* GConst::*slot) {
    GLine* l = c->creation.line;
    finishRelease(
        c, pt, slot, [&](GConst* s) { DropLine(c, l, s); }, [&](GPoint* from, GPoint* to) { MoveRecord(l, from, to); },
        [&] {
            c->AssignLine(l);
            if (!c->CheckCoincidency(l)) c->CheckIncidency(l, true);
        });
    c->creation.line = nullptr;
}

// The parallel, perpendicular and line-at-an-angle presses: they start on
// the line under the press, through the temporary point.
void pressOnLine(MyCanvas* c, wxPoint& pt, int tool) {
    double x, y;
    World(c, pt, &x, &y);
    beginPress(c);
    GLine *l1 = nullptr, *l2 = nullptr;
    if (c->Snap2LineEx(c->lnHead, &x, &y, &l1, &l2) == 0) return;
    MyCanvas::Room room;
    room.lines = 1;
    room.incidents = 1;
    room.points = 1;
    room.steps = 2;
    if (!c->HasRoom(room)) return;
    int type = tool == CMD_PARALLEL ? CONST_PARALLEL : CONST_PERP;
    GAngle* mark = nullptr;
    if (tool == CMD_LINE_WITH_ANGLE) {
        mark = c->ToolAngleMark();
        type = mark ? CONST_LINE_WITH_ANGLE : CONST_LINE_WITH_ANGLE_DEGREE;
    }
    GPoint* temp = takeTemporary(c, x + 0.01, y + 0.01);
    GConst* s = c->NewConst(type);
    GLine* l = newToolLine(c, x, y);
    s->LInput1 = l1;
    s->PInput1 = temp;
    s->LOutput = l;
    if (type == CONST_LINE_WITH_ANGLE) s->AngleInput1 = mark;
    if (type == CONST_LINE_WITH_ANGLE_DEGREE) s->Param1 = CComplex(c->toolAngleDegrees, 0);
    c->AssignIncident(l, temp, 0);
    c->EvaluateConst(c->cnHead);
    startCreation(c, tool, s);
}

}  // namespace

void MyCanvas::LDown_MLine(wxPoint& pt) {
    double x, y;
    World(this, pt, &x, &y);
    beginPress(this);
    GPoint* existing = pointUnder(this, &x, &y);
    Room room;
    room.lines = 1;
    room.incidents = 2;
    if (!hasRoom(this, existing, room)) return;
    GPoint* start = takeStart(this, existing, x, y, true);
    GPoint* temp = takeTemporary(this, x + 0.01, y + 0.01);
    GConst* s = NewConst(CONST_JOIN);
    GLine* l = newToolLine(this, x, y);
    s->PInput1 = start;
    s->PInput2 = temp;
    s->LOutput = l;
    AssignIncident(l, start, 0);
    AssignIncident(l, temp, 1);
    startCreation(this, CMD_LINE, s);
}

void MyCanvas::LUp_MLine(wxPoint& pt) {
    if (ReleaseFor(this, CMD_LINE)) releaseLine(this, pt, &GConst::PInput2);
}

void MyCanvas::LDown_Para(wxPoint& pt) { pressOnLine(this, pt, CMD_PARALLEL); }
void MyCanvas::LDown_Perp(wxPoint& pt) { pressOnLine(this, pt, CMD_PERPENDICULAR); }
void MyCanvas::LDown_LineWithAngle(wxPoint& pt) { pressOnLine(this, pt, CMD_LINE_WITH_ANGLE); }

void MyCanvas::LUp_Para(wxPoint& pt) {
    if (ReleaseFor(this, CMD_PARALLEL)) releaseLine(this, pt, &GConst::PInput1);
}

void MyCanvas::LUp_Perp(wxPoint& pt) { LUp_Para(pt); }
void MyCanvas::LUp_LineWithAngle(wxPoint& pt) { LUp_Para(pt); }

void MyCanvas::LDown_Mid(wxPoint& pt) {
    double x, y;
    World(this, pt, &x, &y);
    beginPress(this);
    GPoint* existing = pointUnder(this, &x, &y);
    Room room;
    room.points = 1;
    if (!hasRoom(this, existing, room)) return;
    GPoint* start = takeStart(this, existing, x, y, false);
    GPoint* temp = takeTemporary(this, x + 0.1, y + 0.1);
    GConst* s = NewConst(CONST_MID);
    GPoint* m = NewPoint(CComplex(x + 0.05, 0), CComplex(y + 0.05, 0));
    Sethilighted(m);
    creation.midpoint = m;
    s->POutput = m;
    s->PInput1 = start;
    s->PInput2 = temp;
    EvaluateConst(cnHead);
    startCreation(this, CMD_MIDPOINT, s);
}

void MyCanvas::LUp_Mid(wxPoint& pt) {
    if (!ReleaseFor(this, CMD_MIDPOINT)) return;
    GPoint* m = creation.midpoint;
    finishRelease(
        this, pt, &GConst::PInput2, [&](GConst*) { DropPoint(this, m); }, noRecord,
        [&] {
            AssignPoint(m);
            SetPointName(m);
            if (!CheckCoincidency(m)) CheckIncidency(m, true);
        });
    creation.midpoint = nullptr;
}

void MyCanvas::LDown_MCircle(wxPoint& pt) {
    double x, y;
    World(this, pt, &x, &y);
    beginPress(this);
    GPoint* existing = pointUnder(this, &x, &y);
    Room room;
    room.circles = 1;
    room.incidents = 1;
    if (!hasRoom(this, existing, room)) return;
    GPoint* centre = takeStart(this, existing, x, y, false);
    GPoint* temp = takeTemporary(this, x + 0.1, y);
    GConst* s = NewConst(CONST_MULTI_CIRCLE);
    GCircle* k = NewCircle(x, y, 0.1);
    Sethilighted(k);
    k->spriteFrame = 3;
    creation.circle = k;
    s->COutput = k;
    s->PInput1 = centre;
    s->PInput2 = temp;
    AssignIncident(k, temp, 1);
    startCreation(this, CMD_CIRCLE, s);
}

void MyCanvas::LUp_MCircle(wxPoint& pt) {
    if (!ReleaseFor(this, CMD_CIRCLE)) return;
    GCircle* k = creation.circle;
    finishRelease(
        this, pt, &GConst::PInput2, [&](GConst* s) { DropCircle(this, k, s); },
        [&](GPoint* from, GPoint* to) { MoveRecord(k, from, to); },
        [&] {
            AssignCircle(k);
            SetCircleName(k);
            // The point it ends on at its angle about the centre, as a
            // document read records it.
            ResetCircleIcPara(k);
            if (!CheckCoincidency(k)) CheckIncidency(k, true);
        });
    creation.circle = nullptr;
}

void MyCanvas::LDown_Bracket(wxPoint& pt) {
    double x, y;
    World(this, pt, &x, &y);
    beginPress(this);
    GPoint* existing = pointUnder(this, &x, &y);
    Room room;
    room.brackets = 1;
    if (!hasRoom(this, existing, room)) return;
    GPoint* start = takeStart(this, existing, x, y, false);
    GPoint* temp = takeTemporary(this, x + 0.1, y + 0.1);
    GConst* s = NewConst(CONST_BRACKET);
    GBracket* b = NewBracket(start, temp);
    Sethilighted(b);
    creation.bracket = b;
    s->BracketOutput = b;
    s->PInput1 = start;
    s->PInput2 = temp;
    EvaluateConst(cnHead);
    startCreation(this, CMD_BRACKET, s);
}

void MyCanvas::LUp_Bracket(wxPoint& pt) {
    if (!ReleaseFor(this, CMD_BRACKET)) return;
    GBracket* b = creation.bracket;
    finishRelease(
        this, pt, &GConst::PInput2, [&](GConst* s) { DropBracket(this, b, s); }, noRecord,
        [&] {
            AssignBracket(b);
            SetBracketName(b);
        });
}
