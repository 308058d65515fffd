#include "model/GCircle.h"

bool GCircle::realp(double* rx, double* ry, double* rr) const {
    // Real up to a common complex factor of the three values.
    if (r2.zerop()) {
        if (cy.zerop()) {
            *rx = 1; *ry = 0; *rr = 0;
            return true;
        }
        *rx = cx.re; *ry = cy.re; *rr = 0;
        return (cx / cy).realp();
    }
    *rx = cx.re; *ry = cy.re; *rr = r2.re;
    return (cx / r2).realp() && (cy / r2).realp();
}

int GCircle::NumOfCc() const {
    int n = 0;
    for (const GCircle* c = this; c; c = c->next) n++;
    return n;
}
