// Dragging a point with the Move tool: the point goes where its step lets it
// (interaction/DragConstraints.cpp) and the whole figure is evaluated again.
// A point on a circle is walked there in sub-steps, so the intersections
// that follow it keep their branch through a long jump.

#include <wx/stopwatch.h>

#include "interaction/DragConstraints.h"
#include "interaction/DragThrottle.h"
#include "model/MyCanvas.h"

namespace {

// The program's drag clock: one stopwatch started with the first drag.
wxStopWatch& programStopWatch() {
    static wxStopWatch watch;
    return watch;
}

// The snap radius that a curve holds a dragged point within, squared: about
// three snap radii.
constexpr double kCurveReach = 10.0;

}  // namespace

long MyCanvas::MoveClockNow() const { return moveClockMs ? *moveClockMs : programStopWatch().Time(); }

void MyCanvas::DragThrottle() {
    switch (DragThrottleAction(MoveClockNow() - throttleStart, afterimage, theme, selPoints.count > 0)) {
        case ThrottleAction::Wait: return;
        case ThrottleAction::ShiftAfterimages:
            ShiftAfterimages();
            Refresh(false);
            break;
        case ThrottleAction::Repaint: Refresh(false); break;
        case ThrottleAction::Restart: break;
    }
    throttleStart = MoveClockNow();
}

void MyCanvas::DragPoint(double tx, double ty) {
    GConst* s = nullptr;
    if (!grab.movedPoint || !FindPtFromCn(cnHead, grab.movedPoint, &s)) return;
    const DragOutcome out = ConstrainDrag(*s, tx, ty, DragContext{cnHead, kCurveReach * snapRadius2});
    if (out.effect == DragEffect::Fixed) return;
    if (out.effect == DragEffect::Walk) {
        const AngleWalk w = PlanAngleWalk(s->Param1.re, out.angle);
        double q = w.first;
        for (int i = 0; i < w.count; i++, q += w.step) {
            s->Param1 = CComplex(q, 0.0);
            EvaluateConst(cnHead);
        }
        s->Param1 = CComplex(out.angle, 0.0);
    }
    EvaluateConst(cnHead);
    moved = true;
}
