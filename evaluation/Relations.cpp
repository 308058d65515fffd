#include <cmath>

#include "model/MyCanvas.h"

#include "evaluation/Evaluate.h"
#include "evaluation/RelationTests.h"

// Relations between two objects: a local test on the present coordinates, and
// a global test that also demands the relation survive a small move of every
// free point, so only relations that follow from the construction count.

bool MyCanvas::point_coincide_local(GPoint* p, GPoint* q) { return relation::PointsCoincide(p, q); }
bool MyCanvas::line_coincide_local(GLine* l, GLine* m) { return relation::LinesCoincide(l, m); }
bool MyCanvas::circle_coincide_local(GCircle* c, GCircle* d) { return relation::CirclesCoincide(c, d); }
bool MyCanvas::incident_LP_local(GLine* l, GPoint* p) { return relation::OnLine(l, p); }
bool MyCanvas::incident_CP_local(GCircle* c, GPoint* p) { return relation::OnCircle(c, p); }
bool MyCanvas::tangent_CL_local(GCircle* c, GLine* l) { return relation::TouchesLine(c, l); }
bool MyCanvas::tangent_CC_local(GCircle* c, GCircle* d) { return relation::TouchesCircle(c, d); }

namespace {

// The perturbation walk. entry() is the condition that must hold at every
// step, the present position included.
template <class Entry>
bool perturbationTest(MyCanvas* canvas, GConst* s, const bool* moves, Entry entry) {
    for (; s; s = s->next) {
        if (!entry()) return false;
        if (s->Type != CONST_FREE || !s->PInput1) continue;
        // Moving a point the two objects are not built on cannot change them.
        if (!moves[s - canvas->consts]) continue;
        GPoint* f = s->PInput1;
        CComplex x = f->x, y = f->y, z = f->z;
        auto restore = [&]() {
            f->x = x;
            f->y = y;
            f->z = z;
            canvas->EvaluateConst(s);
        };
        f->x = x + CComplex(0.1, 0) * z;
        canvas->EvaluateConst(s);
        if (!entry()) {
            restore();
            return false;
        }
        f->x = x;
        f->y = y + CComplex(0.1, 0) * z;
        canvas->EvaluateConst(s);
        if (!entry()) {
            restore();
            return false;
        }
        restore();
    }
    return true;
}

}  // namespace

namespace {
template <class T>
void keep(T& live, T& kept, bool save) {
    if (save) kept = live;
    else live = kept;
}

void keepPoint(GPoint* p, CComplex (&xyz)[3], double (&motion)[16], bool save) {
    keep(p->x, xyz[0], save);
    keep(p->y, xyz[1], save);
    keep(p->z, xyz[2], save);
    double* rec[16] = {&p->a11, &p->a12, &p->a21, &p->a22, &p->x0, &p->y0, &p->dx, &p->dy,
                       &p->saved[0], &p->saved[1], &p->saved[2], &p->saved[3],
                       &p->saved[4], &p->saved[5], &p->saved[6], &p->saved[7]};
    for (int j = 0; j < 16; j++) keep(*rec[j], motion[j], save);
}

void keepLine(GLine* l, CComplex (&abc)[3], bool save) {
    keep(l->a, abc[0], save);
    keep(l->b, abc[1], save);
    keep(l->c, abc[2], save);
}

void keepCircle(GCircle* c, CComplex (&v)[3], bool save) {
    keep(c->cx, v[0], save);
    keep(c->cy, v[1], save);
    keep(c->r2, v[2], save);
}

void keepParams(GConst* s, CComplex (&v)[4], bool save) {
    keep(s->Param1, v[0], save);
    keep(s->Param2, v[1], save);
    keep(s->Param3, v[2], save);
    keep(s->Param4, v[3], save);
}

// A locus samples its path by moving its point and evaluating the steps
// after it, which leaves their motion records changed wherever they stand;
// every other step writes only its own outputs and branch history.
bool writesBeyondItself(const GConst* s) { return s->Type == CONST_ORBIT1 || s->Type == CONST_ORBIT2; }

}  // namespace

void MyCanvas::KeepConstruction(bool save, GConst* from) {
    // A test must leave the construction as it found it: positions, branch
    // histories and motion records alike. Its moves evaluate the steps from
    // the first free step it moves on, and only those can change; unless a
    // locus is among them, only they are kept.
    RelationSnapshot& k = relationSnapshot;
    if (save) {
        k.all = false;
        for (GConst* s = from; s && !k.all; s = s->next) k.all = writesBeyondItself(s);
    }
    keep(moved_point_a11, k.movedMatrix[0], save);
    keep(moved_point_a12, k.movedMatrix[1], save);
    keep(moved_point_a21, k.movedMatrix[2], save);
    keep(moved_point_a22, k.movedMatrix[3], save);
    int i = 0;
    if (!k.all) {
        for (GConst* s = from; s && i < MAX_CONSTS; s = s->next, i++) {
            if (s->POutput) keepPoint(s->POutput, k.pt[i], k.motion[i], save);
            if (s->LOutput) keepLine(s->LOutput, k.ln[i], save);
            if (s->COutput) keepCircle(s->COutput, k.cc[i], save);
            keepParams(s, k.param[i], save);
        }
        return;
    }
    // Only the current sheet's objects are evaluated, so only they are kept,
    // in list order.
    for (GPoint* p = ptHead; p && i < MAX_POINTS; p = p->next, i++) keepPoint(p, k.pt[i], k.motion[i], save);
    i = 0;
    for (GLine* l = lnHead; l && i < MAX_LINES; l = l->next, i++) keepLine(l, k.ln[i], save);
    i = 0;
    for (GCircle* c = ccHead; c && i < MAX_CIRCLES; c = c->next, i++) keepCircle(c, k.cc[i], save);
    i = 0;
    for (GConst* s = cnHead; s && i < MAX_CONSTS; s = s->next, i++) keepParams(s, k.param[i], save);
}
namespace {

// The flag slot of an object of pool, or -1: what ObjectSlot gives for it,
// without asking the other pools, which cannot hold it.
template <class T, size_t N>
int slotIn(const T* o, const T (&pool)[N], int base) {
    if (!o || o < &pool[0] || o >= &pool[0] + N) return -1;
    return base + static_cast<int>(o - &pool[0]);
}

}  // namespace

int MyCanvas::ObjectSlot(const void* o) const {
    // One flag per pooled object that a step can take as input.
    auto in = [o](const auto& pool, int base) {
        const void* first = &pool[0];
        const void* end = &pool[0] + (sizeof pool / sizeof pool[0]);
        if (o < first || o >= end) return -1;
        return base + static_cast<int>(static_cast<const decltype(&pool[0])>(o) - &pool[0]);
    };
    int i;
    if ((i = in(points, 0)) >= 0) return i;
    if ((i = in(lines, MAX_POINTS)) >= 0) return i;
    if ((i = in(circles, MAX_POINTS + MAX_LINES)) >= 0) return i;
    if ((i = in(curves, MAX_POINTS + MAX_LINES + MAX_CIRCLES)) >= 0) return i;
    if ((i = in(angles, MAX_POINTS + MAX_LINES + MAX_CIRCLES + MAX_CURVES)) >= 0) return i;
    if ((i = in(texts, MAX_POINTS + MAX_LINES + MAX_CIRCLES + MAX_CURVES + MAX_ANGLES)) >= 0) return i;
    return -1;
}

void MyCanvas::MarkMovingFreeSteps(GConst* head, const void* a, const void* b) {
    // Walk the steps backwards from the two objects through every input; a
    // step that reads points by name (curves, loci, texts) may depend on any
    // free point. The walk runs over every step for every pair a check
    // tests, so each object is looked up in its own pool only.
    enum {
        kPoints = 0,
        kLines = kPoints + MAX_POINTS,
        kCircles = kLines + MAX_LINES,
        kCurves = kCircles + MAX_CIRCLES,
        kAngles = kCurves + MAX_CURVES,
        kTexts = kAngles + MAX_ANGLES
    };
    bool* needed = relationNeeded;
    for (int i = 0; i < kRelationSlots; i++) needed[i] = false;
    for (int i = 0; i < MAX_CONSTS; i++) relationMoves[i] = false;
    auto mark = [needed](int i) {
        if (i >= 0) needed[i] = true;
    };
    auto isNeeded = [needed](int i) { return i >= 0 && needed[i]; };
    mark(a ? ObjectSlot(a) : -1);
    mark(b ? ObjectSlot(b) : -1);
    GConst* order[MAX_CONSTS];
    int n = 0;
    bool foundA = false, foundB = false;
    for (GConst* s = head; s && n < MAX_CONSTS; s = s->next) order[n++] = s;
    bool all = false;
    for (int k = n - 1; k >= 0 && !all; k--) {
        GConst* s = order[k];
        auto outputs = [s](const void* o) {
            return o && ((s->POutput == o) | (s->LOutput == o) | (s->COutput == o) | (s->CurveOutput == o) |
                         (s->AngleOutput == o) | (s->TextOutput == o));
        };
        foundA = foundA || outputs(a);
        foundB = foundB || outputs(b);
        const bool made = isNeeded(slotIn(s->POutput, points, kPoints)) ||
                          isNeeded(slotIn(s->LOutput, lines, kLines)) ||
                          isNeeded(slotIn(s->COutput, circles, kCircles)) ||
                          isNeeded(slotIn(s->CurveOutput, curves, kCurves)) ||
                          isNeeded(slotIn(s->AngleOutput, angles, kAngles)) ||
                          isNeeded(slotIn(s->TextOutput, texts, kTexts));
        if (!made) continue;
        switch (s->Type) {
            case CONST_FREE: relationMoves[s - consts] = true; continue;
            case CONST_GRAPH: case CONST_PARA_CURVE: case CONST_ORBIT1: case CONST_ORBIT2: case CONST_TEXT:
                all = true;
                continue;
            default: break;
        }
        for (const GPoint* p : {s->PInput1, s->PInput2, s->PInput3}) mark(slotIn(p, points, kPoints));
        for (const GLine* l : {s->LInput1, s->LInput2, s->LInput3}) mark(slotIn(l, lines, kLines));
        for (const GCircle* c : {s->CInput1, s->CInput2, s->CInput3}) mark(slotIn(c, circles, kCircles));
        for (const GParaCurve* c : {s->CurveInput1, s->CurveInput2}) mark(slotIn(c, curves, kCurves));
        mark(slotIn(s->TextInput1, texts, kTexts));
        mark(slotIn(s->AngleInput1, angles, kAngles));
        for (GConst* c : {s->CnInput1, s->CnInput2})
            if (c) {
                mark(slotIn(c->POutput, points, kPoints));
                mark(slotIn(c->LOutput, lines, kLines));
                mark(slotIn(c->COutput, circles, kCircles));
            }
    }
    if (all || !foundA || !foundB)
        for (int k = 0; k < n; k++)
            if (order[k]->Type == CONST_FREE) relationMoves[order[k] - consts] = true;
}

template <class Entry>
bool MyCanvas::GlobalTest(GConst* s, const void* a, const void* b, Entry entry) {
    if (!s) return true;
    // Most candidates fail at once; only those pay for the snapshot.
    if (!entry()) return false;
    MarkMovingFreeSteps(s, a, b);
    GConst* from = s;
    while (from && (from->Type != CONST_FREE || !from->PInput1 || !relationMoves[from - consts])) from = from->next;
    KeepConstruction(true, from);
    bool held = perturbationTest(this, s, relationMoves, entry);
    KeepConstruction(false, from);
    return held;
}

bool MyCanvas::point_coincide_global(GConst* s, GPoint* p, GPoint* q) {
    return GlobalTest(s, p, q, [&] { return relation::PointEntry(p, q); });
}

bool MyCanvas::line_coincide_global(GConst* s, GLine* l, GLine* m) {
    return GlobalTest(s, l, m, [&] { return relation::LineEntry(l, m); });
}

bool MyCanvas::circle_coincide_global(GConst* s, GCircle* c, GCircle* d) {
    return GlobalTest(s, c, d, [&] { return relation::CircleEntry(c, d); });
}

bool MyCanvas::incident_LP_global(GConst* s, GLine* l, GPoint* p) {
    return GlobalTest(s, l, p, [&] { return relation::OnLineEntry(l, p); });
}

bool MyCanvas::incident_CP_global(GConst* s, GCircle* c, GPoint* p) {
    return GlobalTest(s, c, p, [&] { return relation::OnCircleEntry(c, p); });
}

bool MyCanvas::tangent_CL_global(GConst* s, GCircle* c, GLine* l) {
    return GlobalTest(s, c, l, [&] { return relation::TouchesLineEntry(c, l); });
}

bool MyCanvas::tangent_CC_global(GConst* s, GCircle* c, GCircle* d) {
    return GlobalTest(s, c, d, [&] { return relation::TouchesCircleEntry(c, d); });
}
