#include "interaction/Builders.h"
#include "model/StepTypes.h"

// The locus of a point while a driver point runs along its circle or line.
// The row of the driver's step says how it moves, and the locus kind that
// traces such a point (model/StepTypes.h); any other driver traces nothing.

using namespace builders;

void MyCanvas::ConstDefOrbit() {
    if (selPoints.count < 2) return;
    GPoint* driver = selPoints.items[0];
    GPoint* traced = selPoints.items[1];
    GConst *driverStep = nullptr, *tracedStep = nullptr;
    if (FindCnFromPt(cnHead, driver, &driverStep) != 0 || FindCnFromPt(cnHead, traced, &tracedStep) != 0) return;
    int type = LocusTypeFor(driverStep->Type);
    Room room;
    room.curves = 1;
    if (!type || !HasRoom(room)) return;
    GConst* s = NewConst(type);
    s->PInput1 = driver;
    s->PInput2 = traced;
    s->CnInput1 = driverStep;
    s->CnInput2 = tracedStep;
    GParaCurve* k = NewCurve();
    AssignCurve(k);
    s->CurveOutput = k;
    GiveName(k, nextName[NAME_CURVE]);
    WriteConst(s);
    ClearAllHilights();
    Sethilighted(k);
    // Samples the locus over the view the step was made in.
    EvaluateConst(cnHead);
    Finish(this);
}
