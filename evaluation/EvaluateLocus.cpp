// Loci of a point driven round a circle or along a line. Placeholder until
// the locus sampler is built: the locus is left empty.

#include "model/GConst.h"
#include "model/GParaCurve.h"
#include "model/MyCanvas.h"

namespace {
int emptyLocus(GConst* s) {
    if (!s->CurveOutput) return 1;
    s->CurveOutput->count = 0;
    GConst* step = nullptr;
    if (!s->PInput1 || !s->PInput2 || FindCnFromPt(s->ListHead, s->PInput1, &step) != 0 ||
        FindCnFromPt(s->ListHead, s->PInput2, &step) != 0)
        return 1;
    return 0;
}
}  // namespace

int GConst::Evaluate_Orbit1() { return emptyLocus(this); }

int GConst::Evaluate_Orbit2() { return emptyLocus(this); }
