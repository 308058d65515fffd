#pragma once

// Complex numbers of the geometry kernel. Every zero, real and equality test
// shares one absolute tolerance, so a construction that stops meeting keeps
// evaluating with imaginary parts instead of failing.

extern double CCPXepsilon;

// a / d and b / d in one instruction where the machine divides two lanes at
// once; each lane is the same correctly rounded division, so the results are
// those of two single divisions. Divisions are what a drag spends most on.
inline void Divide2(double a, double b, double d, double* qa, double* qb) {
#if defined(__GNUC__)
    typedef double Pair __attribute__((vector_size(16)));
    Pair q = Pair{a, b} / Pair{d, d};
    *qa = q[0];
    *qb = q[1];
#else
    *qa = a / d;
    *qb = b / d;
#endif
}

class CComplex {
public:
    double re = 0.0;
    double im = 0.0;

    constexpr CComplex() = default;
    constexpr CComplex(double r, double i) : re(r), im(i) {}

    double real() const { return re; }
    double imag() const { return im; }
    void SetComplex(double r, double i) { re = r; im = i; }

    CComplex operator+=(const CComplex& b) { re += b.re; im += b.im; return *this; }
    CComplex operator-=(const CComplex& b) { re -= b.re; im -= b.im; return *this; }
    CComplex operator*=(const CComplex& b);
    CComplex operator/=(const CComplex& b);
    CComplex operator/=(double d);

    bool zerop() const {
        return -CCPXepsilon < re && re < CCPXepsilon && -CCPXepsilon < im && im < CCPXepsilon;
    }
    bool realp() const { return -CCPXepsilon < im && im < CCPXepsilon; }
};

inline CComplex operator+(const CComplex& a, const CComplex& b) { return CComplex(a.re + b.re, a.im + b.im); }
inline CComplex operator-(const CComplex& a, const CComplex& b) { return CComplex(a.re - b.re, a.im - b.im); }
inline CComplex operator*(const CComplex& a, const CComplex& b) {
    return CComplex(a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re);
}
inline CComplex operator/(const CComplex& a, const CComplex& b) {
    // Only an exact zero is caught; degenerate geometry then falls back to 0.
    if (b.re == 0.0 && b.im == 0.0) return CComplex();
    double d = b.re * b.re + b.im * b.im;
    CComplex q;
    Divide2(a.re * b.re + a.im * b.im, a.im * b.re - a.re * b.im, d, &q.re, &q.im);
    return q;
}
inline bool operator==(const CComplex& a, const CComplex& b) {
    return b.re - CCPXepsilon < a.re && a.re < b.re + CCPXepsilon && b.im - CCPXepsilon < a.im &&
           a.im < b.im + CCPXepsilon;
}
inline bool operator!=(const CComplex& a, const CComplex& b) { return !(a == b); }

inline CComplex CComplex::operator*=(const CComplex& b) { *this = *this * b; return *this; }
inline CComplex CComplex::operator/=(const CComplex& b) { *this = *this / b; return *this; }
inline CComplex CComplex::operator/=(double d) {
    if (d == 0.0) { re = 0.0; im = 0.0; }
    else Divide2(re, im, d, &re, &im);
    return *this;
}

inline bool zerop(CComplex z) { return z.zerop(); }
double supnorm(CComplex z);
double norm1(CComplex z);
inline double norm2(CComplex z) { return z.re * z.re + z.im * z.im; }
CComplex sqrtC(CComplex z);
inline CComplex conjugate(CComplex z) { z.im = -z.im; return z; }
