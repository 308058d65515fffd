// Evaluation of the constructions that involve directions and angles:
// bisectors, tangents, points on them, angle marks, lines at an angle and
// brackets. Several work on real parts only and give real results.

#include <cmath>

#include "model/GAngle.h"
#include "model/GBracket.h"
#include "model/GCircle.h"
#include "model/GConst.h"
#include "model/GLine.h"
#include "model/GParaCurve.h"
#include "model/GPoint.h"
#include "model/MyCanvas.h"
#include "model/StepGeometry.h"

namespace {

const CComplex kOne(1, 0);

CComplex R(double v) { return CComplex(v, 0); }

AngleRays raysOf(const GPoint& p1, const GPoint& p2, const GPoint& p3) {
    return UnitRays(p1.xz().re, p1.yz().re, p2.xz().re, p2.yz().re, p3.xz().re, p3.yz().re);
}

// The line through P at angle theta to the line (a1, b1): its normal turned.
int lineAtAngle(const GLine& l, const GPoint& p, double theta, GLine* out) {
    CComplex cs = R(std::cos(theta)), sn = R(std::sin(theta));
    CComplex a = l.a * cs - l.b * sn;
    CComplex b = l.a * sn + l.b * cs;
    CComplex c = CComplex() - (a * p.xz() + b * p.yz());
    if (a.zerop() && b.zerop() && c.zerop()) a = kOne;
    out->a = a;
    out->b = b;
    out->c = c;
    return 0;
}

// P + u*e with e the direction (b1, -a1) of the line turned by theta.
int pointOnLineAtAngle(const GLine& l, const GPoint& p, double theta, const CComplex& u, GPoint* out) {
    CComplex ex, ey;
    TurnedDirection(l, theta, &ex, &ey);
    out->x = p.x + ex * u * p.z;
    out->y = p.y + ey * u * p.z;
    out->z = p.z;
    return 0;
}

// The direction of a sampled curve at sample position t, blending from the
// central difference at a sample to the chord between samples. False when the
// curve has too few samples or the direction vanishes (equal samples).
bool curveDirection(const GParaCurve& k, double t, double* dx, double* dy) {
    int n = k.count;
    if (n < 2 || n > GParaCurve::MaxSamples) return false;
    const double* xs = k.xs;
    const double* ys = k.ys;
    if (!(t >= 1.0)) {
        *dx = xs[1] - xs[0];
        *dy = ys[1] - ys[0];
    } else if (t >= n - 2) {
        *dx = xs[n - 1] - xs[n - 2];
        *dy = ys[n - 1] - ys[n - 2];
    } else {
        // 1 <= t < n - 2, so samples i - 1 .. i + 2 exist.
        int i = static_cast<int>(std::floor(t));
        double f = t - i;
        if (f < 0.5) {
            *dx = xs[i + 1] - (2 * f * xs[i] + (1 - 2 * f) * xs[i - 1]);
            *dy = ys[i + 1] - (2 * f * ys[i] + (1 - 2 * f) * ys[i - 1]);
        } else {
            *dx = ((2 * f - 1) * xs[i + 2] + (2 - 2 * f) * xs[i + 1]) - xs[i];
            *dy = ((2 * f - 1) * ys[i + 2] + (2 - 2 * f) * ys[i + 1]) - ys[i];
        }
    }
    // Never a direction across a break between two runs of samples.
    int lo = t < 1.0 ? 0 : t >= n - 2 ? n - 2 : static_cast<int>(std::floor(t)) - 1;
    int hi = t < 1.0 ? 1 : t >= n - 2 ? n - 1 : lo + 3;
    for (int j = lo + 1; j <= hi; j++)
        if (k.runStart[j]) return false;
    double len2 = *dx * *dx + *dy * *dy;
    return len2 > 0.0 && std::isfinite(len2);
}

}  // namespace

int GConst::Evaluate_Bisector() {
    if (!LInput1 || !LInput2 || !LOutput) return 1;
    CComplex a, b, c;
    LinesBisector(*LInput1, *LInput2, Param1, &a, &b, &c);
    LOutput->a = a;
    LOutput->b = b;
    LOutput->c = c;
    return 0;
}

int GConst::Evaluate_3pBisector() {
    if (!PInput1 || !PInput2 || !PInput3 || !LOutput) return 1;
    const AngleRays g = raysOf(*PInput1, *PInput2, *PInput3);
    // The line through the vertex and the middle M of the two unit points.
    const double mx = (g.ax + g.cx) * 0.5, my = (g.ay + g.cy) * 0.5;
    double a, b, c;
    if (mx - g.bx == 0.0 && my - g.by == 0.0) {
        // Opposite rays: the perpendicular to the unit points' line through the vertex.
        a = g.ax - g.cx;
        b = g.ay - g.cy;
        c = -g.bx * a - g.by * b;
    } else {
        a = g.by - my;
        b = mx - g.bx;
        c = g.bx * my - g.by * mx;
    }
    LOutput->a = R(a);
    LOutput->b = R(b);
    LOutput->c = R(c);
    return 0;
}

int GConst::Evaluate_PtOn3PBisector() {
    if (!PInput1 || !PInput2 || !PInput3 || !POutput) return 1;
    const AngleRays g = raysOf(*PInput1, *PInput2, *PInput3);
    double ex, ey;
    AngleBisectorDirection(g, &ex, &ey);
    // u1 is the signed distance from the vertex.
    double t = Param1.re;
    POutput->x = R(g.bx + t * ex);
    POutput->y = R(g.by + t * ey);
    POutput->z = kOne;
    return 0;
}

int GConst::Evaluate_PtOnBisector() {
    if (!LInput1 || !LInput2 || !POutput) return 1;
    const GLine& l = *LInput1;
    const GLine& m = *LInput2;
    CComplex a, b;
    LinesBisector(l, m, Param1, &a, &b, nullptr);
    CComplex q = sqrtC(a * a + b * b);
    CComplex ah = a / q, bh = b / q;
    // The vertex; parallel lines give (0, 0) by the division rule.
    CComplex den = l.a * m.b - l.b * m.a;
    CComplex vx = (l.b * m.c - l.c * m.b) / den;
    CComplex vy = (l.c * m.a - l.a * m.c) / den;
    POutput->x = vx + bh * Param2;
    POutput->y = vy - ah * Param2;
    POutput->z = kOne;
    return 0;
}

int GConst::Evaluate_Tangent() {
    if (!PInput1 || !CInput1 || !LOutput) return 1;
    // The polar of P1, which is the tangent when P1 lies on the circle.
    double X = PInput1->xz().re, Y = PInput1->yz().re;
    double cx = CInput1->cx.re, cy = CInput1->cy.re, r2 = CInput1->r2.re;
    LOutput->a = R(X - cx);
    LOutput->b = R(Y - cy);
    LOutput->c = R(-r2 - cx * (X - cx) - cy * (Y - cy));
    return 0;
}

int GConst::Evaluate_PtOnTangent() {
    if (!CInput1 || !PInput1 || !POutput) return 1;
    // P1 + u1 * (the radius direction turned by a quarter).
    const GPoint& p = *PInput1;
    POutput->x = p.x + (CInput1->cy - p.yz()) * Param1 * p.z;
    POutput->y = p.y + (p.xz() - CInput1->cx) * Param1 * p.z;
    POutput->z = p.z;
    return 0;
}

int GConst::Evaluate_PtOnCurve() {
    if (!CurveInput1 || !POutput) return 1;
    const GParaCurve& k = *CurveInput1;
    int n = k.count;
    double t = Param1.re;
    // Nothing to interpolate on, or no sample position to read.
    if (n < 2 || n > GParaCurve::MaxSamples || !std::isfinite(t)) return 1;
    double fl = std::floor(t);
    double f = t - fl;
    int i = fl < 0 || fl >= n - 1 ? 0 : static_cast<int>(fl);
    // Between two runs of samples the curve is not there.
    if (k.runStart[i + 1]) return 1;
    POutput->x = R((1 - f) * k.xs[i] + f * k.xs[i + 1]);
    POutput->y = R(f * k.ys[i + 1] + (1 - f) * k.ys[i]);
    POutput->z = kOne;
    return 0;
}

int GConst::Evaluate_CurveTangent() {
    if (!PInput1 || !CurveInput1 || !CnInput1 || !LOutput) return 1;
    double dx, dy;
    if (!curveDirection(*CurveInput1, CnInput1->Param1.re, &dx, &dy)) return 1;
    double len = std::sqrt(dx * dx + dy * dy);
    double ux = dx / len, uy = dy / len;
    double X = PInput1->xz().re, Y = PInput1->yz().re;
    LOutput->a = R(uy);
    LOutput->b = R(-ux);
    LOutput->c = R(ux * Y - uy * X);
    return 0;
}

int GConst::Evaluate_PtOnCurveTangent() {
    if (!PInput1 || !CurveInput1 || !POutput) return 1;
    if (CurveInput1->count < 2) return 1;
    GConst* tangent = nullptr;
    FindCurveTangentFromCns(ListHead, CurveInput1, PInput1, &tangent);
    if (!tangent || !tangent->LOutput) return 1;
    // The tangent has a unit normal (a, b): u1 is a distance along it.
    const GLine& t = *tangent->LOutput;
    double u = Param1.re;
    POutput->x = R(PInput1->xz().re + u * t.b.re);
    POutput->y = R(PInput1->yz().re - u * t.a.re);
    POutput->z = kOne;
    return 0;
}

int GConst::Evaluate_3PAngle() {
    if (!PInput1 || !PInput2 || !PInput3 || !AngleOutput) return 1;
    GAngle& g = *AngleOutput;
    CComplex vx = PInput2->xz(), vy = PInput2->yz();
    g.vx = vx;
    g.vy = vy;
    g.arm1x = PInput1->xz() - vx;
    g.arm1y = PInput1->yz() - vy;
    g.arm2x = PInput3->xz() - vx;
    g.arm2y = PInput3->yz() - vy;
    double x1 = g.arm1x.re, y1 = g.arm1y.re, x3 = g.arm2x.re, y3 = g.arm2y.re;
    double d1 = std::sqrt(x1 * x1 + y1 * y1);
    double d3 = std::sqrt(x3 * x3 + y3 * y3);
    double cross = x1 * y3 - y1 * x3;
    if (d1 == 0.0 || d3 == 0.0 || cross == 0.0) {
        // No angle to mark; a later proper angle shows it again.
        g.invisible = true;
        return 0;
    }
    g.arm1x /= d1;
    g.arm1y /= d1;
    g.arm2x /= d3;
    g.arm2y /= d3;
    g.invisible = false;
    // Rounding can put the cosine just outside [-1, 1].
    double cosine = (x1 * x3 + y1 * y3) / d1 / d3;
    if (cosine > 1.0) cosine = 1.0;
    if (cosine < -1.0) cosine = -1.0;
    double v = std::acos(cosine);
    g.value = R(cross < 0 ? -v : v);
    return 0;
}

int GConst::Evaluate_LineWithAngle() {
    if (!PInput1 || !LInput1 || !AngleInput1 || !LOutput) return 1;
    if (!AngleInput1->value.realp()) return 1;
    return lineAtAngle(*LInput1, *PInput1, AngleInput1->value.re, LOutput);
}

int GConst::Evaluate_LineWithAngleDegree() {
    if (!PInput1 || !LInput1 || !LOutput) return 1;
    return lineAtAngle(*LInput1, *PInput1, StepRadians(Param1.re), LOutput);
}

int GConst::Evaluate_PtOnLineWithAngle() {
    if (!LInput1 || !PInput1 || !AngleInput1 || !POutput) return 1;
    return pointOnLineAtAngle(*LInput1, *PInput1, AngleInput1->value.re, Param1, POutput);
}

int GConst::Evaluate_PtOnLineWithAngleDegree() {
    if (!LInput1 || !PInput1 || !POutput) return 1;
    return pointOnLineAtAngle(*LInput1, *PInput1, StepRadians(Param1.re), Param2, POutput);
}

int GConst::Evaluate_Bracket() {
    if (!PInput1 || !PInput2 || !BracketOutput) return 1;
    GBracket& b = *BracketOutput;
    b.x1 = PInput1->x;
    b.y1 = PInput1->y;
    b.z1 = PInput1->z;
    b.x2 = PInput2->x;
    b.y2 = PInput2->y;
    b.z2 = PInput2->z;
    return 0;
}
