#include <benchmark/benchmark.h>

#include "model/Complex.h"

// The kernel of every evaluation: a line-circle root and a division.
static void BM_ComplexArithmetic(benchmark::State& state) {
    CComplex a(1.5, 0.25), b(-0.75, 2.0), c(3.0, -1.0);
    for (auto _ : state) {
        CComplex d = sqrtC(b * b - CComplex(4, 0) * a * c);
        CComplex r = (CComplex(0, 0) - b + d) / (a + a);
        benchmark::DoNotOptimize(r);
        a += CComplex(1e-9, 0);
    }
}
BENCHMARK(BM_ComplexArithmetic);
