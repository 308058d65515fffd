#include <cfloat>
#include <charconv>
#include <cmath>

#include "model/MyCanvas.h"
#include "model/PictureFiles.h"
#include "model/TextValues.h"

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

std::string picturePath(const GImage* im, const std::string& folder) {
    return PicturePathInDocument(folder, im->path);
}

void effectOptions(std::string& out, const GConst* s) {
    out += s->click == 1 ? ",withClick" : ",immediately";
    static const char* const kDirections[] = {",fade", ",right", ",left", ",top", ",bottom"};
    if (s->direction >= 0 && s->direction <= 4) out += kDirections[s->direction];
    out += s->inout ? ",out" : ",in";
    out += s->effect == 0 ? ",noEffect" : ",withEffect";
}

void options(std::string& out, const GConst* s, const std::string& folder) {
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
            if (s->ImageOutput) escapedOption(out, picturePath(s->ImageOutput, folder));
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

// The statement head; false for steps that have no statement.
bool writeHead(std::string& out, const GConst* s, const std::string& folder) {
    const double p1 = s->Param1.re, p2 = s->Param2.re;
    switch (s->Type) {
        case CONST_FREE: {
            double x = s->POutput ? s->POutput->xz().re : 0, y = s->POutput ? s->POutput->yz().re : 0;
            head(out, "point", s->POutput, "Pt").num(x).num(y);
            return true;
        }
        case CONST_ON_LINE: {
            double w1, w2;
            lineWeights(p1, p2, &w1, &w2);
            head(out, "point", s->POutput, "PtOnLine").obj(s->PInput1).obj(s->PInput2).num(w1).num(w2);
            return true;
        }
        case CONST_JOIN: head(out, "line", s->LOutput, "Join").obj(s->PInput1).obj(s->PInput2); return true;
        case CONST_MEET: head(out, "point", s->POutput, "Meet").obj(s->LInput1).obj(s->LInput2); return true;
        case CONST_PARALLEL:
            head(out, "line", s->LOutput, "Parallel").obj(s->LInput1).obj(s->PInput1);
            return true;
        case CONST_PERP: head(out, "line", s->LOutput, "Perp").obj(s->LInput1).obj(s->PInput1); return true;
        case CONST_MID: head(out, "point", s->POutput, "Mid").obj(s->PInput1).obj(s->PInput2); return true;
        case CONST_PT_ON_PARA:
            head(out, "point", s->POutput, "PtOnParallel").obj(s->LInput1).obj(s->PInput1).num(p1);
            return true;
        case CONST_PT_ON_PER:
            head(out, "point", s->POutput, "PtOnPerp").obj(s->LInput1).obj(s->PInput1).num(p1);
            return true;
        case CONST_MULTI_CIRCLE:
            head(out, "circle", s->COutput, "Circle").obj(s->PInput1).obj(s->PInput2);
            return true;
        case CONST_PT_ON_CIRCLE: head(out, "point", s->POutput, "PtOnCircle").obj(s->CInput1).num(p1); return true;
        case CONST_MEET_CL:
        case CONST_MEET_CC: {
            bool cl = s->Type == CONST_MEET_CL;
            Args a = head(out, "point", s->POutput, cl ? "MeetCircleAndLine" : "Meet2Circles").obj(s->CInput1);
            if (cl)
                a.obj(s->LInput1);
            else
                a.obj(s->CInput2);
            a.num(p1).num(s->Param1.im).num(p2).num(s->Param2.im);
            if (s->PInput1) {
                out += ",not";
                name(out, s->PInput1);
            }
            return true;
        }
        case CONST_BISECTOR:
            head(out, "line", s->LOutput, "Bisector").obj(s->LInput1).obj(s->LInput2).num(p1);
            return true;
        case CONST_3P_BISECTOR:
            head(out, "line", s->LOutput, "3PBisector").obj(s->PInput1).obj(s->PInput2).obj(s->PInput3);
            return true;
        case CONST_GRAPH: {
            const GParaCurve* c = s->CurveOutput;
            Args a = head(out, "curve", c, "Graph");
            if (c) a.text(c->text1).num(c->dmin).num(c->dmax);
            return true;
        }
        case CONST_PT_ON_CURVE:
            head(out, "point", s->POutput, "PtOnCurve").obj(s->CurveInput1).num(p1);
            return true;
        case CONST_TANGENT: head(out, "line", s->LOutput, "Tangent").obj(s->CInput1).obj(s->PInput1); return true;
        case CONST_TEXT: {
            const GText* t = s->TextOutput;
            Args a = head(out, "text", t, "Text");
            if (t) {
                a.text(TextNeedsScriptEscapes(t->text) ? EscapeText4Script(t->text) : ConvertText4Script(t->text));
                a.num(t->x).num(t->y).num(t->fontSize).i(t->red).i(t->green).i(t->blue);
            }
            return true;
        }
        case CONST_COMPASS:
            head(out, "circle", s->COutput, "Compass").obj(s->PInput1).obj(s->PInput2).obj(s->PInput3);
            return true;
        case CONST_ORBIT1:
            head(out, "curve", s->CurveOutput, "OrbitOnCircle").obj(s->PInput1).obj(s->PInput2);
            return true;
        case CONST_ORBIT2:
            head(out, "curve", s->CurveOutput, "OrbitOnLine").obj(s->PInput1).obj(s->PInput2);
            return true;
        case CONST_ORTHOCENTER:
            head(out, "point", s->POutput, "Orthocenter").obj(s->PInput1).obj(s->PInput2).obj(s->PInput3);
            return true;
        case CONST_PT_ON_3P_BISECTOR:
            head(out, "point", s->POutput, "PtOn3PBisector")
                .obj(s->PInput1)
                .obj(s->PInput2)
                .obj(s->PInput3)
                .num(p1);
            return true;
        case CONST_PT_ON_BISECTOR:
            head(out, "point", s->POutput, "PtOnBisector").obj(s->LInput1).obj(s->LInput2).num(p1).num(p2);
            return true;
        case CONST_PT_ON_TANGENT:
            head(out, "point", s->POutput, "PtOnTangent").obj(s->CInput1).obj(s->PInput1).num(p1);
            return true;
        case CONST_CURVE_TANGENT:
            head(out, "line", s->LOutput, "CurveTangent").obj(s->CurveInput1).obj(s->PInput1);
            return true;
        case CONST_PARA_CURVE: {
            const GParaCurve* c = s->CurveOutput;
            Args a = head(out, "curve", c, "ParaCurve");
            if (c) a.text(c->text2).text(c->text1).num(c->dmin).num(c->dmax);
            return true;
        }
        case CONST_PT_ON_CURVE_TANGENT:
            head(out, "point", s->POutput, "PtOnCurveTangent").obj(s->CurveInput1).obj(s->PInput1).num(p1);
            return true;
        case CONST_3P_ANGLE:
            head(out, "angle", s->AngleOutput, "AngleBy3P").obj(s->PInput1).obj(s->PInput2).obj(s->PInput3);
            return true;
        case CONST_LINE_WITH_ANGLE:
            head(out, "line", s->LOutput, "LineWithAngle").obj(s->LInput1).obj(s->PInput1).obj(s->AngleInput1);
            return true;
        case CONST_LINE_WITH_ANGLE_DEGREE:
            head(out, "line", s->LOutput, "LineWithAngleDegree").obj(s->LInput1).obj(s->PInput1).num(p1);
            return true;
        case CONST_PT_ON_LINE_WITH_ANGLE:
            head(out, "point", s->POutput, "PtOnLineWithAngle")
                .obj(s->LInput1)
                .obj(s->PInput1)
                .obj(s->AngleInput1)
                .num(p1);
            return true;
        case CONST_PT_ON_LINE_WITH_ANGLE_DEGREE:
            head(out, "point", s->POutput, "PtOnLineWithAngleDegree")
                .obj(s->LInput1)
                .obj(s->PInput1)
                .num(p1)
                .num(p2);
            return true;
        case CONST_IMAGE: {
            const GImage* im = s->ImageOutput;
            Args a = head(out, "image", im, "Image");
            if (im) a.text(freeText(picturePath(im, folder))).i(im->x).i(im->y).i(im->width).i(im->height);
            return true;
        }
        case CONST_BRACKET: {
            const GBracket* b = s->BracketOutput;
            Args a = head(out, "bracket", b, "Bracket").obj(s->PInput1).obj(s->PInput2);
            if (b) a.num(b->height).i(b->red).i(b->green).i(b->blue);
            return true;
        }
        case CONST_EFFECT_POINT:
        case CONST_EFFECT_LINE:
        case CONST_EFFECT_CIRCLE:
        case CONST_EFFECT_CURVE:
        case CONST_EFFECT_TEXT:
        case CONST_EFFECT_ANGLE: {
            static const char* const kEffects[] = {"EffectPoint", "EffectLine", "EffectCircle",
                                                   "EffectCurve", "EffectText", "EffectAngle"};
            head(out, "void", nullptr, kEffects[s->Type - CONST_EFFECT_POINT]).obj(EffectOutputOf(s->target, s->Type));
            return true;
        }
        default:
            // Clipping, zoom and hiding steps leave no trace in the document.
            return false;
    }
}

void modeLine(std::string& out, const char* keyword, const int* values, int n) {
    Args a = head(out, "void", nullptr, keyword);
    for (int i = 0; i < n; i++) a.i(values[i]);
    out += ");\r\n";
}

}  // namespace

void GConst::ConstSrc(std::string& out, const std::string& folder) const {
    size_t start = out.size();
    if (!writeHead(out, this, folder)) {
        out.resize(start);
        return;
    }
    options(out, this, folder);
    out += ");\r\n";
}

std::string MyCanvas::SetConstSrc(GConst* head) {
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
    const int size[2] = {clientW, clientH};
    modeLine(script, "WindowSize", size, 2);
    const std::string folder = DocumentFolder();
    for (GConst* s = head; s; s = s->next) s->ConstSrc(script, folder);
    return script;
}
