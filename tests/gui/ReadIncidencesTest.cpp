/*
 * Builds small figures through mouse gestures and canvas commands, copies the incidence lists of
 * their lines and circles, writes the figure as a document, reads that into a second main frame
 * and compares the two copies. The fixture's helpers click, select and call builders, then take
 * their result from the last step, so one helper's output feeds the next. Points get their letters
 * in the order they are made, and cases look them up by letter, so the order of clicks matters.
 * Answers to dialogs are queued before the command that opens them. The table of cases is first
 * checked against kStepTypes, then run case by case, each on a canvas set up anew.
 */
#include <gtest/gtest.h>

#include <wx/textctrl.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/TextCodec.h"
#include "commands/GraphDialog.h"
#include "gui/MouseTestSupport.h"
#include "gui/ScriptTestSupport.h"
#include "interaction/EditTextDialog.h"
#include "model/StepTypes.h"
#include "support/Pictures.h"

// A figure built as the mouse and the menu commands build it, and the same
// figure read from the document it writes, must hold the same incidence
// lists: the reader records them on its own, statement by statement, and
// nothing else compares its records with the builders'. One case, or the
// reason there is none, for every row of the step-type table.

namespace {

// One record as a failure shows it.
struct Record {
    // The point's name, not its address: the built and the read figure are separate objects in
    // separate frames, and only names can be matched between them.
    std::string point;
    double param;
};
using Lists = std::map<std::string, std::vector<Record>>;

// Every line's and circle's list, by the object's name.
Lists ListsOf(MyCanvas* c) {
    // Copies names and numbers out of the canvas, so the result stays usable after the canvas is
    // gone. Records keep the order of the canvas's own list, and Same compares them in that order.
    Lists out;
    auto add = [&out](const std::string& object, const GIncident* r) {
        // The entry in the map comes into being with its first record, so an object whose list is
        // empty has no entry. Only the real part of the parameter is kept; a difference in its
        // imaginary part alone would not show.
        for (; r; r = r->next) out[object].push_back({r->point->name, r->param.re});
    };
    for (GLine* l = c->lnHead; l; l = l->next) add("line " + l->name, l->icHead);
    for (GCircle* k = c->ccHead; k; k = k->next) add("circle " + k->name, k->icHead);
    return out;
}

// Gives "[A 0, B 1]" for two records and "[]" for none. The comma is left out before the first
// record, told by its address; on an empty list the loop body does not run, so list[0] is not
// touched.
std::string Show(const std::vector<Record>& list) {
    std::ostringstream out;
    out << "[";
    for (const Record& r : list) out << (&r == &list[0] ? "" : ", ") << r.point << " " << r.param;
    out << "]";
    return out.str();
}

// The document writes numbers to a thousandth, so a parameter read back may
// differ by that much from the one the mouse gave.
bool Same(const std::vector<Record>& a, const std::vector<Record>& b) {
    // The sizes must agree before the loop, which indexes both lists by a's length.
    if (a.size() != b.size()) return false;
    // Position counts: the same records in another order are a difference. The tolerance is wider
    // than one rounding step: 0.75 against 0.754 passes, 0.75 against 0.756 does not.
    for (size_t i = 0; i < a.size(); i++)
        if (a[i].point != b[i].point || std::fabs(a[i].param - b[i].param) > 0.005) return false;
    return true;
}

// What differs between the lists built and those read; empty when nothing.
std::string Differences(const Lists& built, const Lists& read) {
    // The names of both sides together, so that an object recorded on one side only is compared as
    // well. Walking the built names alone would pass over a record that only the reader made.
    std::set<std::string> objects;
    for (const auto& [name, list] : built) objects.insert(name);
    for (const auto& [name, list] : read) objects.insert(name);
    std::string out;
    // Stands for the list of an object the other side lacks. It is declared outside the loop
    // because bl and rl are references that may be bound to it.
    const std::vector<Record> none;
    for (const std::string& name : objects) {
        auto b = built.find(name), r = read.find(name);
        const std::vector<Record>& bl = b == built.end() ? none : b->second;
        const std::vector<Record>& rl = r == read.end() ? none : r->second;
        // One line for each object that differs, with both lists in full, as in "line a: built [A
        // 0, B 1], read [A 0]".
        if (!Same(bl, rl)) out += "\n  " + name + ": built " + Show(bl) + ", read " + Show(rl);
    }
    return out;
}

// The helpers take figure coordinates and pass them through PX and PY to the mouse. Those that
// make an object return the output of the step made last, so nothing may add a step between the
// gesture and the call of Last().
class ReadIncidences : public MouseTest {
protected:
    // A free point where the point tool clicks.
    GPoint* Point(double x, double y) {
        // A click at (1, 0) on a line already drawn still makes a free step, unlike Released,
        // which binds the point to what lies under it. The first case of the table rests on this.
        Click(CMD_POINT, PX(x), PY(y));
        return Last()->POutput;
    }
    // The point tool dragged from an empty corner and let go at (x, y),
    // becoming what it was let go on.
    GPoint* Released(double x, double y) {
        // The press must land on nothing, so a figure used with this helper has to keep clear of
        // (-4.5, 2.8). The nearest line of the bisector cases, y = -x / 2, passes there at y =
        // 2.25.
        Gesture(CMD_POINT, PX(-4.5), PY(2.8), PX(x), PY(y));
        return Last()->POutput;
    }
    // A press-drag tool pressed at (x1, y1), let go at (x2, y2).
    void Drawn(int tool, double x1, double y1, double x2, double y2) { Gesture(tool, PX(x1), PY(y1), PX(x2), PY(y2)); }
    // Works for builders that take no arguments and return nothing: their operands reach them
    // through the selection. Calls written as arguments, such as Point(1, 1) or Joined(C, D), are
    // finished before the body starts, so their clicks and selections come before the Select here.
    template <class... T>
    GConst* Build(void (MyCanvas::*builder)(), T*... selected) {
        Select(selected...);
        // Through a local: GCC's sanitizer takes (canvas->*builder)() for a
        // member access through null.
        MyCanvas* c = canvas;
        (c->*builder)();
        return Last();
    }
    GLine* Joined(GPoint* p, GPoint* q) { return Build(&MyCanvas::ConstDefLine, p, q)->LOutput; }
    GCircle* CircleOf(GPoint* centre, GPoint* on) {
        // Build cannot be used here, since ConstDefCircle returns the circle where Build expects a
        // builder returning void.
        Select(centre, on);
        return canvas->ConstDefCircle();
    }
    // The same on points clicked first, in the order given.
    GLine* LineThrough(double x1, double y1, double x2, double y2) {
        // The first point is made in a statement of its own. With both clicks as arguments of one
        // call the compiler may run either first, and the two points could swap their letters and
        // their places on the line.
        GPoint* p = Point(x1, y1);
        return Joined(p, Point(x2, y2));
    }
    GCircle* CircleAbout(double cx, double cy, double x, double y) {
        // The centre has to be clicked first for the same reason: the order in which arguments are
        // evaluated is not fixed.
        GPoint* centre = Point(cx, cy);
        return CircleOf(centre, Point(x, y));
    }
    // The bisector tool clicked on two lines at the points given.
    GLine* BisectorOf(double x1, double y1, double x2, double y2) {
        // Two clicks make one step: the first picks a line, the second the other, and Last() is
        // right only after both.
        Click(CMD_BISECTOR, PX(x1), PY(y1));
        Click(CMD_BISECTOR, PX(x2), PY(y2));
        return Last()->LOutput;
    }
    // The graph command with its dialog filled in.
    GParaCurve* Graph(const char* expression, const char* from, const char* to) {
        // Queued before the command, which opens the dialog and waits for its answer. The capture
        // copies the three pointers, not the text, so the strings passed must live until the
        // command has run; the cases pass literals.
        prompts.p.dialogs.push_back([=](wxDialog& d) {
            dynamic_cast<wxTextCtrl*>(d.FindWindow(ID_GRAPH_EXPRESSION))->SetValue(expression);
            dynamic_cast<wxTextCtrl*>(d.FindWindow(ID_GRAPH_FROM))->SetValue(from);
            dynamic_cast<wxTextCtrl*>(d.FindWindow(ID_GRAPH_TO))->SetValue(to);
            return wxID_OK;
        });
        Command(CMD_GRAPH);
        return Last()->CurveOutput;
    }
    GText* Text(double x, double y) {
        prompts.p.dialogs.push_back([](wxDialog& d) {
            // A cast to a reference throws if the dialog opened is of another class, so the text
            // cannot go into a wrong one unnoticed.
            dynamic_cast<MyEditTextDialog&>(d).textField->SetValue(ToWx("hi"));
            return wxID_OK;
        });
        Click(CMD_TEXT, PX(x), PY(y));
        return Last()->TextOutput;
    }
    // The slide-show settings confirmed over what is selected.
    void Effect() {
        // The dialog is confirmed as it comes up, with no field changed. The caller has to select
        // the object first.
        prompts.p.dialogs.push_back([](wxDialog&) { return wxID_OK; });
        canvas->AnimationProperty();
    }

    // Two lines crossing at the origin, y = x / 2 and y = -x / 2, and their
    // bisector along the x axis.
    GLine* TwoLinesAndTheirBisector() {
        // Declarators in one declaration are evaluated from left to right, so the points are made
        // in the order A, B, C, D. The cases rely on this wherever they declare several points at
        // once.
        GPoint *A = Point(-2, -1), *B = Point(2, 1), *C = Point(-2, 1), *D = Point(2, -1);
        Joined(A, B);
        Joined(C, D);
        // (1.5, 0.75) lies on y = x / 2 and (1.2, -0.6) on y = -x / 2, both to the right of the
        // crossing. The pair of clicks therefore spans the angle that the x axis halves, not the
        // one halved by the y axis.
        return BisectorOf(1.5, 0.75, 1.2, -0.6);
    }
    // The unit circle about O through R (recorded on it), and its tangent
    // at R.
    GLine* CircleAndTangent() {
        // R serves twice, as the point that fixes the radius and as the point of contact; the
        // tangent is the line x = 1.
        GPoint *O = Point(0, 0), *R = Point(1, 0);
        GCircle* k = CircleOf(O, R);
        return Build(&MyCanvas::ConstDefTangent, R, k)->LOutput;
    }
    // sin x, the point K on it at x = 1 and the tangent there.
    GLine* CurveTangent() {
        GParaCurve* k = Graph("sin(x)", "-3", "3");
        // Let go on the graph rather than clicked, so that K is bound to the curve. Its height is
        // sin 1, about 0.841.
        GPoint* K = Released(1, std::sin(1.0));
        return Build(&MyCanvas::ConstDefCurveTangent, K, k)->LOutput;
    }
    // The line a = AB along the x axis and C above it.
    GLine* LineAndPointAbove(double cx) {
        // On an empty canvas these are the first three points, so they are named A, B and C, and
        // callers fetch them by those letters. A point made before this call would shift them.
        // With cx = 0, C stands over A; with cx = 1, over the middle of AB.
        GPoint *A = Point(0, 0), *B = Point(2, 0);
        GLine* a = Joined(A, B);
        Point(cx, 1);
        return a;
    }
    GPoint* PointNamed(const char* name) { return scripttest::PointNamed(canvas, name); }
    // Hidden after it was built, as the hiding command does: the checks pass
    // over it, so only the reader's own records bring back what it lies on.
    template <class T>
    void Hide(T* object) {
        Select(object);
        Command(CMD_INVISIBLE);
    }
};

// A case builds a figure holding a step of its row's kind; a row that no
// builder makes has a reason in place of a case.
struct Case {
    // The step type the case must produce, compared with the Type of the steps on the canvas once
    // the figure is built. Several cases may share one type when more than one gesture leads to
    // it.
    int type;
    const char* name;
    const char* how;
    std::function<void()> build;  // null: how says why there is none
};

}  // namespace

TEST_F(ReadIncidences, EveryKindBuiltAndReadGivesTheSameLists) {
    // The picture is written once, before the table is run, and both canvases get this folder as
    // their document folder, so the picture's case can be written and read back.
    const std::string folder = pictures::WorkingDirectory();
    ASSERT_TRUE(pictures::WritePng(folder + "/p.png", 12, 9));
// Fills the first two fields of a Case from one word: ROW(CONST_MID) gives the value CONST_MID and
// the text "CONST_MID", so the name in a failure cannot drift from the type.
#define ROW(type) type, #type
    // The lambdas only describe the figures; none runs until the loop at the end calls it. They
    // reach the fixture and the folder by reference, so they act on the canvas current at that
    // moment.
    const Case cases[] = {
        {ROW(CONST_FREE), "a point clicked on a line drawn before", [&] {
             LineAndPointAbove(1);
             Point(1, 0);
         }},
        {ROW(CONST_ON_LINE), "a point let go on a line", [&] {
             LineAndPointAbove(1);
             // Let go 0.03 above the line, as a hand would miss it, so the point has to be drawn
             // onto the line. The other cases with a point let go mostly miss by a similar amount.
             Released(1.5, 0.03);
         }},
        {ROW(CONST_JOIN), "a line through the ends of a midpoint's segment", [&] {
             GPoint *A = Point(0, 0), *B = Point(2, 0);
             // The midpoint (1, 0) exists before the line does, so it is the new line that has to
             // find a point already lying on it.
             Build(&MyCanvas::ConstDefMid, A, B);
             Joined(A, B);
         }},
        {ROW(CONST_JOIN), "the line tool dragged between the ends of a midpoint's segment", [&] {
             GPoint *A = Point(0, 0), *B = Point(2, 0);
             Build(&MyCanvas::ConstDefMid, A, B);
             Drawn(CMD_LINE, 0, 0, 2, 0);
         }},
        {ROW(CONST_MEET), "the meet command on two lines", [&] {
             GPoint *A = Point(0, 0), *B = Point(2, 0), *C = Point(1, 1), *D = Point(1, -1);
             GLine* a = Joined(A, B);
             // The lines y = 0 and x = 1 cross at (1, 0), which is also the midpoint of both pairs
             // of points.
             Build(&MyCanvas::ConstDefMeet, a, Joined(C, D));
         }},
        {ROW(CONST_MEET), "a point let go on two lines", [&] {
             GPoint *A = Point(0, 0), *B = Point(2, 0), *C = Point(1, 1), *D = Point(1, -1);
             Joined(A, B);
             Joined(C, D);
             Released(1.02, 0.02);
         }},
        {ROW(CONST_MEET), "the meet command on two lines, the point hidden afterwards", [&] {
             GPoint *A = Point(0, 0), *B = Point(2, 0), *C = Point(1, 1), *D = Point(1, -1);
             GLine* a = Joined(A, B);
             Hide(Build(&MyCanvas::ConstDefMeet, a, Joined(C, D))->POutput);
         }},
        {ROW(CONST_PARALLEL), "the parallel command", [&] {
             GLine* a = LineAndPointAbove(0);
             // C is at (0, 1), so the parallel is y = 1. The cases that let a point go on it aim
             // at that height.
             Build(&MyCanvas::ConstDefPara, PointNamed("C"), a);
         }},
        {ROW(CONST_PARALLEL), "the parallel command, its point hidden afterwards", [&] {
             GLine* a = LineAndPointAbove(0);
             Build(&MyCanvas::ConstDefPara, PointNamed("C"), a);
             Hide(PointNamed("C"));
         }},
        {ROW(CONST_PARALLEL), "the parallel tool dragged from a line to a point", [&] {
             LineAndPointAbove(0);
             Drawn(CMD_PARALLEL, 1, 0, 0, 1);
         }},
        {ROW(CONST_PERP), "the perpendicular command", [&] {
             GLine* a = LineAndPointAbove(1);
             // C is at (1, 1), so the perpendicular is x = 1 and its foot on the line is (1, 0).
             Build(&MyCanvas::ConstDefPerp, PointNamed("C"), a);
         }},
        {ROW(CONST_PERP), "the perpendicular command, its point hidden afterwards", [&] {
             GLine* a = LineAndPointAbove(1);
             Build(&MyCanvas::ConstDefPerp, PointNamed("C"), a);
             Hide(PointNamed("C"));
         }},
        {ROW(CONST_PERP), "the perpendicular tool dragged from a line to a point", [&] {
             LineAndPointAbove(1);
             // Pressed at 0.5, on the line but away from A at 0 and B at 2, so that the drag
             // starts from the line and not from a point.
             Drawn(CMD_PERPENDICULAR, 0.5, 0, 1, 1);
         }},
        {ROW(CONST_MID), "the midpoint of a segment's ends", [&] {
             LineAndPointAbove(1);
             // The line AB is there already, so the midpoint made here falls on it; in the
             // CONST_JOIN cases the same figure is made in the other order.
             Build(&MyCanvas::ConstDefMid, PointNamed("A"), PointNamed("B"));
         }},
        {ROW(CONST_MID), "the midpoint tool dragged between a segment's ends", [&] {
             LineAndPointAbove(1);
             Drawn(CMD_MIDPOINT, 0, 0, 2, 0);
         }},
        {ROW(CONST_PT_ON_PARA), "a point let go on a parallel", [&] {
             GLine* a = LineAndPointAbove(0);
             Build(&MyCanvas::ConstDefPara, PointNamed("C"), a);
             Released(1.5, 1.02);
         }},
        {ROW(CONST_PT_ON_PER), "a point let go on a perpendicular", [&] {
             GLine* a = LineAndPointAbove(1);
             Build(&MyCanvas::ConstDefPerp, PointNamed("C"), a);
             Released(1.02, 0.5);
         }},
        {ROW(CONST_MULTI_CIRCLE), "the circle command, through a point left of its centre", [&] {
             GPoint *O = Point(0, 0), *R = Point(-1, 0);
             CircleOf(O, R);
         }},
        {ROW(CONST_MULTI_CIRCLE), "the circle command, the point it passes through hidden afterwards", [&] {
             GPoint *A = Point(0, 0), *B = Point(1, 0);
             CircleOf(A, B);
             Hide(B);
         }},
        {ROW(CONST_MULTI_CIRCLE), "the circle tool dragged from its centre to a point left of it", [&] {
             Point(1.5, 0);
             Point(0.5, 0);
             Drawn(CMD_CIRCLE, 1.5, 0, 0.5, 0);
         }},
        {ROW(CONST_PT_ON_CIRCLE), "a point let go on a circle", [&] {
             CircleAbout(0, 0, 1, 0);
             // This spot is about 1.016 from the centre, just outside the unit circle.
             Released(0.6, 0.82);
         }},
        {ROW(CONST_MEET_CL), "the meet command on a line and a circle", [&] {
             GCircle* k = CircleAbout(0, 0, 1, 0);
             // The line y = 0.5 cuts the unit circle where x is about 0.866 or -0.866. The case
             // that lets a point go at (0.87, 0.51) aims at the right-hand one.
             Build(&MyCanvas::ConstDefMeet, LineThrough(-2, 0.5, 2, 0.5), k);
         }},
        {ROW(CONST_MEET_CL), "the meet command on a line and a circle, the point hidden afterwards", [&] {
             GCircle* k = CircleAbout(0, 0, 1, 0);
             Hide(Build(&MyCanvas::ConstDefMeet, LineThrough(-2, 0.5, 2, 0.5), k)->POutput);
         }},
        {ROW(CONST_MEET_CL), "a point let go on a line and a circle", [&] {
             CircleAbout(0, 0, 1, 0);
             LineThrough(-2, 0.5, 2, 0.5);
             Released(0.87, 0.51);
         }},
        {ROW(CONST_BISECTOR), "the bisector tool on two lines", [&] { TwoLinesAndTheirBisector(); }},
        {ROW(CONST_3P_BISECTOR), "the bisector of three points", [&] {
             GPoint *A = Point(2, 0), *B = Point(0, 0), *C = Point(0, 2);
             // The arms from B run along the two axes, so the bisector is y = x; a point let go at
             // (1.5, 1.52) lands on it.
             Build(&MyCanvas::ConstDefBisector, A, B, C);
         }},
        {ROW(CONST_CLIPPING), "nothing makes it: the segment tool marks the line itself, and a document's Clipping "
                              "statement is read and skipped",
         nullptr},
        {ROW(CONST_GRAPH), "the graph command", [&] { Graph("sin(x)", "-3", "3"); }},
        {ROW(CONST_PT_ON_CURVE), "a point let go on a graph", [&] {
             Graph("sin(x)", "-3", "3");
             Released(1, std::sin(1.0) + 0.02);
         }},
        {ROW(CONST_TANGENT), "the tangent at a circle's point", [&] { CircleAndTangent(); }},
        {ROW(CONST_TEXT), "the text tool", [&] { Text(1, 1); }},
        {ROW(CONST_COMPASS), "the compass on three points", [&] {
             GPoint *A = Point(0, 0), *B = Point(1, 0), *C = Point(3, 0);
             // The same builder as in CircleOf; three points selected in place of two make it a
             // compass step.
             Select(A, B, C);
             canvas->ConstDefCircle();
         }},
        {ROW(CONST_MEET_CC), "the meet command on two circles", [&] {
             GCircle* k1 = CircleAbout(0, 0, 1, 0);
             GCircle* k2 = CircleAbout(1.5, 0, 0.5, 0);
             // Both circles have radius 1 and their centres are 1.5 apart, so they cross at x =
             // 0.75, y about 0.661 above and below the axis. The point let go at (0.75, 0.67) aims
             // at the upper crossing.
             Build(&MyCanvas::ConstDefMeet, k1, k2);
         }},
        {ROW(CONST_MEET_CC), "the meet command on two circles, the point hidden afterwards", [&] {
             GCircle* k1 = CircleAbout(0, 0, 1, 0);
             GCircle* k2 = CircleAbout(1.5, 0, 0.5, 0);
             Hide(Build(&MyCanvas::ConstDefMeet, k1, k2)->POutput);
         }},
        {ROW(CONST_MEET_CC), "a point let go on two circles", [&] {
             CircleAbout(0, 0, 1, 0);
             CircleAbout(1.5, 0, 0.5, 0);
             Released(0.75, 0.67);
         }},
        {ROW(CONST_ORBIT1), "the locus of a midpoint as a point runs round a circle", [&] {
             CircleAbout(0, 0, 1, 0);
             // P is let go on the circle, not clicked, so that it is bound to it and has a path to
             // run along. As it goes round, the midpoint M with C = (2, 2) describes a circle of
             // radius 0.5 about (1, 1).
             GPoint* P = Released(0, 1.02);
             GPoint* C = Point(2, 2);
             GPoint* M = Build(&MyCanvas::ConstDefMid, P, C)->POutput;
             Build(&MyCanvas::ConstDefOrbit, P, M);
         }},
        {ROW(CONST_ORBIT2), "the locus of a midpoint as a point runs along a line", [&] {
             LineAndPointAbove(1);
             GPoint* Q = Released(1.5, 0.02);
             GPoint* N = Build(&MyCanvas::ConstDefMid, Q, PointNamed("C"))->POutput;
             Build(&MyCanvas::ConstDefOrbit, Q, N);
         }},
        {ROW(CONST_ORTHOCENTER), "the circle through three points", [&] {
             GPoint *A = Point(1, 0), *B = Point(0, 1), *C = Point(-1, 0);
             Build(&MyCanvas::ConstDefCircleBy3, A, B, C);
         }},
        {ROW(CONST_ORTHOCENTER), "the circle through three points, one of them hidden afterwards", [&] {
             GPoint *A = Point(1, 0), *B = Point(0, 1), *C = Point(-1, 0);
             Build(&MyCanvas::ConstDefCircleBy3, A, B, C);
             Hide(B);
         }},
        {ROW(CONST_PT_ON_3P_BISECTOR), "a point let go on a bisector of three points", [&] {
             GPoint *A = Point(2, 0), *B = Point(0, 0), *C = Point(0, 2);
             Build(&MyCanvas::ConstDefBisector, A, B, C);
             Released(1.5, 1.52);
         }},
        {ROW(CONST_PT_ON_BISECTOR), "a point let go on a bisector of two lines", [&] {
             TwoLinesAndTheirBisector();
             // The bisector is the x axis; this point lies to the left of the crossing, on the
             // side away from the clicks that made the line.
             Released(-1.5, 0.02);
         }},
        {ROW(CONST_PT_ON_TANGENT), "a point let go on a tangent", [&] {
             CircleAndTangent();
             Released(1.02, -0.8);
         }},
        {ROW(CONST_CURVE_TANGENT), "the tangent at a graph's point", [&] { CurveTangent(); }},
        {ROW(CONST_ZOOMIN), "zoom in after a figure; the document keeps the view, not the step", [&] {
             LineAndPointAbove(1);
             Released(1.5, 0.03);
             // Zooming comes after the point is placed, so the coordinates used for the gestures
             // are still those of the first view. The lists must come back the same although the
             // step itself does not.
             Command(CMD_ZOOM_IN);
         }},
        {ROW(CONST_ZOOMOUT), "zoom out after a figure; the document keeps the view, not the step", [&] {
             LineAndPointAbove(1);
             Released(1.5, 0.03);
             Command(CMD_ZOOM_OUT);
         }},
        // Hidden only after the line, the midpoint would be on the line built,
        // found by the check while it showed, and not on the line read: the
        // document writes no hiding step, only "invisible" on the point's own
        // statement, so it cannot tell whether the point was hidden before
        // the line was drawn or after. It is read as hidden from the start.
        {ROW(CONST_INVISIBLE), "a midpoint hidden, then the line through its segment's ends; the document keeps "
                               "the point hidden",
         [&] {
             GPoint *A = Point(0, 0), *B = Point(2, 0);
             // The midpoint is hidden before the line exists, which is the state the reader starts
             // from too, so both sides can agree.
             Select(Build(&MyCanvas::ConstDefMid, A, B)->POutput);
             Command(CMD_INVISIBLE);
             Joined(A, B);
         }},
        {ROW(CONST_PARA_CURVE), "the graph command with two expressions", [&] { Graph("cos(x),sin(x)", "0", "6.28"); }},
        {ROW(CONST_PT_ON_CURVE_TANGENT), "a point let go on a graph's tangent", [&] {
             CurveTangent();
             // The tangent at x = 1 has slope cos 1, so one unit further right it stands at sin 1
             // + cos 1, about 1.382.
             Released(2, std::sin(1.0) + std::cos(1.0));
         }},
        {ROW(CONST_3P_ANGLE), "the angle mark of three points", [&] {
             GPoint *A = Point(1, 0), *B = Point(0, 0), *C = Point(0, 1);
             Build(&MyCanvas::ConstDefAngle, A, B, C);
         }},
        {ROW(CONST_LINE_WITH_ANGLE), "a line at an angle mark's angle", [&] {
             GLine* a = LineAndPointAbove(0);
             // The angle at A between B on the x axis and C straight above is 90 degrees, so the
             // line through (1, 1) built from it is x = 1.
             GAngle* right = Build(&MyCanvas::ConstDefAngle, PointNamed("B"), PointNamed("A"), PointNamed("C"))
                                 ->AngleOutput;
             Build(&MyCanvas::ConstDefLineWithAngle, Point(1, 1), a, right);
         }},
        {ROW(CONST_LINE_WITH_ANGLE_DEGREE), "a line at 45 degrees", [&] {
             GLine* a = LineAndPointAbove(1);
             canvas->toolAngleDegrees = 45;
             // The angle dialog is cancelled: the tool's degrees hold.
             Build(&MyCanvas::ConstDefLineWithAngle, PointNamed("C"), a);
         }},
        {ROW(CONST_LINE_WITH_ANGLE_DEGREE), "the tool of lines at an angle dragged from a line to a point", [&] {
             LineAndPointAbove(1);
             canvas->toolAngleDegrees = 45;
             Drawn(CMD_LINE_WITH_ANGLE, 0.5, 0, 1, 1);
         }},
        {ROW(CONST_PT_ON_LINE_WITH_ANGLE), "a point let go on a line at an angle mark's angle", [&] {
             GLine* a = LineAndPointAbove(0);
             GAngle* right = Build(&MyCanvas::ConstDefAngle, PointNamed("B"), PointNamed("A"), PointNamed("C"))
                                 ->AngleOutput;
             Build(&MyCanvas::ConstDefLineWithAngle, Point(1, 1), a, right);
             Released(1.02, -0.5);
         }},
        {ROW(CONST_PT_ON_LINE_WITH_ANGLE_DEGREE), "a point let go on a line at 45 degrees", [&] {
             GLine* a = LineAndPointAbove(1);
             canvas->toolAngleDegrees = 45;
             Build(&MyCanvas::ConstDefLineWithAngle, PointNamed("C"), a);
             // The line through C = (1, 1) at 45 degrees to the x axis is y = x, so this is 0.02
             // above it.
             Released(1.5, 1.52);
         }},
        {ROW(CONST_IMAGE), "the picture tool", [&] {
             // The file's answer is queued before the click that asks for it.
             prompts.p.files = {folder + "/p.png"};
             Click(CMD_IMAGE, PX(1), PY(1));
         }},
        {ROW(CONST_BRACKET), "the bracket of two points", [&] {
             GPoint *A = Point(0, 0), *B = Point(2, 0);
             Build(&MyCanvas::ConstDefBracket, A, B);
         }},
        {ROW(CONST_BRACKET), "the bracket tool dragged between two points", [&] {
             Point(0, 0);
             Point(2, 0);
             Drawn(CMD_BRACKET, 0, 0, 2, 0);
         }},
        {ROW(CONST_EFFECT_POINT), "the slide show's settings on a point", [&] {
             LineAndPointAbove(1);
             Select(PointNamed("C"));
             Effect();
         }},
        {ROW(CONST_EFFECT_LINE), "the slide show's settings on a line", [&] {
             Select(LineAndPointAbove(1));
             Effect();
         }},
        {ROW(CONST_EFFECT_CIRCLE), "the slide show's settings on a circle", [&] {
             Select(CircleAbout(0, 0, 1, 0));
             Effect();
         }},
        {ROW(CONST_EFFECT_CURVE), "the slide show's settings on a graph", [&] {
             Select(Graph("sin(x)", "-3", "3"));
             Effect();
         }},
        {ROW(CONST_EFFECT_TEXT), "the slide show's settings on a text", [&] {
             // The selection is cleared before the text is made, and the text is then marked by
             // hand instead of through Select, so it is what the settings apply to.
             canvas->ClearAllHilights();
             Text(1, 1)->selected = true;
             Effect();
         }},
        {ROW(CONST_EFFECT_ANGLE), "the slide show's settings on an angle mark", [&] {
             GPoint *A = Point(1, 0), *B = Point(0, 0), *C = Point(0, 1);
             Select(Build(&MyCanvas::ConstDefAngle, A, B, C)->AngleOutput);
             Effect();
         }},
    };
#undef ROW

    // A row with a reason but no builder counts as covered. ADD_FAILURE does not end the test, so
    // all missing rows are reported together and the cases still run.
    std::set<int> covered;
    for (const Case& c : cases) covered.insert(c.type);
    for (const StepType& t : kStepTypes)
        if (!covered.count(t.type))
            ADD_FAILURE() << (*t.name ? t.name : t.keyword) << " has no case here: build it as the mouse or a menu "
                          << "command does, or say why nothing can";

    for (const Case& c : cases) {
        if (!c.build) continue;
        SCOPED_TRACE(testing::Message() << c.name << ", " << c.how);
        // The framework calls SetUp once before the test and TearDown once after it. This pair, in
        // this order, closes the set-up in force and opens a new one for the case, which leaves
        // the last one for the framework to close. Without it the letters would run on and
        // PointNamed("C") would find a point of an earlier figure.
        TearDown();
        SetUp();
        // Has to follow SetUp, since it must be set on the canvas the case will use, and precede
        // the build, which may load the picture.
        canvas->documentFolder = folder;
        c.build();
        bool made = false;
        // Guards against a gesture that missed its target and made another kind of step: the lists
        // could still agree and the row would seem tested. The assertion ends the whole test, so
        // later cases do not run after it.
        for (GConst* s = canvas->cnHead; s; s = s->next) made |= s->Type == c.type;
        ASSERT_TRUE(made) << "the builders made no step of its kind";
        const Lists built = ListsOf(canvas);
        const std::string document = scripttest::Document(canvas);

        MyFrame* other = CreateMainFrame();
        MyCanvas* fresh = other->canvas;
        fresh->documentFolder = folder;
        // Counted after the second frame is made and just before the read, so that only prompts
        // raised by the reading count.
        const size_t prompted = prompts.p.calls.size();
        EXPECT_EQ(scripttest::Read(fresh, document), 1) << document;
        // The text after the check is evaluated only when it fails, so back() is not called on an
        // empty list when nothing has prompted.
        EXPECT_EQ(prompts.p.calls.size(), prompted) << "reading it prompted: " << prompts.p.calls.back().text;
        // Taken before the frame goes; the records are copies and do not point into its canvas.
        const Lists read = ListsOf(fresh);
        // Destroy only marks a frame for deletion, and the idle pass carries it out. Without that,
        // the frames of earlier cases would pile up through the loop.
        other->Destroy();
        wxTheApp->ProcessIdle();

        // A failure prints the document too, which shows whether the statement at fault was
        // written wrongly or read wrongly.
        const std::string differences = Differences(built, read);
        EXPECT_TRUE(differences.empty()) << c.name << ": the lists built and read differ:" << differences
                                         << "\nthe document:\n" << document;
    }
}
