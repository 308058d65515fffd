// Evaluation of the plain constructions: points, lines and circles, in complex
// homogeneous coordinates so that objects that do not really meet stay defined.

#include <cmath>
#include <cstdint>
#include <cstring>

#include "model/GCircle.h"
#include "model/GConst.h"
#include "model/GLine.h"
#include "model/GPoint.h"

namespace {
const CComplex kOne(1, 0);

bool allZero(const CComplex& a, const CComplex& b, const CComplex& c) { return a.zerop() && b.zerop() && c.zerop(); }

// Brings a finite point back to z = 1. Left as they come, the coordinates of
// midpoints and intersections multiply along a chain of constructions until
// they overflow (a chain of twenty midpoints already does).
void normalise(CComplex& x, CComplex& y, CComplex& z) {
    if (z.zerop()) return;
    // The midpoint of two points at z = 1 stands at z = 2, whose inverse
    // kOne / z works out to exactly 0.5 + 0i (either sign of the zero).
    CComplex w = z.re == 2.0 && z.im == 0.0 ? CComplex(0.5, 0.0) : kOne / z;
    x = x * w;
    y = y * w;
    z = kOne;
}
}  // namespace

int GConst::Evaluate_FreePoint() {
    if (!PInput1 || !POutput) return 1;
    // The step keeps the current coordinates of its free point.
    Param1 = PInput1->x;
    Param2 = PInput1->y;
    Param3 = PInput1->z;
    POutput->x = Param1;
    POutput->y = Param2;
    POutput->z = Param3;
    return 0;
}

int GConst::Evaluate_PtOnLine() {
    if (!PInput1 || !PInput2 || !POutput) return 1;
    // The weighted mean (u2*P1 + u1*P2) / (u1 + u2).
    CComplex px1 = PInput1->xz(), py1 = PInput1->yz();
    CComplex px2 = PInput2->xz(), py2 = PInput2->yz();
    POutput->x = px1 * Param2 + px2 * Param1;
    POutput->y = py1 * Param2 + py2 * Param1;
    POutput->z = Param1 + Param2;
    return 0;
}

int GConst::Evaluate_Join() {
    if (!PInput1 || !PInput2 || !LOutput) return 1;
    const GPoint& p = *PInput1;
    const GPoint& q = *PInput2;
    CComplex a = p.y * q.z - p.z * q.y;
    CComplex b = p.z * q.x - p.x * q.z;
    CComplex c = p.x * q.y - p.y * q.x;
    if (allZero(a, b, c)) {
        // Equal points: the vertical line x = px1 (when z1 = 1).
        a = kOne;
        c = CComplex(-1, 0) * p.x;
    }
    LOutput->a = a;
    LOutput->b = b;
    LOutput->c = c;
    return 0;
}

int GConst::Evaluate_Meet() {
    if (!LInput1 || !LInput2 || !POutput) return 1;
    const GLine& l = *LInput1;
    const GLine& m = *LInput2;
    CComplex x = l.b * m.c - l.c * m.b;
    CComplex y = l.c * m.a - l.a * m.c;
    CComplex z = l.a * m.b - l.b * m.a;
    if (allZero(x, y, z)) {
        // Equal lines.
        x = kOne;
        z = CComplex(-1, 0) * l.a;
    } else {
        normalise(x, y, z);
    }
    POutput->x = x;
    POutput->y = y;
    POutput->z = z;
    return 0;
}

int GConst::Evaluate_Parallel() {
    if (!LInput1 || !PInput1 || !LOutput) return 1;
    CComplex a = LInput1->a, b = LInput1->b;
    CComplex c = CComplex() - (a * PInput1->xz() + b * PInput1->yz());
    if (allZero(a, b, c)) a = kOne;
    LOutput->a = a;
    LOutput->b = b;
    LOutput->c = c;
    return 0;
}

int GConst::Evaluate_Perp() {
    if (!LInput1 || !PInput1 || !LOutput) return 1;
    CComplex a = LInput1->b, b = CComplex() - LInput1->a;
    CComplex c = CComplex() - (LInput1->b * PInput1->xz() - LInput1->a * PInput1->yz());
    if (allZero(a, b, c)) a = kOne;
    LOutput->a = a;
    LOutput->b = b;
    LOutput->c = c;
    return 0;
}

namespace {
uint64_t bitsOf(double v) {
    uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

// A real point at z = 1: 1 and every imaginary part +0 to the bit, as free
// points and the midpoints of such points have them.
bool realAtUnitZ(const GPoint& p) {
    return bitsOf(p.z.re) == bitsOf(1.0) && (bitsOf(p.z.im) | bitsOf(p.x.im) | bitsOf(p.y.im)) == 0;
}

// The midpoint of any two points, z = 0 included; kept out of line so that
// the common case below stays short.
[[gnu::noinline]] void midpoint(const GPoint& p, const GPoint& q, GPoint* out) {
    CComplex x = p.x * q.z + p.z * q.x;
    CComplex y = p.y * q.z + p.z * q.y;
    CComplex z = CComplex(2, 0) * p.z * q.z;
    if (allZero(x, y, z))
        x = kOne;
    else
        normalise(x, y, z);
    out->x = x;
    out->y = y;
    out->z = z;
}
}  // namespace

int GConst::Evaluate_Mid() {
    if (!PInput1 || !PInput2 || !POutput) return 1;
    const GPoint& p = *PInput1;
    const GPoint& q = *PInput2;
    if (realAtUnitZ(p) && realAtUnitZ(q)) {
        // The common case, worked out as midpoint() works it: with every
        // imaginary part +0 the products there add only +0 to the real parts
        // and leave the imaginary parts +0 (a finite x times 0.0 is a zero),
        // z comes to 2 + 0i and normalise halves. The sum and its half, no more.
        double X = (p.x.re + q.x.re) * 0.5, Y = (p.y.re + q.y.re) * 0.5;
        if (std::isfinite(X) && std::isfinite(Y)) {
            POutput->x = CComplex(X, 0.0);
            POutput->y = CComplex(Y, 0.0);
            POutput->z = kOne;
            return 0;
        }
    }
    midpoint(p, q, POutput);
    return 0;
}

int GConst::Evaluate_PtOnPara() {
    if (!PInput1 || !LInput1 || !POutput) return 1;
    // u1 runs along the direction (-b1, a1) of the parallel.
    POutput->x = PInput1->xz() - LInput1->b * Param1;
    POutput->y = PInput1->yz() + LInput1->a * Param1;
    POutput->z = kOne;
    return 0;
}

int GConst::Evaluate_PtOnPerp() {
    if (!PInput1 || !LInput1 || !POutput) return 1;
    // u1 runs along the normal (a1, b1) of the line.
    POutput->x = PInput1->xz() + LInput1->a * Param1;
    POutput->y = PInput1->yz() + LInput1->b * Param1;
    POutput->z = kOne;
    return 0;
}

namespace {
// Complex products, not squared moduli: a complex point gives a complex r2.
CComplex squaredDistance(const GPoint& p, const GPoint& q) {
    CComplex dx = p.xz() - q.xz(), dy = p.yz() - q.yz();
    return dx * dx + dy * dy;
}
}  // namespace

int GConst::Evaluate_MCircle() {
    if (!PInput1 || !PInput2 || !COutput) return 1;
    COutput->cx = PInput1->xz();
    COutput->cy = PInput1->yz();
    COutput->r2 = squaredDistance(*PInput1, *PInput2);
    return 0;
}

int GConst::Evaluate_Compass() {
    if (!PInput1 || !PInput2 || !PInput3 || !COutput) return 1;
    COutput->cx = PInput3->xz();
    COutput->cy = PInput3->yz();
    COutput->r2 = squaredDistance(*PInput1, *PInput2);
    return 0;
}

int GConst::Evaluate_PtOnCircle() {
    if (!CInput1 || !POutput) return 1;
    // The angle u1 goes clockwise on the screen. A circle of imaginary radius
    // (negative real part of r2) gets an imaginary radius here rather than the
    // undefined square root, so its points stay defined, merely not real.
    double r2 = CInput1->r2.re;
    CComplex r = r2 >= 0.0 ? CComplex(std::sqrt(r2), 0) : CComplex(0, std::sqrt(-r2));
    double t = Param1.re;
    CComplex im(0, Param1.im);
    POutput->x = CInput1->cx + (r * CComplex(std::cos(t), 0) + im);
    POutput->y = CInput1->cy - (r * CComplex(std::sin(t), 0) + im);
    POutput->z = kOne;
    return 0;
}

int GConst::Evaluate_Orthcenter() {
    if (!PInput1 || !PInput2 || !PInput3 || !POutput) return 1;
    // The circumcentre in homogeneous form; collinear points give z = 0.
    CComplex px1 = PInput1->xz(), py1 = PInput1->yz();
    CComplex px2 = PInput2->xz(), py2 = PInput2->yz();
    CComplex px3 = PInput3->xz(), py3 = PInput3->yz();
    CComplex s2 = px2 * px2 - px1 * px1 + py2 * py2 - py1 * py1;
    CComplex s3 = px3 * px3 - px1 * px1 + py3 * py3 - py1 * py1;
    POutput->x = s2 * (py3 - py1) - s3 * (py2 - py1);
    POutput->y = s3 * (px2 - px1) - s2 * (px3 - px1);
    POutput->z = CComplex(2, 0) * ((px2 - px1) * (py3 - py1) - (px3 - px1) * (py2 - py1));
    return 0;
}
