#include "interaction/Builders.h"

// The locus of a point while a driver point runs along its circle or line.
// The driver's own step says along what it runs; any other driver traces
// nothing.

using namespace builders;

int builders::LocusType(int driverType) {
    switch (driverType) {
        case CONST_PT_ON_CIRCLE:
            return CONST_ORBIT1;
        case CONST_ON_LINE:
        case CONST_PT_ON_PARA:
        case CONST_PT_ON_PER:
        case CONST_PT_ON_3P_BISECTOR:
        case CONST_PT_ON_BISECTOR:
        case CONST_PT_ON_TANGENT:
        case CONST_PT_ON_CURVE_TANGENT:
        case CONST_PT_ON_LINE_WITH_ANGLE:
        case CONST_PT_ON_LINE_WITH_ANGLE_DEGREE:
            return CONST_ORBIT2;
        default:
            return 0;
    }
}

void MyCanvas::ConstDefOrbit() {
    if (selPoints.count < 2) return;
    GPoint* driver = selPoints.items[0];
    GPoint* traced = selPoints.items[1];
    GConst *driverStep = nullptr, *tracedStep = nullptr;
    if (FindCnFromPt(cnHead, driver, &driverStep) != 0 || FindCnFromPt(cnHead, traced, &tracedStep) != 0) return;
    int type = LocusType(driverStep->Type);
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
