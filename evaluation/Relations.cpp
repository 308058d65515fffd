#include <algorithm>
#include <cassert>
#include <cmath>
#include <type_traits>

#include "model/MyCanvas.h"
#include "model/StepTypes.h"

#include "evaluation/Evaluate.h"
#include "evaluation/RelationTests.h"

// Relations between two objects: a local test on the present coordinates, and
// a global test that also demands the relation survive a small move of every
// free point, so only relations that follow from the construction count.

bool relation::ParallelByCosine(CComplex h, double nu2, double nv2) {
    double nu = std::sqrt(nu2);
    double nv = std::sqrt(nv2);
    CComplex q = h / CComplex(nu * nv, 0);
    return norm2(q) > kCoincide;
}

bool MyCanvas::point_coincide_local(GPoint* p, GPoint* q) { return relation::PointsCoincide(p, q); }
bool MyCanvas::line_coincide_local(GLine* l, GLine* m) { return relation::LinesCoincide(l, m); }
bool MyCanvas::circle_coincide_local(GCircle* c, GCircle* d) { return relation::CirclesCoincide(c, d); }
bool MyCanvas::incident_LP_local(GLine* l, GPoint* p) { return relation::OnLine(l, p); }
bool MyCanvas::incident_CP_local(GCircle* c, GPoint* p) { return relation::OnCircle(c, p); }
bool MyCanvas::tangent_CL_local(GCircle* c, GLine* l) { return relation::TouchesLine(c, l); }
bool MyCanvas::tangent_CC_local(GCircle* c, GCircle* d) { return relation::TouchesCircle(c, d); }

namespace {

// The points the walk moves: those the Move tool moves anywhere.
bool isFree(const GConst* s) { return StepMoves(s->Type) == Moves::Free; }

// A step whose text or expressions name values of the figure, or a locus,
// which samples the construction between its points: any free point may
// move it.
bool dependsOnMoreThanInputs(const GConst* s) {
    const StepType* t = FindStepType(s->Type);
    return t && (t->namesValues || t->traces != Moves::Not);
}

// The perturbation walk. entry() is the condition that must hold at every
// step, the present position included. It reads the construction only, so
// it is asked again only once a move has changed it.
template <class Entry>
bool perturbationTest(MyCanvas* canvas, GConst* s, const bool* moves, Entry entry) {
    bool changed = true;
    for (; s; s = s->next) {
        if (changed && !entry()) return false;
        changed = false;
        if (!isFree(s) || !s->PInput1) continue;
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
        changed = true;
    }
    return true;
}

}  // namespace

namespace {
template <bool Save, class T>
void keep(T& live, T& kept) {
    if (Save) kept = live;
    else live = kept;
}

// WithSaved: the record a locus keeps while it samples; only a locus's
// evaluation writes it.
template <bool Save, bool WithSaved = true>
void keepPoint(GPoint* p, CComplex (&xyz)[3], double (&motion)[16]) {
    keep<Save>(p->x, xyz[0]);
    keep<Save>(p->y, xyz[1]);
    keep<Save>(p->z, xyz[2]);
    keep<Save>(p->a11, motion[0]);
    keep<Save>(p->a12, motion[1]);
    keep<Save>(p->a21, motion[2]);
    keep<Save>(p->a22, motion[3]);
    keep<Save>(p->x0, motion[4]);
    keep<Save>(p->y0, motion[5]);
    keep<Save>(p->dx, motion[6]);
    keep<Save>(p->dy, motion[7]);
    if (WithSaved)
        for (int j = 0; j < 8; j++) keep<Save>(p->saved[j], motion[8 + j]);
}

template <bool Save>
void keepLine(GLine* l, CComplex (&abc)[3]) {
    keep<Save>(l->a, abc[0]);
    keep<Save>(l->b, abc[1]);
    keep<Save>(l->c, abc[2]);
}

template <bool Save>
void keepCircle(GCircle* c, CComplex (&v)[3]) {
    keep<Save>(c->cx, v[0]);
    keep<Save>(c->cy, v[1]);
    keep<Save>(c->r2, v[2]);
}

template <bool Save>
void keepParams(GConst* s, CComplex (&v)[4]) {
    keep<Save>(s->Param1, v[0]);
    keep<Save>(s->Param2, v[1]);
    keep<Save>(s->Param3, v[2]);
    keep<Save>(s->Param4, v[3]);
}

// A locus samples its path by moving its point and evaluating the steps
// after it, which leaves their motion records changed wherever they stand;
// every other step writes only its own outputs and branch history.
bool writesBeyondItself(const GConst* s) {
    const StepType* t = FindStepType(s->Type);
    return t && t->traces != Moves::Not;
}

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
    auto run = [&](auto saving) {
        constexpr bool Save = decltype(saving)::value;
        keep<Save>(moved_point_a11, k.movedMatrix[0]);
        keep<Save>(moved_point_a12, k.movedMatrix[1]);
        keep<Save>(moved_point_a21, k.movedMatrix[2]);
        keep<Save>(moved_point_a22, k.movedMatrix[3]);
        int i = 0;
        if (!k.all) {
            for (GConst* s = from; s && i < MAX_CONSTS; s = s->next, i++) {
                if (s->POutput) keepPoint<Save, false>(s->POutput, k.pt[i], k.motion[i]);
                if (s->LOutput) keepLine<Save>(s->LOutput, k.ln[i]);
                if (s->COutput) keepCircle<Save>(s->COutput, k.cc[i]);
                keepParams<Save>(s, k.param[i]);
            }
            return;
        }
        // Only the current sheet's objects are evaluated, so only they are
        // kept, in list order.
        for (GPoint* p = ptHead; p && i < MAX_POINTS; p = p->next, i++) keepPoint<Save>(p, k.pt[i], k.motion[i]);
        i = 0;
        for (GLine* l = lnHead; l && i < MAX_LINES; l = l->next, i++) keepLine<Save>(l, k.ln[i]);
        i = 0;
        for (GCircle* c = ccHead; c && i < MAX_CIRCLES; c = c->next, i++) keepCircle<Save>(c, k.cc[i]);
        i = 0;
        for (GConst* s = cnHead; s && i < MAX_CONSTS; s = s->next, i++) keepParams<Save>(s, k.param[i]);
    };
    if (save) run(std::true_type());
    else run(std::false_type());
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

int MyCanvas::StepOrder(GConst* head, GConst** scratch, GConst*** order) {
    auto fill = [](GConst* from, GConst** out, int n) {
        for (GConst* s = from; s && n < MAX_CONSTS; s = s->next) out[n++] = s;
        return n;
    };
    if (head != cnHead) {
        *order = scratch;
        return fill(head, scratch, 0);
    }
    if (relationOrderCount < 0 || relationOrderHead != cnHead || relationOrderEdits != stepListEdits) {
        relationOrderCount = fill(cnHead, relationOrder, 0);
        relationOrderHead = cnHead;
        relationOrderEdits = stepListEdits;
    } else if (relationOrderCount > 0) {
        const int kept = relationOrderCount;
        relationOrderCount = fill(relationOrder[kept - 1]->next, relationOrder, kept);
    }
#ifndef NDEBUG
    // Every relation test of a debug build checks the kept order.
    const int n = fill(cnHead, scratch, 0);
    assert(n == relationOrderCount && std::equal(scratch, scratch + n, relationOrder));
#endif
    *order = relationOrder;
    return relationOrderCount;
}

GConst* MyCanvas::MarkMovingFreeSteps(GConst* head, const void* a, const void* b) {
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
    const int slotA = a ? ObjectSlot(a) : -1, slotB = b ? ObjectSlot(b) : -1;
    mark(slotA);
    mark(slotB);
    // A step that makes a pooled a or b is made for the walk, so only those
    // need comparing with them.
    const bool pooled = slotA >= 0 && slotB >= 0;
    GConst* scratch[MAX_CONSTS];
    GConst** order = nullptr;
    const int n = StepOrder(head, scratch, &order);
    bool foundA = false, foundB = false;
    bool all = false;
    GConst* first = nullptr;
    for (int k = n - 1; k >= 0 && !all; k--) {
        GConst* s = order[k];
        auto outputs = [s](const void* o) {
            return o && ((s->POutput == o) | (s->LOutput == o) | (s->COutput == o) | (s->CurveOutput == o) |
                         (s->AngleOutput == o) | (s->TextOutput == o));
        };
        if (!pooled) {
            foundA = foundA || outputs(a);
            foundB = foundB || outputs(b);
        }
        const bool made = isNeeded(slotIn(s->POutput, points, kPoints)) ||
                          isNeeded(slotIn(s->LOutput, lines, kLines)) ||
                          isNeeded(slotIn(s->COutput, circles, kCircles)) ||
                          isNeeded(slotIn(s->CurveOutput, curves, kCurves)) ||
                          isNeeded(slotIn(s->AngleOutput, angles, kAngles)) ||
                          isNeeded(slotIn(s->TextOutput, texts, kTexts));
        if (!made) continue;
        if (pooled) {
            foundA = foundA || outputs(a);
            foundB = foundB || outputs(b);
        }
        if (isFree(s)) {
            relationMoves[s - consts] = true;
            if (s->PInput1) first = s;
            continue;
        }
        if (dependsOnMoreThanInputs(s)) {
            all = true;
            continue;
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
    if (all || !foundA || !foundB) {
        first = nullptr;
        for (int k = 0; k < n; k++)
            if (isFree(order[k])) {
                relationMoves[order[k] - consts] = true;
                if (!first && order[k]->PInput1) first = order[k];
            }
    }
    return first;
}

template <class Entry>
bool MyCanvas::GlobalTest(GConst* s, const void* a, const void* b, Entry entry) {
    if (!s) return true;
    // Most candidates fail at once; only those pay for the snapshot.
    if (!entry()) return false;
    // The steps before the first free step to move stay as they are: the
    // walk starts there.
    GConst* from = MarkMovingFreeSteps(s, a, b);
    KeepConstruction(true, from);
    bool held = perturbationTest(this, from, relationMoves, entry);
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
