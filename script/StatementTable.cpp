/*
 * Joins the step types' keywords to their handlers and syntax errors, adds the statements that
 * make no step, and looks words up in the result. ScriptStatementKinds builds the list on its
 * first call, walking kStepTypes, taking the matching row of kStepStatements, and appending
 * kOtherStatements. FindStatement scans that list, which is not changed afterwards, so the
 * pointers it returns stay valid. A new step statement needs both a keyword in kStepTypes and a
 * row here.
 */
#include "script/StatementTable.h"

#include <iterator>
#include <vector>

#include "model/StepTypes.h"

namespace {

struct StepStatement {
    int type;
    StatementHandler handler;
    const char* error;
};

// The handler of each step type's statement and its syntax error; a keyword
// without its row here is unknown to the reader, which the step-type test
// names.
constexpr StepStatement kStepStatements[] = {
    {CONST_FREE, Statement_Pt, "line %d : Pt : syntax error"},
    {CONST_ON_LINE, Statement_PtOnLine, ScriptSyntaxError},
    {CONST_JOIN, Statement_Join, "line %d : Join : syntax error"},
    {CONST_MEET, Statement_Meet, ScriptSyntaxError},
    {CONST_PARALLEL, Statement_Parallel, ScriptSyntaxError},
    {CONST_PERP, Statement_Perp, ScriptSyntaxError},
    {CONST_MID, Statement_Mid, ScriptSyntaxError},
    {CONST_PT_ON_PARA, Statement_PtOnParallel, ScriptSyntaxError},
    {CONST_PT_ON_PER, Statement_PtOnPerp, ScriptSyntaxError},
    {CONST_MULTI_CIRCLE, Statement_Circle, ScriptSyntaxError},
    {CONST_PT_ON_CIRCLE, Statement_PtOnCircle, ScriptSyntaxError},
    {CONST_MEET_CL, Statement_MeetCircleAndLine, ScriptSyntaxError},
    {CONST_BISECTOR, Statement_Bisector, ScriptSyntaxError},
    {CONST_3P_BISECTOR, Statement_3PBisector, ScriptSyntaxError},
    {CONST_MEET_CC, Statement_Meet2Circles, "line %d : Meet_CC syntax error"},
    {CONST_GRAPH, Statement_Graph, "line %d : Graph syntax error"},
    {CONST_PARA_CURVE, Statement_ParaCurve, "line %d : Graph syntax error"},
    {CONST_ORBIT1, Statement_OrbitOnCircle, "line %d :OrbitOnCircle syntax error"},
    {CONST_ORBIT2, Statement_OrbitOnLine, "line %d :OrbitOnLine syntax error"},
    {CONST_TEXT, Statement_Text, "line %d :Text syntax error"},
    {CONST_TANGENT, Statement_Tangent, "line %d : Tangent syntax error"},
    {CONST_CURVE_TANGENT, Statement_CurveTangent, "line %d : TangentGraph syntax error"},
    {CONST_COMPASS, Statement_Compass, "line %d :Compass syntax error"},
    {CONST_PT_ON_CURVE, Statement_PtOnCurve, "line %d : PtOnGraph syntax error"},
    {CONST_ORTHOCENTER, Statement_Orthocenter, "line %d : Orthocenter syntax error"},
    {CONST_PT_ON_3P_BISECTOR, Statement_PtOn3PBisector, ScriptSyntaxError},
    {CONST_PT_ON_BISECTOR, Statement_PtOnBisector, ScriptSyntaxError},
    {CONST_PT_ON_TANGENT, Statement_PtOnTangent, ScriptSyntaxError},
    {CONST_PT_ON_CURVE_TANGENT, Statement_PtOnCurveTangent, ScriptSyntaxError},
    {CONST_PT_ON_LINE_WITH_ANGLE, Statement_PtOnLineWithAngle, "line %d : PtOnLineWithAngle : syntax error"},
    {CONST_PT_ON_LINE_WITH_ANGLE_DEGREE, Statement_PtOnLineWithAngleDegree,
     "line %d : PtOnLineWithAngleDegree : syntax error"},
    {CONST_3P_ANGLE, Statement_AngleBy3P, "line %d : Angle By 3P syntax error"},
    {CONST_LINE_WITH_ANGLE, Statement_LineWithAngle, "line %d : LineWithAngle syntax error"},
    {CONST_LINE_WITH_ANGLE_DEGREE, Statement_LineWithAngleDegree, "line %d : LineWithAngle syntax error"},
    {CONST_IMAGE, Statement_Image, "line %d :Image syntax error"},
    {CONST_BRACKET, Statement_Bracket, "line %d : Bracket : syntax error"},
    {CONST_EFFECT_POINT, Statement_Effect, ScriptSyntaxError},
    {CONST_EFFECT_LINE, Statement_Effect, ScriptSyntaxError},
    {CONST_EFFECT_CIRCLE, Statement_Effect, ScriptSyntaxError},
    {CONST_EFFECT_CURVE, Statement_Effect, ScriptSyntaxError},
    {CONST_EFFECT_TEXT, Statement_Effect, "line %d : EffectText : syntax error"},
    {CONST_EFFECT_ANGLE, Statement_Effect, "line %d : EffectAngle : syntax error"},
};

// Null tells the builder that a step type has no row; it then leaves that keyword out of the list.
constexpr const StepStatement* stepStatement(int type) {
    for (const StepStatement& s : kStepStatements)
        if (s.type == type) return &s;
    return nullptr;
}

// Type 0 marks a statement that makes no step. The rows with a null handler are still found by
// FindStatement and accepted by Get_FunctionName, so the handler has to be tested before it is
// called.
const StatementKind kOtherStatements[] = {
    {KeywordSetPtMode, 0, Statement_SetPtMode, "line %d : SetPtMode : syntax error", false},
    {KeywordSetLnMode, 0, Statement_SetLnMode, "line %d : SetLnMode : syntax error", false},
    {KeywordSetBgMode, 0, Statement_SetBgMode, "line %d : SetBgMode : syntax error", false},
    {KeywordSetPointTextColor, 0, Statement_SetPointTextColor, "line %d : SetPointTextColor : syntax error", false},
    {KeywordWindowSize, 0, Statement_WindowSize, "line %d : WindowSize : syntax error", false},
    {"Clipping", 0, nullptr, ScriptSyntaxError, false},
    {"Angle", 0, nullptr, ScriptSyntaxError, false},
    {"AngleByDegree", 0, nullptr, ScriptSyntaxError, false},
};

}  // namespace

const std::vector<StatementKind>& ScriptStatementKinds() {
    // Initialised once, even when several threads make the first call. Entries hold pointers to
    // the keyword and error texts, not copies, so those texts must live as long as the list.
    static const std::vector<StatementKind> all = [] {
        std::vector<StatementKind> list;
        // A step type with a null keyword is passed over without a lookup. The effect flag follows
        // the type's out value, not its handler.
        for (const StepType& t : kStepTypes)
            if (const StepStatement* s = t.keyword ? stepStatement(t.type) : nullptr)
                list.push_back({t.keyword, t.type, s->handler, s->error, t.out == OUT_EFFECT});
        list.insert(list.end(), std::begin(kOtherStatements), std::end(kOtherStatements));
        return list;
    }();
    return all;
}

// Compares the text, not the pointers, and the first match wins: a step type's keyword would hide
// an equal one from kOtherStatements. Blanks count, so Get_FunctionName strips them first.
const StatementKind* FindStatement(const std::string& keyword) {
    for (const StatementKind& k : ScriptStatementKinds())
        if (keyword == k.keyword) return &k;
    return nullptr;
}
