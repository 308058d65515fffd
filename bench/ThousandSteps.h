#pragma once

#include <cmath>
#include <cstdio>
#include <string>

// Statements of blocks first .. first + count - 1, ten steps each: free
// points, lines, a circle, a parallel, points on them and the intersection of
// the circle with a line. The blocks lie on a grid inside the window, each
// turned differently, so that no object of one block coincides with one of
// another.
inline std::string StepBlocks(int first, int count) {
    std::string doc;
    char buf[768];
    for (int k = first; k < first + count; k++) {
        double cx = (k % 10 - 4.5) * 1.0, cy = (k / 10 - 4.5) * 0.9, t = 0.37 * k;
        auto at = [&](double u, double v, double* x, double* y) {
            *x = cx + u * std::cos(t) - v * std::sin(t);
            *y = cy + u * std::sin(t) + v * std::cos(t);
        };
        double px, py, qx, qy, rx, ry;
        at(-0.3, -0.2, &px, &py);
        at(0.3, -0.1, &qx, &qy);
        at(-0.1, 0.3, &rx, &ry);
        std::snprintf(buf, sizeof buf,
                      "point P%d=Pt(%.3f,%.3f);\r\npoint Q%d=Pt(%.3f,%.3f,color2);\r\n"
                      "point R%d=Pt(%.3f,%.3f);\r\nline a%d=Join(P%d,Q%d,clipping);\r\n"
                      "line b%d=Join(R%d,Q%d);\r\ncircle c%d=Circle(P%d,R%d);\r\n"
                      "line p%d=Parallel(a%d,R%d,color3);\r\npoint M%d=Mid(P%d,R%d,fontsize24);\r\n"
                      "point Y%d=PtOnCircle(c%d,0.700);\r\n"
                      "point X%d=MeetCircleAndLine(c%d,b%d,%.3f,%.3f,%.3f,%.3f);\r\n",
                      k, px, py, k, qx, qy, k, rx, ry, k, k, k, k, k, k, k, k, k, k, k, k, k, k, k, k, k, k, k,
                      k, qx, qy, qx, qy);
        doc += buf;
    }
    return doc;
}

// A document of 1000 steps on one sheet.
inline std::string ThousandStepDocument() { return "//Sheet 0;\r\n" + StepBlocks(0, 100); }
