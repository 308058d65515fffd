#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "evaluation/Evaluate.h"
#include "gui/ScriptTestSupport.h"
#include "interaction/DragConstraints.h"
#include "model/StepTypes.h"
#include "script/StatementTable.h"
#include "support/CanvasFixture.h"
#include "support/Pictures.h"

// The step-type table and what reads it: the reader's handlers, the writer's
// patterns, the eraser's inputs, and what each layer does with a kind.

using namespace scripttest;
using StepTypes = CanvasFixture;

namespace {

// Every step type the program has, with the name a failure shows.
struct KnownType {
    int type;
    const char* name;
};
#define T(type) {type, #type}
const KnownType kAllTypes[] = {
    T(CONST_FREE), T(CONST_ON_LINE), T(CONST_JOIN), T(CONST_MEET), T(CONST_PARALLEL), T(CONST_PERP),
    T(CONST_MID), T(CONST_PT_ON_PARA), T(CONST_PT_ON_PER), T(CONST_MULTI_CIRCLE), T(CONST_PT_ON_CIRCLE),
    T(CONST_MEET_CL), T(CONST_BISECTOR), T(CONST_3P_BISECTOR), T(CONST_CLIPPING), T(CONST_GRAPH),
    T(CONST_PT_ON_CURVE), T(CONST_TANGENT), T(CONST_TEXT), T(CONST_COMPASS), T(CONST_MEET_CC), T(CONST_ORBIT1),
    T(CONST_ORBIT2), T(CONST_ORTHOCENTER), T(CONST_PT_ON_3P_BISECTOR), T(CONST_PT_ON_BISECTOR),
    T(CONST_PT_ON_TANGENT), T(CONST_CURVE_TANGENT), T(CONST_ZOOMIN), T(CONST_ZOOMOUT), T(CONST_INVISIBLE),
    T(CONST_PARA_CURVE), T(CONST_PT_ON_CURVE_TANGENT), T(CONST_3P_ANGLE), T(CONST_LINE_WITH_ANGLE),
    T(CONST_LINE_WITH_ANGLE_DEGREE), T(CONST_PT_ON_LINE_WITH_ANGLE), T(CONST_PT_ON_LINE_WITH_ANGLE_DEGREE),
    T(CONST_IMAGE), T(CONST_BRACKET), T(CONST_EFFECT_POINT), T(CONST_EFFECT_LINE), T(CONST_EFFECT_CIRCLE),
    T(CONST_EFFECT_CURVE), T(CONST_EFFECT_TEXT), T(CONST_EFFECT_ANGLE),
};
#undef T

// A statement of every keyword, the skipped ones included; the picture is
// a.png beside the document.
const char* const kEveryStatement =
    "point A=Pt(0,0);point B=Pt(4,0);point C=Pt(1,3);point O=Pt(0.5,0.5);point R=Pt(1.5,0.5);"
    "line a=Join(A,B);line b=Join(A,C);line d=Join(B,C);line h=Join(O,R);circle c=Circle(O,R);"
    "point Q=PtOnLine(A,B,0.25,0.75);point G=Meet(b,h);line p=Parallel(a,C);line q=Perp(a,C);"
    "point E=PtOnParallel(a,C,2);point F=PtOnPerp(a,C,-1.5);point P=PtOnCircle(c,0.3);"
    "point Q1=MeetCircleAndLine(c,a,1,0,0,0);point Q2=MeetCircleAndLine(c,a,-1,0,0,0,notQ1);"
    "point S=Pt(1.5,0.2);circle e=Circle(S,A);"
    "point T1=Meet2Circles(c,e,0.2,0,0.9,0);point T2=Meet2Circles(c,e,0.2,0,-0.9,0,notT1);"
    "line s1=Bisector(a,d,1);line s2=3PBisector(B,A,C);void Clipping(a);"
    "curve x1=Graph(sin(x),-2,2);point K=PtOnCurve(x1,2.5);line t1=Tangent(c,P);"
    "text TA=Text(hi,10,20,12,0,0,0);circle k=Compass(A,C,B);"
    "point M=Mid(P,C);curve o1=OrbitOnCircle(P,M);point N=Mid(Q,C);curve o2=OrbitOnLine(Q,N);"
    "point H=Orthocenter(A,B,C);point S1=PtOn3PBisector(B,A,C,1);point S2=PtOnBisector(a,d,1,0.7);"
    "point T3=PtOnTangent(c,P,0.5);line w=CurveTangent(x1,K);curve x2=ParaCurve(cos(x),2sin(x),0,6.28);"
    "point K2=PtOnCurveTangent(x1,K,0.3);angle ag1=AngleBy3P(B,A,C);void Angle(B,A,C);void AngleByDegree(30);"
    "line w1=LineWithAngle(d,A,ag1);line w2=LineWithAngleDegree(b,B,30);"
    "point W1=PtOnLineWithAngle(d,A,ag1,0.5);point W2=PtOnLineWithAngleDegree(b,B,30,0.7);"
    "image i=Image(a.png,10,20,30,40);bracket br=Bracket(A,B,0.3,1,2,3,design:0);"
    "void EffectPoint(A);void EffectLine(a);void EffectCircle(c);void EffectCurve(x1);void EffectText(TA);"
    "void EffectAngle(ag1);";

// The row as a failure names it: its type's name, or, for a row not yet
// listed above, its log name or keyword and its number.
std::string rowName(const StepType& t) {
    for (const KnownType& k : kAllTypes)
        if (k.type == t.type) return k.name;
    return std::string(*t.name ? t.name : t.keyword ? t.keyword : "the row") + " (" + std::to_string(t.type) + ")";
}

// A failure where a step of the test's own figure is wanted.
std::string noStatementOf(const StepType& t) {
    return rowName(t) + ": kEveryStatement (tests/gui/StepTypesTest.cpp) makes no step of it: add a " + t.keyword +
           " statement that does";
}

// An input slot as a row's pattern names it.
const char* slotName(int slot) {
    const char* const names[] = {"P1", "P2", "P3", "L1", "L2", "C1", "C2", "K1", "A1"};
    for (int i = 0; i < static_cast<int>(std::size(names)); i++)
        if (slot == 1 << i) return names[i];
    return "?";
}

GConst* firstOf(MyCanvas* c, int type) {
    for (GConst* s = c->cnHead; s; s = s->next)
        if (s->Type == type) return s;
    return nullptr;
}

template <class T>
bool listed(const T* o, const GPoint* p) {
    if (!o || !p) return false;
    for (const GIncident* r = o->icHead; r; r = r->next)
        if (r->point == p) return true;
    return false;
}

// What the incidence lists must hold for the step s of kind t, as its row
// says: the points its line or circle passes through, an intersection on
// its lines and circles, a point on its line or circle. Empty when none.
std::string unlisted(const StepType& t, GConst* s, MyCanvas* c) {
    const GPoint* through[] = {s->PInput1, s->PInput2, s->PInput3};
    for (int i = 0; i < 3; i++) {
        if (!(t.through & (SLOT_P1 << i))) continue;
        if (t.out == OUT_LINE ? !listed(s->LOutput, through[i]) : !listed(s->COutput, through[i]))
            return "through point";
    }
    if (t.meets) {
        if (((t.inputs & SLOT_L1) && !listed(s->LInput1, s->POutput)) ||
            ((t.inputs & SLOT_L2) && !listed(s->LInput2, s->POutput)) ||
            ((t.inputs & SLOT_C1) && !listed(s->CInput1, s->POutput)) ||
            ((t.inputs & SLOT_C2) && !listed(s->CInput2, s->POutput)))
            return "intersection";
    }
    if (t.moves == Moves::OnCircle && !listed(s->CInput1, s->POutput)) return "point on its circle";
    if (t.moves == Moves::OnLine && t.lineParam != 0) {
        GConst* line = nullptr;
        if (!FindLineOfPoint(c->cnHead, *s, &line)) return "point that finds no line of its line's kind";
        if (!listed(line->LOutput, s->POutput)) return "point on its line";
    }
    return "";
}

// The object whose erasing must take the step s of kind t with it: the
// input in its first slot, an effect's target's object, or its own.
GObject* lifeline(const StepType& t, const GConst* s) {
    if (t.out == OUT_EFFECT) return s->target ? s->target->MadeObject() : nullptr;
    for (int slot = 1; slot <= SLOT_LAST; slot <<= 1)
        if (t.inputs & slot) return s->Input(slot);
    return s->MadeObject();
}

std::vector<int> typesOf(GConst* head) {
    std::vector<int> types;
    for (GConst* s = head; s; s = s->next) types.push_back(s->Type);
    return types;
}

}  // namespace

TEST_F(StepTypes, EveryTypeHasItsRowInEveryTable) {
    // Every row is of a type listed here, and every type listed has a row.
    for (const StepType& t : kStepTypes) {
        bool listed = false;
        for (const KnownType& known : kAllTypes) listed |= known.type == t.type;
        if (!listed) ADD_FAILURE() << rowName(t) << ": not in kAllTypes (tests/gui/StepTypesTest.cpp): add it";
    }
    for (const KnownType& known : kAllTypes) {
        const int type = known.type;
        const StepType* t = FindStepType(type);
        if (!t) {
            ADD_FAILURE() << known.name << " has no row in the step-type table (model/StepTypes.h)";
            continue;
        }
        EXPECT_EQ(ConstTypeName(type), std::string(t->name)) << known.name << ": the log's name (model/GConst.cpp)";
        if (!t->keyword) {
            GConst step(static_cast<short>(type));
            std::string written;
            step.ConstSrc(written);
            EXPECT_EQ(written, "") << known.name << ": has no keyword, yet the writer writes a statement";
            continue;
        }
        EXPECT_EQ(StepTypeOfKeyword(t->keyword), t)
            << known.name << ": its keyword " << t->keyword << " is another row's too";
        const StatementKind* k = FindStatement(t->keyword);
        if (!k) {
            ADD_FAILURE() << known.name << ": its keyword " << t->keyword
                          << " has no row in the reader's table (script/StatementTable.cpp)";
            continue;
        }
        const std::string inTable =
            known.name + std::string(": its row in the reader's table (script/StatementTable.cpp)");
        EXPECT_EQ(k->type, type) << inTable << " is of another type";
        EXPECT_NE(k->handler, nullptr) << inTable << " has no handler";
        EXPECT_EQ(k->effect, t->out == OUT_EFFECT) << inTable << (k->effect ? " is" : " is not") << " an effect's";
    }
    // The documents' keywords: the table's, then the statements that make
    // no step, none shadowing another.
    const std::set<std::string> stepless = {"SetPtMode",  "SetLnMode", "SetBgMode", "SetPointTextColor",
                                            "WindowSize", "Clipping",  "Angle",     "AngleByDegree"};
    size_t withKeyword = 0;
    for (const StepType& t : kStepTypes) withKeyword += t.keyword != nullptr;
    EXPECT_EQ(ScriptStatementKinds().size(), withKeyword + stepless.size())
        << "the reader's statements (script/StatementTable.cpp), the rows with a keyword and the statements "
           "that make no step";
    for (const StatementKind& k : ScriptStatementKinds()) {
        EXPECT_EQ(FindStatement(k.keyword), &k) << k.keyword;
        if (!k.type) {
            EXPECT_EQ(stepless.count(k.keyword), 1u) << k.keyword << " makes no step and is not listed here";
        }
    }
}

TEST_F(StepTypes, EveryTypeWritesAndReadsBack) {
    const std::string folder = pictures::WorkingDirectory();
    ASSERT_TRUE(pictures::WritePng(folder + "/a.png", 12, 9));
    canvas->documentFolder = folder;
    ASSERT_EQ(Read(canvas, kEveryStatement), 1);
    ASSERT_TRUE(prompts.p.calls.empty()) << prompts.p.calls[0].text;

    // Each type that has a statement is in the figure, and the reader filled
    // every input its pattern names, which is what the eraser tests.
    const std::vector<int> types = typesOf(canvas->cnHead);
    const std::set<int> made(types.begin(), types.end());
    for (const StepType& t : kStepTypes) {
        if (t.keyword && !made.count(t.type)) ADD_FAILURE() << noStatementOf(t);
        if (!t.keyword && made.count(t.type)) ADD_FAILURE() << rowName(t) << ": read, though its row has no keyword";
    }
    for (GConst* s = canvas->cnHead; s; s = s->next)
        for (int slot = 1; slot <= SLOT_LAST; slot <<= 1) {
            if (!(StepInputs(s->Type) & slot)) continue;
            EXPECT_NE(s->Input(slot), nullptr) << rowName(*FindStepType(s->Type)) << ": its reader handler "
                                               << "(script/ScriptStatements*.cpp) leaves its input " << slotName(slot)
                                               << ", which its row's pattern names, empty";
        }

    const std::string first = Document(canvas);
    ASSERT_EQ(Read(canvas, first), 1);
    ASSERT_TRUE(prompts.p.calls.empty()) << prompts.p.calls[0].text;
    EXPECT_EQ(typesOf(canvas->cnHead), types) << "the document written reads back as other steps:\n" << first;
    EXPECT_EQ(Document(canvas), first);
}

// Every row through every layer that reads it, on a figure with a step of
// every kind: the evaluation's case, a line kind's path, the drag, the
// incidence lists, the locus, the slide show and the eraser. A failure names
// the row and the piece it lacks.
TEST_F(StepTypes, EveryRowIsReadByEveryLayer) {
    auto missing = [](const StepType& t, const std::string& piece) { ADD_FAILURE() << rowName(t) << ": " << piece; };
    for (const StepType& t : kStepTypes)
        if (!StepHasEvaluation(t.type)) missing(t, "no case in the evaluation's switch (evaluation/EvaluateConst.cpp)");

    const std::string folder = pictures::WorkingDirectory();
    ASSERT_TRUE(pictures::WritePng(folder + "/a.png", 12, 9));
    canvas->documentFolder = folder;
    ASSERT_EQ(Read(canvas, kEveryStatement), 1) << (prompts.p.calls.empty() ? "" : prompts.p.calls[0].text);
    canvas->ResetIcs(canvas->cnHead, canvas->lnHead);
    canvas->ResetIcs(canvas->cnHead, canvas->ccHead);
    const DragContext drag{canvas->cnHead, 1.0};
    for (const StepType& t : kStepTypes) {
        if (!t.keyword) continue;
        GConst* s = firstOf(canvas, t.type);
        if (!s) {
            ADD_FAILURE() << noStatementOf(t);
            continue;
        }
        LinePath path;
        if (t.out == OUT_LINE && !(t.path && PointKindOn(t.type) && LinePathOf(*s, s->LOutput, &path)))
            missing(t, "no path for the points on its line (model/StepGeometry.cpp), or no kind of point on it");
        const std::string record = unlisted(t, s, canvas);
        if (!record.empty())
            missing(t, "the incidence lists miss it as a " + record +
                           " (its row's .Through(), .Meets() or .OnLine() in model/StepTypes.h, which "
                           "model/Incident.cpp reads)");
        if ((t.moves == Moves::OnLine || t.moves == Moves::OnCircle) && !LocusTypeFor(t.type))
            missing(t, "no locus kind traces its point (LocusTypeFor, model/StepTypes.h)");
        if (t.out == OUT_EFFECT && !EffectOutputOf(s->target, t.type))
            missing(t, "shows nothing of its target (EffectOutputOf, model/GConst.cpp)");
        // Curve effects are kept, never played.
        if (t.out == OUT_EFFECT && t.shows != OUT_CURVE && !canvas->EffectTarget(s))
            missing(t, "the slide show does not play it (render/SlideShow.cpp)");
        if (t.out == OUT_POINT) {
            double x = 0, y = 0;
            s->POutput->RealXY(&x, &y);
            const bool moves = ConstrainDrag(*s, x + 0.01, y + 0.01, drag).effect != DragEffect::Fixed;
            if (moves != (t.moves != Moves::Not))
                missing(t, "the drag moves it otherwise than its row says (interaction/DragConstraints.cpp)");
        }
    }

    for (const StepType& t : kStepTypes) {
        if (!t.keyword) continue;
        ASSERT_EQ(Read(canvas, kEveryStatement), 1);
        GConst* s = firstOf(canvas, t.type);
        // Named above.
        if (!s) continue;
        GObject* o = lifeline(t, s);
        ASSERT_NE(o, nullptr) << rowName(t) << ": makes nothing the eraser could take";
        o->selected = true;
        canvas->OnModeEraser();
        for (GConst* kept = canvas->cnHead; kept; kept = kept->next)
            if (kept == s) missing(t, "the eraser keeps it when " + o->name + " goes");
    }
}
