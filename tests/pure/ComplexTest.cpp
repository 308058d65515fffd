/*
 * Pins down the complex number type at its edge values: quotients by an exact zero, comparisons
 * close to the tolerance, and the branch the square root takes. Each test builds its own numbers
 * and shares no state with the others, so their order does not matter. Results that must be exact
 * are compared exactly; a margin stands where rounding can enter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/Complex.h"

TEST(Complex, DivisionByExactZeroGivesZero) {
    CComplex a(1, 2);
    // -0.0 compares equal to 0.0, so a zero part of either sign has to give the same zero quotient
    // instead of NaN.
    for (CComplex zero : {CComplex(0, 0), CComplex(0, -0.0), CComplex(-0.0, 0)}) {
        CComplex q = a / zero;
        EXPECT_EQ(q.re, 0.0);
        EXPECT_EQ(q.im, 0.0);
    }
    CComplex b(1, 2);
    b /= 0.0;
    EXPECT_EQ(b.re, 0.0);
    EXPECT_EQ(b.im, 0.0);
    CComplex c(1, 2);
    c /= CComplex(0, 0);
    EXPECT_EQ(c.re, 0.0);
    // Only exact zeros are caught.
    CComplex tiny = a / CComplex(1e-100, 0);
    EXPECT_NEAR(tiny.re, 1e100, 1e86);
    // 1e-300 squared underflows to zero, so a zero check made on the squared norm would wrongly
    // catch this divisor.
    EXPECT_NE((a / CComplex(1e-300, 0)).re, 0.0);
}

TEST(Complex, ArithmeticAndInPlaceForms) {
    CComplex a(1, 2), b(3, -1);
    CComplex p = a * b;
    EXPECT_DOUBLE_EQ(p.re, 5);
    EXPECT_DOUBLE_EQ(p.im, 5);
    CComplex q = p / b;
    EXPECT_NEAR(q.re, 1, 1e-12);
    EXPECT_NEAR(q.im, 2, 1e-12);
    CComplex r = a;
    CComplex returned = (r *= b);
    EXPECT_TRUE(returned == p);
    r -= b;
    EXPECT_TRUE(r == CComplex(2, 6));
    r += b;
    EXPECT_TRUE(r == p);
}

TEST(Complex, ToleranceIsStrictAndAbsolute) {
    struct Case {
        CComplex a, b;
        bool equal;
    } cases[] = {
        {CComplex(1, 0), CComplex(1 + 5e-8, 0), true},
        {CComplex(1, 0), CComplex(1 + 2e-7, 0), false},
        {CComplex(1e9, 0), CComplex(1e9 + 1e-3, 0), false},
        {CComplex(NAN, 0), CComplex(NAN, 0), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
    EXPECT_TRUE(CComplex(5e-8, -5e-8).zerop());
    EXPECT_FALSE(CComplex(1e-7, 0).zerop());
    EXPECT_TRUE(zerop(CComplex(0, 0)));
    EXPECT_TRUE(CComplex(3, 9e-8).realp());
    EXPECT_FALSE(CComplex(3, 2e-7).realp());
    EXPECT_FALSE(CComplex(3, NAN).realp());
}

TEST(Complex, NormsRootAndConjugate) {
    EXPECT_DOUBLE_EQ(norm1(CComplex(3, 4)), 5);
    EXPECT_DOUBLE_EQ(norm2(CComplex(3, 4)), 25);
    // The sum of the absolute parts, 3 + 4 = 7, and not the larger part.
    EXPECT_DOUBLE_EQ(supnorm(CComplex(3, -4)), 7);

    CComplex s = sqrtC(CComplex(3, 4));
    EXPECT_NEAR(s.re, 2, 1e-12);
    EXPECT_NEAR(s.im, 1, 1e-12);
    // The sign of a zero imaginary part picks the branch on the negative axis.
    CComplex up = sqrtC(CComplex(-4, 0));
    CComplex down = sqrtC(conjugate(CComplex(-4, 0)));
    EXPECT_NEAR(up.im, 2, 1e-12);
    EXPECT_NEAR(down.im, -2, 1e-12);
    EXPECT_GE(up.re, 0);
    EXPECT_LT(std::fabs(up.re), 1e-15);
    CComplex zero = sqrtC(CComplex());
    EXPECT_EQ(zero.re, 0.0);
    EXPECT_EQ(zero.im, 0.0);

    CComplex c = conjugate(CComplex(2, 0));
    // -0.0 equals 0.0 in a comparison, so only the sign bit shows that the zero was negated.
    EXPECT_TRUE(std::signbit(c.im));
}
