#include <cfloat>
#include <charconv>
#include <cmath>

#include "model/MyCanvas.h"
#include "model/PictureFiles.h"
#include "model/StepTypes.h"
#include "model/TextValues.h"
#include "script/StatementTable.h"

// The script writer: one statement per step, and per sheet the mode lines
// before them. Numbers are written from the full double and without the
// locale, so what the reader reads back is what was written.

namespace {

void real(std::string& out, double v, int decimals = 3) {
    char buf[400];  // room for the largest double in fixed notation
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    out.append(buf, r.ptr);
}

// The value the reader takes back from real(v).
double asRead(double v) {
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
    double back = 0;
    std::from_chars(buf, r.ptr, back);
    return back;
}

// The weights of a point on a line as they are written. The point is
// (w2 * P1 + w1 * P2) / (w1 + w2), so only their ratio counts; but three
// decimals of two weights that add up to nearly 0 can add up to exactly 0,
// which the reader refuses, or put the point far from where it was. Weights
// are written scaled to add up to 1, unless their three decimals already do
// (so a document written so is written again the same).
void lineWeights(double w1, double w2, double* o1, double* o2) {
    *o1 = w1;
    *o2 = w2;
    double r1 = asRead(w1), r2 = asRead(w2);
    if (std::fabs(r1 + r2 - 1.0) <= 0.001 + 4 * DBL_EPSILON * (std::fabs(r1) + std::fabs(r2))) return;
    double s = w1 + w2;
    if (s == 0.0 || !std::isfinite(w1 / s) || !std::isfinite(w2 / s)) return;
    *o1 = w1 / s;
    *o2 = w2 / s;
}

void integer(std::string& out, long long v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

void name(std::string& out, const GObject* o) {
    if (o) out += o->name;
}

// ",r" and the like for each argument after the first.
struct Args {
    std::string& out;
    bool first = true;
    Args& sep() {
        if (!first) out += ',';
        first = false;
        return *this;
    }
    Args& obj(const GObject* o) { sep(); name(out, o); return *this; }
    Args& num(double v) { sep(); real(out, v); return *this; }
    Args& i(long long v) { sep(); integer(out, v); return *this; }
    Args& text(const std::string& t) { sep(); out += t; return *this; }
};

// "prefix name=Keyword(" or "void Keyword("; the arguments follow.
Args head(std::string& out, const char* prefix, const GObject* made, const char* keyword) {
    out += prefix;
    out += ' ';
    if (made) {
        name(out, made);
        out += '=';
    }
    out += keyword;
    out += '(';
    return Args{out};
}

void colour(std::string& out, int style) {
    if (style > 0) {
        out += ",color";
        integer(out, style + 1);
    }
}

void invisible(std::string& out, const GObject* o) {
    if (o && o->invisible) out += ",invisible";
}

void pointOptions(std::string& out, const GPoint* p) {
    if (!p) return;
    invisible(out, p);
    colour(out, p->style);
    // Exactly the sizes the reader takes, less its default.
    if (p->labelSize >= 7 && p->labelSize <= 100 && p->labelSize != 18) {
        out += ",fontsize";
        integer(out, p->labelSize);
    }
    if (p->nametheta != 0.0) {
        out += ",nametheta";
        real(out, p->nametheta, 6);
    }
}

// Paths and captions are written as they stand unless they would not read
// back so; then in the escape form of texts, and the statement says so.
std::string freeText(const std::string& text) {
    return TextNeedsScriptEscapes(text) ? EscapeText4Script(text) : text;
}

void escapedOption(std::string& out, const std::string& text) {
    if (!TextNeedsScriptEscapes(text)) return;
    out += ',';
    out += TextEscapesOption;
}

// The name written for im; a file it could not name is noted once, by the
// argument, not by the option that follows it.
std::string picturePath(const GImage* im, const PictureNaming* naming, bool note) {
    if (!naming) return im->path;
    bool named = true;
    std::string name = PictureNameFrom(naming->directory, naming->realDirectory, *im, &named);
    if (!named && note) {
        if (naming->unnamed) naming->unnamed->push_back(im->file);
        if (naming->kept) (*naming->kept)[name] = im->file;
    }
    return name;
}

void effectOptions(std::string& out, const GConst* s) {
    out += s->click == 1 ? ",withClick" : ",immediately";
    static const char* const kDirections[] = {",fade", ",right", ",left", ",top", ",bottom"};
    if (s->direction >= 0 && s->direction <= 4) out += kDirections[s->direction];
    out += s->inout ? ",out" : ",in";
    out += s->effect == 0 ? ",noEffect" : ",withEffect";
}

void options(std::string& out, const GConst* s, const PictureNaming* naming) {
    switch (s->Output_Type()) {
        case OUT_POINT:
            pointOptions(out, s->POutput);
            break;
        case OUT_LINE:
            if (!s->LOutput) break;
            if (s->LOutput->segment) out += ",clipping";
            invisible(out, s->LOutput);
            colour(out, s->LOutput->style);
            break;
        case OUT_CIRCLE:
            if (!s->COutput) break;
            if (s->COutput->arc) out += ",clipping";
            invisible(out, s->COutput);
            colour(out, s->COutput->style);
            break;
        case OUT_TEXT:
            invisible(out, s->TextOutput);
            if (s->TextOutput && s->TextOutput->centred) out += ",center";
            if (s->TextOutput && TextNeedsScriptEscapes(s->TextOutput->text)) {
                out += ',';
                out += TextEscapesOption;
            }
            break;
        case OUT_CURVE:
            invisible(out, s->CurveOutput);
            if (s->CurveOutput) colour(out, s->CurveOutput->style);
            break;
        case OUT_EFFECT:
            effectOptions(out, s);
            break;
        case OUT_ANGLE:
            if (!s->AngleOutput) break;
            invisible(out, s->AngleOutput);
            out += ",design:";
            integer(out, s->AngleOutput->style);
            out += ",size:";
            integer(out, s->AngleOutput->size);
            out += ",R:";
            integer(out, s->AngleOutput->red);
            out += ",G:";
            integer(out, s->AngleOutput->green);
            out += ",B:";
            integer(out, s->AngleOutput->blue);
            break;
        case OUT_IMAGE:
            invisible(out, s->ImageOutput);
            if (s->ImageOutput) escapedOption(out, picturePath(s->ImageOutput, naming, false));
            break;
        case OUT_BRACKET:
            if (!s->BracketOutput) break;
            out += ",height:";
            real(out, s->BracketOutput->height);
            if (s->BracketOutput->kind < 0) {
                out += ",caption:";
                out += freeText(s->BracketOutput->caption);
            } else {
                out += ",design:";
                integer(out, s->BracketOutput->kind);
            }
            invisible(out, s->BracketOutput);
            if (s->BracketOutput->kind < 0) escapedOption(out, s->BracketOutput->caption);
            break;
        default:
            break;
    }
}

// The statement's prefix: what kind of object it names.
const char* prefixOf(int out) {
    switch (out) {
        case OUT_POINT: return "point";
        case OUT_LINE: return "line";
        case OUT_CIRCLE: return "circle";
        case OUT_TEXT: return "text";
        case OUT_CURVE: return "curve";
        case OUT_ANGLE: return "angle";
        case OUT_IMAGE: return "image";
        case OUT_BRACKET: return "bracket";
        default: return "void";
    }
}

// The arguments a step type's pattern leaves to its own writer ("*").
void freePointArgs(Args& a, const GConst* s, const PictureNaming*) {
    double x = s->POutput ? s->POutput->xz().re : 0, y = s->POutput ? s->POutput->yz().re : 0;
    a.num(x).num(y);
}

void lineWeightArgs(Args& a, const GConst* s, const PictureNaming*) {
    double w1, w2;
    lineWeights(s->Param1.re, s->Param2.re, &w1, &w2);
    a.num(w1).num(w2);
}

void graphArgs(Args& a, const GConst* s, const PictureNaming*) {
    if (const GParaCurve* c = s->CurveOutput) a.text(c->text1).num(c->dmin).num(c->dmax);
}

void paraCurveArgs(Args& a, const GConst* s, const PictureNaming*) {
    if (const GParaCurve* c = s->CurveOutput) a.text(c->text2).text(c->text1).num(c->dmin).num(c->dmax);
}

void textArgs(Args& a, const GConst* s, const PictureNaming*) {
    const GText* t = s->TextOutput;
    if (!t) return;
    a.text(TextNeedsScriptEscapes(t->text) ? EscapeText4Script(t->text) : ConvertText4Script(t->text));
    a.num(t->x).num(t->y).num(t->fontSize).i(t->red).i(t->green).i(t->blue);
}

void pictureArgs(Args& a, const GConst* s, const PictureNaming* naming) {
    if (const GImage* im = s->ImageOutput)
        a.text(freeText(picturePath(im, naming, true))).i(im->x).i(im->y).i(im->width).i(im->height);
}

void bracketArgs(Args& a, const GConst* s, const PictureNaming*) {
    if (const GBracket* b = s->BracketOutput) a.num(b->height).i(b->red).i(b->green).i(b->blue);
}

// What an effect shows: its target's object of the effect's kind.
void effectArgs(Args& a, const GConst* s, const PictureNaming*) { a.obj(EffectOutputOf(s->target, s->Type)); }

using OwnArgs = void (*)(Args& a, const GConst* s, const PictureNaming* naming);

struct OwnWriter {
    int type;
    OwnArgs write;
};

constexpr OwnWriter kOwnWriters[] = {
    {CONST_FREE, freePointArgs},
    {CONST_ON_LINE, lineWeightArgs},
    {CONST_GRAPH, graphArgs},
    {CONST_PARA_CURVE, paraCurveArgs},
    {CONST_TEXT, textArgs},
    {CONST_IMAGE, pictureArgs},
    {CONST_BRACKET, bracketArgs},
    {CONST_EFFECT_POINT, effectArgs},
    {CONST_EFFECT_LINE, effectArgs},
    {CONST_EFFECT_CIRCLE, effectArgs},
    {CONST_EFFECT_CURVE, effectArgs},
    {CONST_EFFECT_TEXT, effectArgs},
    {CONST_EFFECT_ANGLE, effectArgs},
};

constexpr OwnArgs ownWriter(int type) {
    for (const OwnWriter& w : kOwnWriters)
        if (w.type == type) return w.write;
    return nullptr;
}

constexpr bool leavesArgsToItsType(const char* args) {
    StepArg arg;
    bool own = false;
    for (const char* p = args; NextStepArg(p, &arg);) own = arg.kind == StepArg::OWN;
    return own;
}

// Every pattern that ends in "*" has its own writer, and every own writer
// of a type in the table its "*". A type missing from the table is the
// step-type test's to name.
constexpr bool ownWritersMatchThePatterns() {
    for (const StepType& t : kStepTypes)
        if (leavesArgsToItsType(t.args) != (ownWriter(t.type) != nullptr)) return false;
    return true;
}
static_assert(ownWritersMatchThePatterns(), "a step type's \"*\" and the writer's own writers differ");

// The statement head; false for steps that have no statement.
bool writeHead(std::string& out, const GConst* s, const PictureNaming* naming) {
    const StepType* t = FindStepType(s->Type);
    // Clipping, zoom and hiding steps leave no trace in the document.
    if (!t || !t->keyword) return false;
    Args a = head(out, prefixOf(t->out), s->MadeObject(), t->keyword);
    StepArg arg;
    for (const char* p = t->args; NextStepArg(p, &arg);) {
        const CComplex& param = arg.param == 2 ? s->Param2 : s->Param1;
        switch (arg.kind) {
            case StepArg::INPUT: a.obj(s->Input(arg.slot)); break;
            case StepArg::PARTNER:
                if (const GObject* o = s->Input(arg.slot)) a.text("not" + o->name);
                break;
            case StepArg::PARAM_RE: a.num(param.re); break;
            case StepArg::PARAM_IM: a.num(param.im); break;
            case StepArg::OWN: ownWriter(s->Type)(a, s, naming); break;
            case StepArg::BAD: break;
        }
    }
    return true;
}

void modeLine(std::string& out, const char* keyword, const int* values, int n) {
    Args a = head(out, "void", nullptr, keyword);
    for (int i = 0; i < n; i++) a.i(values[i]);
    out += ");\r\n";
}

}  // namespace

void GConst::ConstSrc(std::string& out, const PictureNaming* naming) const {
    size_t start = out.size();
    if (!writeHead(out, this, naming)) {
        out.resize(start);
        return;
    }
    options(out, this, naming);
    out += ");\r\n";
}

std::string MyCanvas::SetConstSrc(GConst* head, std::vector<std::string>* unnamed) {
    std::string script;
    if (!head) return script;
    // The styles of the sheet whose list this is; the canvas holds those of
    // the current sheet.
    const int* pts = ptStyle;
    const int* lns = lnStyle;
    int bg = bgIndex;
    if (head != cnHead)
        for (int i = 0; i < sheetCount; i++)
            if (sheets[i].cnHead == head) {
                pts = sheets[i].ptStyle;
                lns = sheets[i].lnStyle;
                bg = sheets[i].bgIndex;
                break;
            }
    modeLine(script, "SetPtMode", pts, 5);
    modeLine(script, "SetLnMode", lns, 5);
    modeLine(script, "SetBgMode", &bg, 1);
    modeLine(script, "SetPointTextColor", pointNameColour, 3);
    // The size the texts are laid out at, which the client's may not be
    // (a collapsed window, a zoom out of range).
    const int size[2] = {layoutW, layoutH};
    modeLine(script, "WindowSize", size, 2);
    picturesKeptByName.clear();
    const std::string directory = DocumentDirectory();
    // The real path is known only of the folder last saved into.
    const PictureNaming naming{directory, directory == documentDirectory ? documentRealDirectory : std::string(),
                               unnamed, &picturesKeptByName};
    for (GConst* s = head; s; s = s->next) s->ConstSrc(script, &naming);
    return script;
}
