// Each line but a curve's sample rows starts with an empty field, so the data
// stand from the spreadsheet's second column on. Numbers are formatted here,
// not by printf: the toolkit sets the user's locale, whose decimal sign may be
// a comma.

#include "app/CsvExport.h"

#include <charconv>

#include "model/GCircle.h"
#include "model/GConst.h"
#include "model/GLine.h"
#include "model/GParaCurve.h"
#include "model/GPoint.h"
#include "model/GText.h"
#include "model/TextValues.h"

namespace {

// ",%f" whatever the locale.
void appendNumber(std::string& out, double v) {
    char buf[400];  // the longest double in fixed notation has 309 digits before the point
    buf[0] = ',';
    auto r = std::to_chars(buf + 1, buf + sizeof buf, v, std::chars_format::fixed, 6);
    out.append(buf, r.ptr);
}

void appendRow(std::string& out, std::initializer_list<double> values) {
    out += ' ';
    for (double v : values) appendNumber(out, v);
    out += '\n';
}

void appendPoint(std::string& out, const GPoint& p) {
    out += " ,point " + p.name + " \n ,x,y\n";
    appendRow(out, {p.xz().re, p.yz().re});
}

void appendLine(std::string& out, const GLine& l) {
    out += " ,line " + l.name + ",ax+by+c=0 \n ,a,b,c\n";
    appendRow(out, {l.a.re, l.b.re, l.c.re});
}

void appendCircle(std::string& out, const GCircle& c) {
    out += " ,circle " + c.name + ",(x-a)^2+(y-b)^2=r^2 \n ,a,b,r^2\n";
    appendRow(out, {c.cx.re, c.cy.re, c.r2.re});
}

// The text as the canvas shows it, live values filled in.
void appendText(std::string& out, GConst* head, const GText& t) {
    std::string shown;
    EvaluateText(head, t.text, shown, false);
    RemoveYenCommaOnText(shown);
    out += " ,text " + t.name + "\n ," + CsvQuoted(shown) + "\n";
}

// Every stored sample, also those the curve does not draw.
void appendCurve(std::string& out, const GParaCurve& c) {
    out += " ,curve " + c.name + " \n ,x,y\n";
    for (int k = 0; k < c.count && k < GParaCurve::MaxSamples; k++) {
        char buf[16];
        auto r = std::to_chars(buf, buf + sizeof buf, k);
        out.append(buf, r.ptr);
        appendNumber(out, c.xs[k]);
        appendNumber(out, c.ys[k]);
        out += '\n';
    }
}

}  // namespace

std::string CsvQuoted(const std::string& text) {
    std::string out = "\"";
    for (char ch : text) {
        // '"' is never the second byte of a double-byte character.
        if (ch == '"') out += '"';
        out += ch;
    }
    out += '"';
    return out;
}

std::string SheetCsv(GConst* head) {
    std::string out;
    for (GConst* s = head; s; s = s->next) {
        switch (s->Output_Type()) {
            case OUT_POINT:
                if (s->POutput && s->POutput->selected) appendPoint(out, *s->POutput);
                break;
            case OUT_LINE:
                if (s->LOutput && s->LOutput->selected) appendLine(out, *s->LOutput);
                break;
            case OUT_CIRCLE:
                if (s->COutput && s->COutput->selected) appendCircle(out, *s->COutput);
                break;
            case OUT_TEXT:
                if (s->TextOutput && s->TextOutput->selected) appendText(out, head, *s->TextOutput);
                break;
            case OUT_CURVE:
                if (s->CurveOutput && s->CurveOutput->selected) appendCurve(out, *s->CurveOutput);
                break;
            default:
                break;
        }
    }
    return out;
}
