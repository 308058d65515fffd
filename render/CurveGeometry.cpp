/*
 * Decides from screen distances and run breaks which neighbouring samples are joined. The result
 * of CurveClosed is passed to CurveJoins, which adds the closing gap only when told to.
 */
#include "render/CurveGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kJumpPeriods = 3.0;

double gap(const CurveSamples& c, int i, int j) { return std::hypot(c.sx[j] - c.sx[i], c.sy[j] - c.sy[i]); }

}  // namespace

bool CurveClosed(const CurveSamples& c, bool graph) {
    const int n = c.count;
    if (graph || n < 3) return false;
    // Stays below any distance when both end gaps are run breaks, so such a curve is never closed.
    // With end gaps of 4 and 6 pixels, a closing gap up to 6 is accepted.
    double widest = -1;
    if (!c.runStart[1]) widest = std::max(widest, gap(c, 0, 1));
    if (!c.runStart[n - 1]) widest = std::max(widest, gap(c, n - 2, n - 1));
    return gap(c, n - 1, 0) <= widest;
}

std::vector<CurveJoin> CurveJoins(const CurveSamples& c, bool closed, double period) {
    std::vector<CurveJoin> joins;
    if (!(period > 0)) return joins;
    auto consider = [&](int prev, int cur) {
        if (!c.inside[prev] && !c.inside[cur]) return;
        // The negated test also rejects a NaN gap.
        if (!(gap(c, prev, cur) / period < kJumpPeriods)) return;
        joins.push_back({prev, cur});
    };
    if (closed) consider(c.count - 1, 0);
    for (int i = 1; i < c.count; i++)
        if (!c.runStart[i]) consider(i - 1, i);
    return joins;
}

std::vector<int> CurveMarks(const CurveSamples& c) {
    std::vector<int> marks;
    for (int i = 0; i < c.count; i++) {
        const int prev = i == 0 ? c.count - 1 : i - 1;
        if (c.inside[i] || c.inside[prev]) marks.push_back(i);
    }
    return marks;
}
