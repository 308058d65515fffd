/*
 * Turns the text arguments of a script statement into numbers and model objects, and creates the
 * points, lines and circles that statements define. A statement handler looks up its arguments
 * first, then has the object and its step made together, fills in the step's inputs, and ends by
 * recording the step, reading the options and checking the result. Failures are shown to the user
 * where they are found, and the status or null that comes back only tells the caller to stop.
 * Lookups during a reading go through that reading's name table, otherwise through the canvas's
 * step list.
 */
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

#include "base/Prompt.h"
#include "model/MessageFormats.h"
#include "model/MyCanvas.h"
#include "script/ScriptStatements.h"

namespace {

const char* skipLeading(const std::string& text) {
    // std::from_chars takes neither leading white space nor a plus sign, so both are passed over
    // here. The result points into text and lives no longer than it does.
    const char* p = text.c_str();
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) p++;
    if (*p == '+') p++;
    return p;
}

// The first step of the current sheet that makes an object called name, with
// slot holding exactly that object; null otherwise.
template <class T, class Find>
T* namedBy(Find find, const std::string& name, T* GConst::*slot) {
    GConst* s = nullptr;
    if (!find(name, &s) || !s) return nullptr;
    T* obj = s->*slot;
    // The step found may make another kind of object, which leaves this slot null, so a circle's
    // name given where a line is wanted yields null.
    return obj && obj->name == name ? obj : nullptr;
}

template <class T>
T* named(MyCanvas* canvas, const std::string& name, T* GConst::*slot) {
    return namedBy([canvas](const std::string& n, GConst** s) { return FindNameFromCns(canvas->cnHead, n, s); }, name,
                   slot);
}

template <class T>
T* named(const ScriptStatement& st, const std::string& name, T* GConst::*slot) {
    return namedBy([&st](const std::string& n, GConst** s) { return FindNamedStep(st, n, s); }, name, slot);
}

}  // namespace

void ShowScriptError(const char* text, int number, const std::string& caption) {
    // text is one of the program's own formats; document bytes only ever
    // reach the caption or are appended by the caller. One that does not
    // take the number alone is shown as it stands.
    if (!FormatTakes(text, {"d"})) {
        Prompts().Message(text, caption);
        return;
    }
    char buf[256];
    // Longer messages are cut to 255 characters.
    std::snprintf(buf, sizeof buf, text, number);
    Prompts().Message(buf, caption);
}

int StatementFails(const ScriptStatement& st) {
    ShowScriptError(st.error, st.number, "Syntax error");
    return STATEMENT_FAILED;
}

int StatementPoolFull(const ScriptStatement& st) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "line %d : ", st.number);
    // The keyword is joined on rather than formatted, so its length and any percent sign in it do
    // no harm.
    Prompts().Message(buf + st.keyword + " : too many objects", "Syntax error");
    return STATEMENT_FAILED;
}

// Reads the longest number at the start and ignores what follows, so "12abc" gives 12. Text
// without a number, a value out of range, "inf" and "nan" all give 0.
double ScriptReal(const std::string& text) {
    const char* p = skipLeading(text);
    // A sign after '+' is no number for the C conversion either.
    if (p != text.c_str() && p[-1] == '+' && (*p == '-' || *p == '+')) return 0.0;
    double v = 0.0;
    auto r = std::from_chars(p, text.c_str() + text.size(), v);
    if (r.ec != std::errc() || !std::isfinite(v)) return 0.0;
    return v;
}

int ScriptInt(const std::string& text) {
    const char* p = skipLeading(text);
    if (p != text.c_str() && p[-1] == '+' && (*p == '-' || *p == '+')) return 0;
    long long v = 0;
    auto r = std::from_chars(p, text.c_str() + text.size(), v);
    // Beyond long long, from_chars leaves v at 0, so the sign in the text picks the limit. A value
    // such as 99999999999 still fits v and is clamped below; "3.7" stops at the point and gives 3.
    if (r.ec == std::errc::result_out_of_range) return *p == '-' ? INT_MIN : INT_MAX;
    if (r.ec != std::errc()) return 0;
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

int FindNamedStep(const ScriptStatement& st, const std::string& name, GConst** out) {
    if (st.reading) return st.reading->names.Find(*st.canvas, name, out);
    return FindNameFromCns(st.canvas->cnHead, name, out);
}

GPoint* NamedPoint(MyCanvas* canvas, const std::string& name) { return named(canvas, name, &GConst::POutput); }
GPoint* NamedPoint(const ScriptStatement& st, const std::string& name) { return named(st, name, &GConst::POutput); }

// A missing argument, an unknown name and an object of another kind all come back as null, so
// callers need one test.
GPoint* ArgPoint(const ScriptStatement& st, size_t i) {
    return i < st.args.size() ? named(st, st.args[i], &GConst::POutput) : nullptr;
}
GLine* ArgLine(const ScriptStatement& st, size_t i) {
    return i < st.args.size() ? named(st, st.args[i], &GConst::LOutput) : nullptr;
}
GCircle* ArgCircle(const ScriptStatement& st, size_t i) {
    return i < st.args.size() ? named(st, st.args[i], &GConst::COutput) : nullptr;
}
GParaCurve* ArgCurve(const ScriptStatement& st, size_t i) {
    return i < st.args.size() ? named(st, st.args[i], &GConst::CurveOutput) : nullptr;
}
GAngle* ArgAngle(const ScriptStatement& st, size_t i) {
    return i < st.args.size() ? named(st, st.args[i], &GConst::AngleOutput) : nullptr;
}
// Unlike the lookups above, this accepts a step whatever it makes.
GConst* ArgStep(const ScriptStatement& st, size_t i) {
    GConst* s = nullptr;
    return i < st.args.size() && FindNamedStep(st, st.args[i], &s) ? s : nullptr;
}

// On null the message has already been shown, so the caller returns STATEMENT_FAILED without
// reporting again, and step is left unset.
GPoint* MakePoint(ScriptStatement& st, int type, CComplex x, CComplex y, CComplex z, GConst** step) {
    MyCanvas* c = st.canvas;
    GPoint* p = c->NewPoint(x, y, z);
    GConst* s = p ? c->NewConst(type) : nullptr;
    if (!s) {
        // The point was taken but no step was to be had, so its slot is given back.
        if (p) p->inuse = false;
        StatementPoolFull(st);
        return nullptr;
    }
    s->POutput = p;
    // The same object whatever the current modes are.
    p->name = st.name;
    p->invisible = false;
    // The script writer leaves out style 0, label size 18 and a nametheta of 0, so changing these
    // defaults would change how saved documents reopen.
    p->style = 0;
    p->labelSize = 18;
    p->nametheta = 0.0;
    c->AssignPoint(p);
    c->curConst = s;
    *step = s;
    return p;
}

GLine* MakeLine(ScriptStatement& st, int type, CComplex a, CComplex b, CComplex cc, GConst** step) {
    MyCanvas* c = st.canvas;
    GLine* l = c->NewLine(a, b, cc);
    GConst* s = l ? c->NewConst(type) : nullptr;
    if (!s) {
        if (l) l->inuse = false;
        StatementPoolFull(st);
        return nullptr;
    }
    s->LOutput = l;
    l->name = st.name;
    l->invisible = false;
    l->style = 0;
    // The writer adds "clipping" only for a segment, so a line without that option has to start
    // whole; the arc flag of circles works the same way.
    l->segment = false;
    c->AssignLine(l);
    c->curConst = s;
    *step = s;
    return l;
}

GCircle* MakeCircle(ScriptStatement& st, int type, double cx, double cy, double r2, GConst** step) {
    MyCanvas* c = st.canvas;
    GCircle* cc = c->NewCircle(cx, cy, r2);
    GConst* s = cc ? c->NewConst(type) : nullptr;
    if (!s) {
        if (cc) cc->inuse = false;
        StatementPoolFull(st);
        return nullptr;
    }
    s->COutput = cc;
    cc->name = st.name;
    cc->invisible = false;
    cc->style = 0;
    cc->arc = false;
    c->AssignCircle(cc);
    c->curConst = s;
    *step = s;
    return cc;
}

void CheckPoint(MyCanvas* canvas, GPoint* p) {
    // Incidences are looked for only when the point coincides with no other.
    if (!canvas->CheckCoincidency(p)) canvas->CheckIncidency(p, false);
}

// The step's inputs must be set before this call, since WriteConst comes first. from is the index
// of the first option, 2 for a midpoint after its two points.
int EndPoint(ScriptStatement& st, GConst* step, GPoint* p, size_t from, bool check) {
    st.canvas->WriteConst(step);
    ReadPointOptions(st, from, p);
    if (check) CheckPoint(st.canvas, p);
    return STATEMENT_DONE;
}

int EndLine(ScriptStatement& st, GConst* step, GLine* l, size_t from) {
    st.canvas->WriteConst(step);
    ReadLineOptions(st, from, l);
    if (!st.canvas->CheckCoincidency(l)) st.canvas->CheckIncidency(l, false);
    return STATEMENT_DONE;
}

int EndCircle(ScriptStatement& st, GConst* step, GCircle* c, size_t from) {
    st.canvas->WriteConst(step);
    ReadCircleOptions(st, from, c);
    if (!st.canvas->CheckCoincidency(c)) st.canvas->CheckIncidency(c, false);
    return STATEMENT_DONE;
}
