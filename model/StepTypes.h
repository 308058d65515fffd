#pragma once

#include "model/GConst.h"

// Every step type in one row: its log name, what it makes, the keyword of the
// statement the script writes for it and that statement's arguments, which
// also say which inputs the step cannot stand without. The log, the script
// writer and reader and the eraser read this table; a new step type is a row
// here, its evaluation and its statement handler (script/StatementTable.cpp).
//
// The arguments are tokens between commas, written in their order:
//   P1 P2 P3  L1 L2  C1 C2  K1  A1   the name of the point (line, circle,
//             curve, angle) input in that slot; each is an input the step
//             loses itself with, so the eraser takes the step with it;
//   r1 r2  i1 i2   the real (imaginary) part of Param1, Param2;
//   notP1     the point in slot P1 as "not" and its name, only when there is
//             one: the step stands without it and forgets it when it goes;
//   *         whatever follows is the type's own writer's
//             (script/ScriptWriter.cpp): coordinates, texts, paths.
// Nothing follows "notP1" or "*", as either may write nothing.

// The input slots, one bit each.
enum {
    SLOT_P1 = 1 << 0,
    SLOT_P2 = 1 << 1,
    SLOT_P3 = 1 << 2,
    SLOT_L1 = 1 << 3,
    SLOT_L2 = 1 << 4,
    SLOT_C1 = 1 << 5,
    SLOT_C2 = 1 << 6,
    SLOT_K1 = 1 << 7,
    SLOT_A1 = 1 << 8,
    SLOT_LAST = SLOT_A1,
};

// One argument of a statement's pattern.
struct StepArg {
    enum Kind { INPUT, PARTNER, PARAM_RE, PARAM_IM, OWN, BAD } kind = BAD;
    int slot = 0;   // INPUT, PARTNER: its SLOT_* bit
    int param = 0;  // PARAM_RE, PARAM_IM: 1 or 2
};

namespace steptypes {
constexpr StepArg parse(const char* t, int n) {
    StepArg a;
    if (n == 1 && t[0] == '*') a.kind = StepArg::OWN;
    if (n == 5 && t[0] == 'n' && t[1] == 'o' && t[2] == 't' && t[3] == 'P') {
        a = parse(t + 3, 2);
        if (a.kind == StepArg::INPUT) a.kind = StepArg::PARTNER;
        return a;
    }
    if (n != 2 || t[1] < '1' || t[1] > '3') return a;
    const int i = t[1] - '1';
    const int bit = [&] {
        switch (t[0]) {
            case 'P': return SLOT_P1 << i;
            case 'L': return i < 2 ? SLOT_L1 << i : 0;
            case 'C': return i < 2 ? SLOT_C1 << i : 0;
            case 'K': return i < 1 ? SLOT_K1 : 0;
            case 'A': return i < 1 ? SLOT_A1 : 0;
            default: return 0;
        }
    }();
    if (bit) {
        a.kind = StepArg::INPUT;
        a.slot = bit;
    } else if ((t[0] == 'r' || t[0] == 'i') && i < 2) {
        a.kind = t[0] == 'r' ? StepArg::PARAM_RE : StepArg::PARAM_IM;
        a.param = i + 1;
    }
    return a;
}
}  // namespace steptypes

// Reads the argument at *p and moves *p past it and its comma; false at the
// end of the pattern.
constexpr bool NextStepArg(const char*& p, StepArg* arg) {
    if (!p || !*p) return false;
    int n = 0;
    while (p[n] && p[n] != ',') n++;
    *arg = steptypes::parse(p, n);
    p += p[n] ? n + 1 : n;
    return true;
}

// The slots a pattern names as arguments of kind.
constexpr int SlotsIn(const char* args, StepArg::Kind kind) {
    int in = 0;
    StepArg a;
    for (const char* p = args; NextStepArg(p, &a);)
        if (a.kind == kind) in |= a.slot;
    return in;
}

// Whether every token of a pattern is one of the above, "notP1" and "*"
// only last.
constexpr bool PatternIsWellFormed(const char* args) {
    StepArg a;
    bool last = false;
    for (const char* p = args; NextStepArg(p, &a);) {
        if (a.kind == StepArg::BAD || last) return false;
        last = a.kind == StepArg::OWN || a.kind == StepArg::PARTNER;
    }
    return true;
}

struct StepType {
    int type;
    const char* name;     // the log's name; "" for the two types it does not name
    int out;              // the output kind (OUT_*), or the type itself for zoom and hiding steps
    const char* keyword;  // the statement's keyword; null when the step leaves no trace in the document
    const char* args;     // the statement's arguments
    int inputs = SlotsIn(args, StepArg::INPUT);
    int partners = SlotsIn(args, StepArg::PARTNER);
};

inline constexpr StepType kStepTypes[] = {
    {CONST_FREE, "CONST_FREE", OUT_POINT, "Pt", "*"},
    {CONST_ON_LINE, "CONST_ON_LINE", OUT_POINT, "PtOnLine", "P1,P2,*"},
    {CONST_JOIN, "CONST_JOIN", OUT_LINE, "Join", "P1,P2"},
    {CONST_MEET, "CONST_MEET", OUT_POINT, "Meet", "L1,L2"},
    {CONST_PARALLEL, "CONST_PARALLEL", OUT_LINE, "Parallel", "L1,P1"},
    {CONST_PERP, "CONST_PERP", OUT_LINE, "Perp", "L1,P1"},
    {CONST_MID, "CONST_MID", OUT_POINT, "Mid", "P1,P2"},
    {CONST_PT_ON_PARA, "CONST_PT_ON_PARA", OUT_POINT, "PtOnParallel", "L1,P1,r1"},
    {CONST_PT_ON_PER, "CONST_PT_ON_PER", OUT_POINT, "PtOnPerp", "L1,P1,r1"},
    {CONST_MULTI_CIRCLE, "CONST_MULTI_CIRCLE", OUT_CIRCLE, "Circle", "P1,P2"},
    {CONST_PT_ON_CIRCLE, "CONST_PT_ON_CIRCLE", OUT_POINT, "PtOnCircle", "C1,r1"},
    // The other point of the pair keeps the two apart while both stand; the
    // point keeps its branch without it.
    {CONST_MEET_CL, "CONST_MEET_CL", OUT_POINT, "MeetCircleAndLine", "C1,L1,r1,i1,r2,i2,notP1"},
    {CONST_BISECTOR, "CONST_BISECTOR", OUT_LINE, "Bisector", "L1,L2,r1"},
    {CONST_3P_BISECTOR, "CONST_3P_BISECTOR", OUT_LINE, "3PBisector", "P1,P2,P3"},
    {CONST_CLIPPING, "CONST_CLIPPING", 0, nullptr, ""},
    {CONST_GRAPH, "CONST_GRAPH", OUT_CURVE, "Graph", "*"},
    {CONST_PT_ON_CURVE, "CONST_PT_ON_CURVE", OUT_POINT, "PtOnCurve", "K1,r1"},
    {CONST_TANGENT, "CONST_TANGENT", OUT_LINE, "Tangent", "C1,P1"},
    {CONST_TEXT, "CONST_TEXT", OUT_TEXT, "Text", "*"},
    {CONST_COMPASS, "CONST_COMPASS", OUT_CIRCLE, "Compass", "P1,P2,P3"},
    {CONST_MEET_CC, "CONST_MEET_CC", OUT_POINT, "Meet2Circles", "C1,C2,r1,i1,r2,i2,notP1"},
    {CONST_ORBIT1, "CONST_ORBIT1", OUT_CURVE, "OrbitOnCircle", "P1,P2"},
    {CONST_ORBIT2, "CONST_ORBIT2", OUT_CURVE, "OrbitOnLine", "P1,P2"},
    {CONST_ORTHOCENTER, "CONST_ORTHOCENTER", OUT_POINT, "Orthocenter", "P1,P2,P3"},
    {CONST_PT_ON_3P_BISECTOR, "CONST_PT_ON_3P_BISECTOR", OUT_POINT, "PtOn3PBisector", "P1,P2,P3,r1"},
    {CONST_PT_ON_BISECTOR, "CONST_PT_ON_BISECTOR", OUT_POINT, "PtOnBisector", "L1,L2,r1,r2"},
    {CONST_PT_ON_TANGENT, "CONST_PT_ON_TANGENT", OUT_POINT, "PtOnTangent", "C1,P1,r1"},
    {CONST_CURVE_TANGENT, "CONST_CURVE_TANGENT", OUT_LINE, "CurveTangent", "K1,P1"},
    {CONST_ZOOMIN, "CONST_ZOOMIN", CONST_ZOOMIN, nullptr, ""},
    {CONST_ZOOMOUT, "CONST_ZOOMOUT", CONST_ZOOMOUT, nullptr, ""},
    // A hiding step's one object is an input of its own kind, but not a
    // pattern's: the eraser asks HiddenObject().
    {CONST_INVISIBLE, "CONST_INVISIBLE", CONST_INVISIBLE, nullptr, ""},
    {CONST_PARA_CURVE, "", OUT_CURVE, "ParaCurve", "*"},
    {CONST_PT_ON_CURVE_TANGENT, "CONST_PT_ON_CURVE_TANGENT", OUT_POINT, "PtOnCurveTangent", "K1,P1,r1"},
    {CONST_3P_ANGLE, "CONST_3P_ANGLE", OUT_ANGLE, "AngleBy3P", "P1,P2,P3"},
    {CONST_LINE_WITH_ANGLE, "CONST_LINE_WITH_ANGLE", OUT_LINE, "LineWithAngle", "L1,P1,A1"},
    {CONST_LINE_WITH_ANGLE_DEGREE, "CONST_LINE_WITH_ANGLE_DEGREE", OUT_LINE, "LineWithAngleDegree", "L1,P1,r1"},
    {CONST_PT_ON_LINE_WITH_ANGLE, "CONST_PT_ON_LINE_WITH_ANGLE", OUT_POINT, "PtOnLineWithAngle", "L1,P1,A1,r1"},
    {CONST_PT_ON_LINE_WITH_ANGLE_DEGREE, "", OUT_POINT, "PtOnLineWithAngleDegree", "L1,P1,r1,r2"},
    {CONST_IMAGE, "CONST_IMAGE", OUT_IMAGE, "Image", "*"},
    {CONST_BRACKET, "CONST_BRACKET", OUT_BRACKET, "Bracket", "P1,P2,*"},
    // An effect names the step it shows (GConst::target), which the eraser
    // asks for itself.
    {CONST_EFFECT_POINT, "CONST_EFFECT_POINT", OUT_EFFECT, "EffectPoint", "*"},
    {CONST_EFFECT_LINE, "CONST_EFFECT_LINE", OUT_EFFECT, "EffectLine", "*"},
    {CONST_EFFECT_CIRCLE, "CONST_EFFECT_CIRCLE", OUT_EFFECT, "EffectCircle", "*"},
    {CONST_EFFECT_CURVE, "CONST_EFFECT_CURVE", OUT_EFFECT, "EffectCurve", "*"},
    {CONST_EFFECT_TEXT, "CONST_EFFECT_TEXT", OUT_EFFECT, "EffectText", "*"},
    {CONST_EFFECT_ANGLE, "CONST_EFFECT_ANGLE", OUT_EFFECT, "EffectAngle", "*"},
};

// The row of type; null for a number that is no step type.
constexpr const StepType* FindStepType(int type) {
    for (const StepType& t : kStepTypes)
        if (t.type == type) return &t;
    return nullptr;
}

// The row whose statement keyword is word (case-sensitive); null when none is.
const StepType* StepTypeOfKeyword(const char* word);

// The slots a step of type cannot stand without; 0 for unknown types.
constexpr int StepInputs(int type) {
    const StepType* t = FindStepType(type);
    return t ? t->inputs : 0;
}

// The slots a step of type stands without and forgets when their object goes.
constexpr int StepPartners(int type) {
    const StepType* t = FindStepType(type);
    return t ? t->partners : 0;
}
