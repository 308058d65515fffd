#pragma once

#include "model/GConst.h"
#include "model/StepGeometry.h"

// Every step type in one row: its log name, what it makes, the keyword of the
// statement the script writes for it and that statement's arguments, which
// also say which inputs the step cannot stand without; then what the kind
// does, as data the layers above read: how its point may be dragged, the line
// a point lies on, what the incidence lists record, what a locus traces, what
// an effect shows. The log, the script writer and reader, the eraser, the
// evaluation, the drag, the incidence lists, the loci, the relation checks
// and the slide show read this table; DESIGN.md lists what a new kind needs.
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

// The parameters a pattern writes the real part of: 1 for Param1, 2 for
// Param2, both bits for both.
constexpr int ParamsIn(const char* args) {
    int in = 0;
    StepArg a;
    for (const char* p = args; NextStepArg(p, &a);)
        if (a.kind == StepArg::PARAM_RE) in |= a.param;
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

// How the Move tool may take the point a step makes
// (interaction/DragConstraints.cpp): not at all, anywhere, along its line,
// round its circle or along its curve. A locus traces a point that runs
// along a line or round a circle; the relation checks shake the free ones.
enum class Moves : unsigned char { Not, Free, OnLine, OnCircle, OnCurve };

struct StepType {
    int type;
    const char* name;     // the log's name; "" for the two types it does not name
    int out;              // the output kind (OUT_*), or the type itself for zoom and hiding steps
    const char* keyword;  // the statement's keyword; null when the step leaves no trace in the document
    const char* args;     // the statement's arguments
    int inputs = SlotsIn(args, StepArg::INPUT);
    int partners = SlotsIn(args, StepArg::PARTNER);
    int params = ParamsIn(args);

    // What the kind does; a row sets what differs from these with the
    // calls below.
    Moves moves = Moves::Not;
    // A point on a line: the kind of the line, a step of which with the
    // same inputs the point lies on, and the parameter that holds its place
    // (1 or 2; 0 for the two weights of a point between two points).
    int line = 0;
    int lineParam = 0;
    // A line kind: where the points on it lie, for its own step or a
    // point's; how many of the first incidence records, the points it was
    // drawn through, keep their parameters when the others are worked out
    // again; and how near a point's first parameter must be to the line's
    // for the point to lie on it (0: equal as complex numbers compare).
    LinePathRule path = nullptr;
    int keeps = 0;
    double paramWithin = 0;
    // The path is read off the line itself, which only the evaluation knows
    // (a curve's tangent): a point on it finds its line's step.
    bool pathOffLine = false;
    // The points (slots) its line or circle passes through, which the
    // incidence lists record on it.
    int through = 0;
    // An intersection, recorded on each of its line and circle inputs: the
    // roots it picks from, 1, or 2 with a branch history in its parameters.
    int meets = 0;
    // Its text or expressions may name values of the figure, so it depends
    // on more than its inputs.
    bool namesValues = false;
    // A locus: how its driver point moves.
    Moves traces = Moves::Not;
    // An effect: the output kind of its target that it shows.
    int shows = 0;

    // A copy with one field set; above its callers, or clang cannot use it
    // in their constant expressions.
    template <class T>
    constexpr StepType with(T StepType::*field, T value) const {
        StepType t = *this;
        t.*field = value;
        return t;
    }
    constexpr StepType Moving(Moves m) const { return with(&StepType::moves, m); }
    constexpr StepType OnLine(int lineType, int param) const {
        return Moving(Moves::OnLine).with(&StepType::line, lineType).with(&StepType::lineParam, param);
    }
    constexpr StepType Line(LinePathRule rule, int kept) const {
        return with(&StepType::path, rule).with(&StepType::keeps, kept);
    }
    constexpr StepType ParamWithin(double d) const { return with(&StepType::paramWithin, d); }
    constexpr StepType PathOffLine() const { return with(&StepType::pathOffLine, true); }
    constexpr StepType Through(int slots) const { return with(&StepType::through, slots); }
    constexpr StepType Meets(int roots) const { return with(&StepType::meets, roots); }
    constexpr StepType NamesValues() const { return with(&StepType::namesValues, true); }
    constexpr StepType Traces(Moves driver) const { return with(&StepType::traces, driver); }
    constexpr StepType Shows(int kind) const { return with(&StepType::shows, kind); }
};

constexpr StepType Row(int type, const char* name, int out, const char* keyword, const char* args) {
    return StepType{type, name, out, keyword, args};
}

inline constexpr StepType kStepTypes[] = {
    Row(CONST_FREE, "CONST_FREE", OUT_POINT, "Pt", "*").Moving(Moves::Free),
    Row(CONST_ON_LINE, "CONST_ON_LINE", OUT_POINT, "PtOnLine", "P1,P2,*").OnLine(CONST_JOIN, 0),
    Row(CONST_JOIN, "CONST_JOIN", OUT_LINE, "Join", "P1,P2").Line(PathThroughTwoPoints, 2).Through(SLOT_P1 | SLOT_P2),
    Row(CONST_MEET, "CONST_MEET", OUT_POINT, "Meet", "L1,L2").Meets(1),
    Row(CONST_PARALLEL, "CONST_PARALLEL", OUT_LINE, "Parallel", "L1,P1").Line(PathParallel, 1).Through(SLOT_P1),
    Row(CONST_PERP, "CONST_PERP", OUT_LINE, "Perp", "L1,P1").Line(PathPerpendicular, 1).Through(SLOT_P1),
    Row(CONST_MID, "CONST_MID", OUT_POINT, "Mid", "P1,P2"),
    Row(CONST_PT_ON_PARA, "CONST_PT_ON_PARA", OUT_POINT, "PtOnParallel", "L1,P1,r1").OnLine(CONST_PARALLEL, 1),
    Row(CONST_PT_ON_PER, "CONST_PT_ON_PER", OUT_POINT, "PtOnPerp", "L1,P1,r1").OnLine(CONST_PERP, 1),
    Row(CONST_MULTI_CIRCLE, "CONST_MULTI_CIRCLE", OUT_CIRCLE, "Circle", "P1,P2").Through(SLOT_P2),
    Row(CONST_PT_ON_CIRCLE, "CONST_PT_ON_CIRCLE", OUT_POINT, "PtOnCircle", "C1,r1").Moving(Moves::OnCircle),
    // The other point of the pair keeps the two apart while both stand; the
    // point keeps its branch without it.
    Row(CONST_MEET_CL, "CONST_MEET_CL", OUT_POINT, "MeetCircleAndLine", "C1,L1,r1,i1,r2,i2,notP1").Meets(2),
    Row(CONST_BISECTOR, "CONST_BISECTOR", OUT_LINE, "Bisector", "L1,L2,r1").Line(PathTwoLineBisector, 0),
    Row(CONST_3P_BISECTOR, "CONST_3P_BISECTOR", OUT_LINE, "3PBisector", "P1,P2,P3").Line(PathThreePointBisector, 1),
    Row(CONST_CLIPPING, "CONST_CLIPPING", 0, nullptr, ""),
    Row(CONST_GRAPH, "CONST_GRAPH", OUT_CURVE, "Graph", "*").NamesValues(),
    Row(CONST_PT_ON_CURVE, "CONST_PT_ON_CURVE", OUT_POINT, "PtOnCurve", "K1,r1").Moving(Moves::OnCurve),
    Row(CONST_TANGENT, "CONST_TANGENT", OUT_LINE, "Tangent", "C1,P1").Line(PathCircleTangent, 0),
    Row(CONST_TEXT, "CONST_TEXT", OUT_TEXT, "Text", "*").NamesValues(),
    Row(CONST_COMPASS, "CONST_COMPASS", OUT_CIRCLE, "Compass", "P1,P2,P3"),
    Row(CONST_MEET_CC, "CONST_MEET_CC", OUT_POINT, "Meet2Circles", "C1,C2,r1,i1,r2,i2,notP1").Meets(2),
    Row(CONST_ORBIT1, "CONST_ORBIT1", OUT_CURVE, "OrbitOnCircle", "P1,P2").Traces(Moves::OnCircle),
    Row(CONST_ORBIT2, "CONST_ORBIT2", OUT_CURVE, "OrbitOnLine", "P1,P2").Traces(Moves::OnLine),
    Row(CONST_ORTHOCENTER, "CONST_ORTHOCENTER", OUT_POINT, "Orthocenter", "P1,P2,P3"),
    Row(CONST_PT_ON_3P_BISECTOR, "CONST_PT_ON_3P_BISECTOR", OUT_POINT, "PtOn3PBisector", "P1,P2,P3,r1")
        .OnLine(CONST_3P_BISECTOR, 1),
    Row(CONST_PT_ON_BISECTOR, "CONST_PT_ON_BISECTOR", OUT_POINT, "PtOnBisector", "L1,L2,r1,r2")
        .OnLine(CONST_BISECTOR, 2),
    Row(CONST_PT_ON_TANGENT, "CONST_PT_ON_TANGENT", OUT_POINT, "PtOnTangent", "C1,P1,r1").OnLine(CONST_TANGENT, 1),
    Row(CONST_CURVE_TANGENT, "CONST_CURVE_TANGENT", OUT_LINE, "CurveTangent", "K1,P1")
        .Line(PathCurveTangent, 0)
        .PathOffLine(),
    Row(CONST_ZOOMIN, "CONST_ZOOMIN", CONST_ZOOMIN, nullptr, ""),
    Row(CONST_ZOOMOUT, "CONST_ZOOMOUT", CONST_ZOOMOUT, nullptr, ""),
    // A hiding step's one object is an input of its own kind, but not a
    // pattern's: the eraser asks HiddenObject().
    Row(CONST_INVISIBLE, "CONST_INVISIBLE", CONST_INVISIBLE, nullptr, ""),
    Row(CONST_PARA_CURVE, "", OUT_CURVE, "ParaCurve", "*").NamesValues(),
    Row(CONST_PT_ON_CURVE_TANGENT, "CONST_PT_ON_CURVE_TANGENT", OUT_POINT, "PtOnCurveTangent", "K1,P1,r1")
        .OnLine(CONST_CURVE_TANGENT, 1),
    Row(CONST_3P_ANGLE, "CONST_3P_ANGLE", OUT_ANGLE, "AngleBy3P", "P1,P2,P3"),
    Row(CONST_LINE_WITH_ANGLE, "CONST_LINE_WITH_ANGLE", OUT_LINE, "LineWithAngle", "L1,P1,A1").Line(PathAtAngle, 1),
    // Its degrees are written to a few places, so a point names it by them
    // to a hundredth.
    Row(CONST_LINE_WITH_ANGLE_DEGREE, "CONST_LINE_WITH_ANGLE_DEGREE", OUT_LINE, "LineWithAngleDegree", "L1,P1,r1")
        .Line(PathAtDegrees, 1)
        .ParamWithin(0.01),
    Row(CONST_PT_ON_LINE_WITH_ANGLE, "CONST_PT_ON_LINE_WITH_ANGLE", OUT_POINT, "PtOnLineWithAngle", "L1,P1,A1,r1")
        .OnLine(CONST_LINE_WITH_ANGLE, 1),
    Row(CONST_PT_ON_LINE_WITH_ANGLE_DEGREE, "", OUT_POINT, "PtOnLineWithAngleDegree", "L1,P1,r1,r2")
        .OnLine(CONST_LINE_WITH_ANGLE_DEGREE, 2),
    Row(CONST_IMAGE, "CONST_IMAGE", OUT_IMAGE, "Image", "*"),
    Row(CONST_BRACKET, "CONST_BRACKET", OUT_BRACKET, "Bracket", "P1,P2,*"),
    // An effect names the step it shows (GConst::target), which the eraser
    // asks for itself.
    Row(CONST_EFFECT_POINT, "CONST_EFFECT_POINT", OUT_EFFECT, "EffectPoint", "*").Shows(OUT_POINT),
    Row(CONST_EFFECT_LINE, "CONST_EFFECT_LINE", OUT_EFFECT, "EffectLine", "*").Shows(OUT_LINE),
    Row(CONST_EFFECT_CIRCLE, "CONST_EFFECT_CIRCLE", OUT_EFFECT, "EffectCircle", "*").Shows(OUT_CIRCLE),
    Row(CONST_EFFECT_CURVE, "CONST_EFFECT_CURVE", OUT_EFFECT, "EffectCurve", "*").Shows(OUT_CURVE),
    Row(CONST_EFFECT_TEXT, "CONST_EFFECT_TEXT", OUT_EFFECT, "EffectText", "*").Shows(OUT_TEXT),
    Row(CONST_EFFECT_ANGLE, "CONST_EFFECT_ANGLE", OUT_EFFECT, "EffectAngle", "*").Shows(OUT_ANGLE),
};

namespace steptypes {
// Rows by type, so that finding one costs no more than a switch: the step
// types are numbered from CONST_FREE on, with a gap before the effects.
constexpr int kFirstType = CONST_FREE;
constexpr int kTypeSpan = CONST_EFFECT_ANGLE - CONST_FREE + 1;
struct RowIndex {
    signed char row[kTypeSpan] = {};
};
constexpr RowIndex makeRowIndex() {
    RowIndex ix;
    for (signed char& r : ix.row) r = -1;
    int i = 0;
    for (const StepType& t : kStepTypes) ix.row[t.type - kFirstType] = static_cast<signed char>(i++);
    return ix;
}
inline constexpr RowIndex kRowIndex = makeRowIndex();
}  // namespace steptypes

// The row of type; null for a number that is no step type.
constexpr const StepType* FindStepType(int type) {
    const unsigned i = static_cast<unsigned>(type - steptypes::kFirstType);
    if (i >= static_cast<unsigned>(steptypes::kTypeSpan)) return nullptr;
    const int row = steptypes::kRowIndex.row[i];
    return row < 0 ? nullptr : &kStepTypes[row];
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

// How the point a step of type makes may be dragged; Moves::Not for unknown
// types.
constexpr Moves StepMoves(int type) {
    const StepType* t = FindStepType(type);
    return t ? t->moves : Moves::Not;
}

// The kind of object an effect of type shows (an OUT_ value); 0 for a type
// that is no effect.
constexpr int StepShows(int type) {
    const StepType* t = FindStepType(type);
    return t ? t->shows : 0;
}

// The row of the points that lie on lines of lineType; null when no point
// kind does.
constexpr const StepType* PointKindOn(int lineType) {
    for (const StepType& t : kStepTypes)
        if (t.line == lineType && t.moves == Moves::OnLine) return &t;
    return nullptr;
}

// The locus type that traces a point made by a step of driverType; 0 when
// no locus follows such a point.
constexpr int LocusTypeFor(int driverType) {
    const Moves m = StepMoves(driverType);
    if (m == Moves::Not) return 0;
    for (const StepType& t : kStepTypes)
        if (t.traces == m) return t.type;
    return 0;
}
