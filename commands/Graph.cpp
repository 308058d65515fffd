// Graphs and parametric curves typed by the user. The text is parsed whole,
// whatever its length: the expression pool and the parser's depth bound are
// the only limits, and a text beyond them is an error like any other.

#include <cstdio>

#include "model/GCalculation.h"
#include "model/MyCanvas.h"
#include "model/TextValues.h"

namespace {

// A developer trace of what did parse, for a pair that failed.
void traceTrees(const GParaCurve* k) {
    if (k->calc2) k->calc2->Print(0);
    if (k->calc1) k->calc1->Print(0);
    std::fflush(stdout);
}

}  // namespace

int MyCanvas::AddGraph(const std::string& text, double from, double to) {
    Room room;
    room.curves = 1;
    if (!HasRoom(room)) return GRAPH_NO_ROOM;
    const bool pair = GetRBInGraphText(text) != 0;
    GParaCurve* k;
    int code;
    if (pair) {
        size_t comma = text.find(',');
        k = NewParaCurve(text.substr(0, comma), text.substr(comma + 1));
        // x = f(t) is the second text of the curve, y = g(t) the first.
        code = ParseCurveText(cnHead, k->text2, &k->calc2);
        code |= ParseCurveText(cnHead, k->text1, &k->calc1);
        if (code) traceTrees(k);
    } else {
        k = NewGraphCurve(text);
        code = ParseCurveText(cnHead, k->text1, &k->calc1);
    }
    if (code) {
        ReleaseCurve(k);
        return code;
    }
    k->dmin = from;
    k->dmax = to;
    GConst* s = NewConst(pair ? CONST_PARA_CURVE : CONST_GRAPH);
    if (!s) {
        ReleaseCurve(k);
        return GRAPH_NO_ROOM;
    }
    s->CurveOutput = k;
    GiveName(k, nextName[NAME_CURVE]);
    AssignCurve(k);
    WriteConst(s);
    // The text as typed: "f,g" for a pair is the pair again.
    WriteLogFile(text + "\n");
    EvaluateConst(cnHead);
    return 0;
}
