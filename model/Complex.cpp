#include "model/Complex.h"

#include <cmath>

double CCPXepsilon = 1e-07;

double supnorm(CComplex z) { return std::fabs(z.re) + std::fabs(z.im); }

double norm1(CComplex z) { return std::sqrt(z.re * z.re + z.im * z.im); }

CComplex sqrtC(CComplex z) {
    // On the positive real axis half the angle is a zero with the sign of im,
    // whose cosine is 1 and whose sine is that zero: the same result without
    // the trigonometry, which real constructions spend most of their roots on.
    if (z.im == 0.0 && z.re > 0.0) {
        double s = std::sqrt(std::sqrt(z.re * z.re + z.im * z.im));
        return CComplex(s, s * z.im);
    }
    // Half the argument keeps the real part non-negative; on the negative real
    // axis the sign of the zero imaginary part picks the branch.
    double phi = std::atan2(z.im, z.re) / 2.0;
    double s = std::sqrt(std::sqrt(z.re * z.re + z.im * z.im));
    return CComplex(s * std::cos(phi), s * std::sin(phi));
}
