#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "gui/ScriptTestSupport.h"
#include "support/CanvasFixture.h"

// What a read document is after its relation checks: which steps stayed
// (a point or line that coincides with an earlier one goes), which points
// each line and circle holds, and every position, branch history and motion
// record the checks' moves must leave as they were. The record was written
// by the reader as it stood before the checks were made cheaper; a change
// that finds one relation more or less, or leaves one number different, shows
// here.

using namespace scripttest;
using ReadRelations = CanvasFixture;

namespace {

const char* const kRecord = PLUMTREE_TEST_DATA "/read-relations.txt";

// Blocks of steps on a grid, each turned differently. Each holds relations
// the checks must find (a midpoint on its join, a point on a circle through
// it, a point on a parallel through it), objects that coincide with earlier
// ones (a second midpoint, an intersection that is a vertex), and a line to
// the block before that crosses the sheet, so that points of far blocks come
// close to it by chance. A locus in one block makes later checks evaluate it.
std::string Blocks(int count) {
    std::string doc;
    char buf[1200];
    for (int k = 0; k < count; k++) {
        double cx = (k % 8 - 3.5) * 1.1, cy = (k / 8 - 2.5) * 1.0, t = 0.61 * k;
        auto at = [&](double u, double v, double* x, double* y) {
            *x = cx + u * std::cos(t) - v * std::sin(t);
            *y = cy + u * std::sin(t) + v * std::cos(t);
        };
        double px, py, qx, qy, rx, ry;
        at(-0.3, -0.2, &px, &py);
        at(0.3, -0.1, &qx, &qy);
        at(-0.1, 0.3, &rx, &ry);
        std::snprintf(buf, sizeof buf,
                      "point P%d=Pt(%.3f,%.3f);point Q%d=Pt(%.3f,%.3f);point R%d=Pt(%.3f,%.3f);\r\n"
                      "line a%d=Join(P%d,Q%d);line b%d=Join(Q%d,R%d);point M%d=Mid(P%d,Q%d);"
                      "point N%d=Mid(Q%d,P%d);\r\n"
                      "circle c%d=Circle(M%d,P%d);line p%d=Parallel(a%d,R%d);line q%d=Perp(a%d,M%d);\r\n"
                      "point X%d=MeetCircleAndLine(c%d,b%d,%.3f,%.3f,%.3f,%.3f);point Y%d=PtOnCircle(c%d,0.7);"
                      "point Z%d=Meet(q%d,p%d);\r\n",
                      k, px, py, k, qx, qy, k, rx, ry, k, k, k, k, k, k, k, k, k, k, k, k, k, k, k, k, k, k, k, k, k, k,
                      k, k, qx, qy, qx, qy, k, k, k, k, k);
        doc += buf;
        if (k > 0) {
            std::snprintf(buf, sizeof buf, "line j%d=Join(M%d,P%d);point W%d=Mid(M%d,P%d);\r\n", k, k, k - 1, k, k,
                          k - 1);
            doc += buf;
        }
        if (k == 20)
            doc += "point U20=PtOnCircle(c20,0.2);point V20=Mid(U20,R20);curve o20=OrbitOnCircle(U20,V20);\r\n";
    }
    return doc;
}

std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

std::string Complex(const CComplex& c) { return Number(c.re) + " " + Number(c.im); }

void Incidents(std::ostringstream& out, GIncident* head) {
    out << " on:";
    for (GIncident* r = head; r; r = r->next) out << " " << (r->point ? r->point->name : "?");
    out << "\n";
}

// The current sheet as the record holds it.
void Describe(std::ostringstream& out, MyCanvas* c) {
    for (GConst* s = c->cnHead; s; s = s->next) {
        const GObject* made = s->MadeObject();
        out << ConstTypeName(s->Type) << " " << (made ? made->name : "-") << " params " << Complex(s->Param1) << " "
            << Complex(s->Param2) << " " << Complex(s->Param3) << " " << Complex(s->Param4) << "\n";
    }
    for (GPoint* p = c->ptHead; p; p = p->next) {
        out << "point " << p->name << " " << Complex(p->x) << " " << Complex(p->y) << " " << Complex(p->z);
        for (double m : {p->a11, p->a12, p->a21, p->a22, p->x0, p->y0, p->dx, p->dy}) out << " " << Number(m);
        out << "\n";
    }
    for (GLine* l = c->lnHead; l; l = l->next) {
        out << "line " << l->name << " " << Complex(l->a) << " " << Complex(l->b) << " " << Complex(l->c);
        Incidents(out, l->icHead);
    }
    for (GCircle* k = c->ccHead; k; k = k->next) {
        out << "circle " << k->name << " " << Complex(k->cx) << " " << Complex(k->cy) << " " << Complex(k->r2);
        Incidents(out, k->icHead);
    }
}

}  // namespace

TEST_F(ReadRelations, ADocumentReadFindsTheRelationsItAlwaysFound) {
    const std::string doc = "//Sheet 0;\r\n" + Blocks(48) +
                            "//Sheet 1;\r\npoint A=Pt(0,0);point B=Pt(2,0);point C=Pt(1,1);line a=Join(A,B);"
                            "circle c=Circle(C,A);point D=MeetCircleAndLine(c,a,2,0,2,0);line t=Tangent(c,D);"
                            "point E=Mid(A,B);line b=Perp(a,E);point F=Meet(a,b);\r\n";
    ASSERT_EQ(Read(canvas, doc), 1);
    std::ostringstream now;
    for (int sheet = 0; sheet < canvas->sheetCount; sheet++) {
        now << "sheet " << sheet << "\n";
        Describe(now, canvas);
        canvas->NextSheet();
    }

    // PLUMTREE_WRITE_READ_RELATIONS=1 writes the record afresh; only ever
    // from a reader whose checks are known to be right.
    if (std::getenv("PLUMTREE_WRITE_READ_RELATIONS")) std::ofstream(kRecord, std::ios::binary) << now.str();
    std::ifstream in(kRecord, std::ios::binary);
    ASSERT_TRUE(in) << kRecord;
    std::ostringstream stored;
    stored << in.rdbuf();
    std::istringstream a(now.str()), b(stored.str());
    std::string lineNow, lineStored;
    for (int n = 1; std::getline(b, lineStored); n++) {
        ASSERT_TRUE(std::getline(a, lineNow)) << "line " << n << " missing: " << lineStored;
        ASSERT_EQ(lineNow, lineStored) << "line " << n;
    }
    EXPECT_FALSE(std::getline(a, lineNow)) << "more than the record: " << lineNow;
}
