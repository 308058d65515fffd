/*
 * Reduces homogeneous lines to real coefficients where possible, and builds them through two real
 * points.
 */
#include "model/GLine.h"

bool GLine::realp(double* ra, double* rb, double* rc) const {
    // Normalise by the last non-zero coefficient so callers get a real form.
    if (c.zerop()) {
        if (b.zerop()) {
            *ra = 1; *rb = 0; *rc = 0;
            return true;
        }
        CComplex ab = a / b;
        *ra = ab.re; *rb = 1; *rc = 0;
        return ab.realp();
    }
    // A common complex factor cancels: (2i : 4i : 2i) gives 1, 2, 1 and true.
    CComplex ac = a / c, bc = b / c;
    *ra = ac.re; *rb = bc.re; *rc = 1;
    return ac.realp() && bc.realp();
}

int GLine::SetLine(double x1, double y1, double x2, double y2) {
    if (x1 == x2 && y1 == y2) {
        // Equal points fix no direction, so the result is the line at infinity.
        a = CComplex(0, 0); b = CComplex(0, 0); c = CComplex(1, 0);
    } else {
        a = CComplex(y1 - y2, 0);
        b = CComplex(x2 - x1, 0);
        c = CComplex(x1 * y2 - x2 * y1, 0);
    }
    return 0;
}

int GLine::NumOfLn() const {
    int n = 0;
    for (const GLine* l = this; l; l = l->next) n++;
    return n;
}
