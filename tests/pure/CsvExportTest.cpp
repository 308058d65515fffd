/*
 * Compares the CSV text of small hand-built sheets, byte for byte, with what is expected. The
 * fixture links steps into a list and hangs an object on each one's output pointer; the export
 * then walks that list from its head and writes the objects that are selected. Later tests cover
 * what can spoil a field: quotes and line feeds in texts, long texts, full curves and a locale
 * with a decimal comma. The last test needs no sheet and checks file name extensions alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include "app/CsvExport.h"
#include "app/FileTelling.h"
#include "model/GAngle.h"
#include "model/GCircle.h"
#include "model/GConst.h"
#include "model/GLine.h"
#include "model/GParaCurve.h"
#include "model/GPoint.h"
#include "model/GText.h"

namespace {

// A step list of hand-made objects, in the order they are added.
class CsvSheet : public ::testing::Test {
protected:
    // The deque leaves its elements where they are as it grows, so the addresses kept in the list
    // stay valid; a vector would move the steps and break the links. `tail` is the address of the
    // pointer to fill next: `head` at first, then the `next` of the last step, so an empty list
    // needs no case of its own.
    GConst* Add(short type) {
        GConst& s = steps.emplace_back(type);
        *tail = &s;
        tail = &s.next;
        return &s;
    }
    GPoint* Point(const char* name, double x, double y, bool selected = true) {
        GPoint& p = points.emplace_back(CComplex(x, 0), CComplex(y, 0));
        p.name = name;
        p.selected = selected;
        Add(CONST_FREE)->POutput = &p;
        return &p;
    }
    GText* Text(const std::string& stored) {
        GText& t = texts.emplace_back();
        t.name = "tx1";
        t.text = stored;
        t.selected = true;
        Add(CONST_TEXT)->TextOutput = &t;
        return &t;
    }
    std::string Csv() { return SheetCsv(head); }

    std::deque<GConst> steps;
    std::deque<GPoint> points;
    std::deque<GText> texts;
    GConst* head = nullptr;
    GConst** tail = &head;
};

}  // namespace

TEST_F(CsvSheet, OneBlockPerSelectedObjectInStepOrder) {
    GLine line(CComplex(2, 0), CComplex(-4, 0), CComplex(6, 0));
    line.name = "a";
    line.selected = true;
    GCircle circle(CComplex(0.5, 0), CComplex(-1, 0), CComplex(6.25, 0));
    circle.name = "C1";
    circle.selected = true;
    GAngle angle;
    angle.name = "ag1";
    angle.selected = true;
    GPoint* a = Point("A", 1, 2, false);
    Add(CONST_JOIN)->LOutput = &line;
    Point("B", -0.125, 1e6);
    Add(CONST_3P_ANGLE)->AngleOutput = &angle;  // angles are not exported
    Add(CONST_MULTI_CIRCLE)->COutput = &circle;
    // Selected last, written second: the steps set the order.
    a->selected = true;
    EXPECT_EQ(Csv(),
              " ,point A \n ,x,y\n ,1.000000,2.000000\n"
              " ,line a,ax+by+c=0 \n ,a,b,c\n ,2.000000,-4.000000,6.000000\n"
              " ,point B \n ,x,y\n ,-0.125000,1000000.000000\n"
              " ,circle C1,(x-a)^2+(y-b)^2=r^2 \n ,a,b,r^2\n ,0.500000,-1.000000,6.250000\n");
}

TEST_F(CsvSheet, PointsAtTheirAffinePlaceAndRealParts) {
    // The third coordinate divides the other two: 3 / 2 = 1.5 and -1 / 2 = -0.5. The imaginary
    // part 7 is dropped.
    GPoint& p = points.emplace_back(CComplex(3, 7), CComplex(-1, 0), CComplex(2, 0));
    p.name = "P";
    p.selected = true;
    Add(CONST_FREE)->POutput = &p;
    EXPECT_EQ(Csv(), " ,point P \n ,x,y\n ,1.500000,-0.500000\n");
}

TEST_F(CsvSheet, NothingSelectedGivesNothing) {
    Point("A", 1, 2, false);
    EXPECT_EQ(Csv(), "");
    EXPECT_EQ(SheetCsv(nullptr), "");
}

TEST_F(CsvSheet, TextsAsASpreadsheetReadsThem) {
    const std::string lineFeed = "one\ntwo";
    // The second byte of each character is an ASCII value (O, p and a backquote), so the bytes
    // have to pass through unaltered.
    const std::string kSankaku = "\x8E\x4F\x8Ap\x8C`";  // 三角形
    const struct {
        std::string stored;
        std::string field;
    } cases[] = {
        {"a\\,b \"c\"", "\"a,b \"\"c\"\"\""},
        {"A=({Ax},{Ay})", "\"A=(+1.0000,+2.0000)\""},
        {lineFeed, "\"one\ntwo\""},
        {kSankaku, "\"" + kSankaku + "\""},
        {"", "\"\""},
    };
    // The texts look up A's coordinates through {Ax} and {Ay}. It stays unselected, so it adds no
    // block of its own.
    Point("A", 1, 2, false);
    for (const auto& c : cases) {
        GText* t = Text(c.stored);
        EXPECT_EQ(Csv(), " ,text tx1\n ," + c.field + "\n") << c.stored;
        // Each turn adds one more text to the same sheet, so the earlier ones are deselected to
        // leave a single block.
        t->selected = false;
    }
}

TEST_F(CsvSheet, LongTextIsWrittenWhole) {
    const std::string longText(1500, 'x');
    Text(longText);
    EXPECT_EQ(Csv(), " ,text tx1\n ,\"" + longText + "\"\n");
}

TEST_F(CsvSheet, CurvesWriteEverySample) {
    GParaCurve curve;
    curve.name = "f1";
    curve.selected = true;
    curve.count = GParaCurve::MaxSamples;
    for (int k = 0; k < curve.count; k++) {
        curve.xs[k] = k * 0.5;
        // The minus is applied to an int, so sample 0 is plain 0 and prints without a sign.
        curve.ys[k] = -k;
    }
    curve.runStart[10] = true;  // not drawn up to here: written all the same
    Add(CONST_GRAPH)->CurveOutput = &curve;
    const std::string csv = Csv();
    // Curve rows carry the sample's index in the first column, which the other kinds of object
    // leave blank.
    const std::string headerAndFirst = " ,curve f1 \n ,x,y\n0,0.000000,0.000000\n1,0.500000,-1.000000\n";
    EXPECT_EQ(csv.compare(0, headerAndFirst.size(), headerAndFirst), 0) << csv.substr(0, 80);
    const std::string last = "499,249.500000,-499.000000\n";
    EXPECT_EQ(csv.compare(csv.size() - last.size(), last.size(), last), 0);
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 2 + 500);
}

// The toolkit puts the user's locale in force; its decimal comma must not
// reach the file. A German locale is built for the test where the machine
// can build one.
TEST_F(CsvSheet, NumbersKeepTheirPointInACommaLocale) {
    // Copied into a string because a later setlocale call may overwrite the text this pointer
    // refers to.
    const std::string old = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) {
        if (std::system("localedef -i de_DE -f UTF-8 ./de_DE.UTF-8 >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "no German locale to be had";
        setenv("LOCPATH", ".", 1);
        const bool made = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
        unsetenv("LOCPATH");
        if (!made) GTEST_SKIP() << "no German locale to be had";
    }
    char probe[16];
    // Shows that the comma locale is really in force; without it the test could pass having tested
    // nothing.
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    Point("A", 1.5, -2.25);
    const std::string csv = Csv();
    // Restored before the assertion, which returns at once on failure and would leave the comma
    // locale to later tests.
    std::setlocale(LC_ALL, old.c_str());
    ASSERT_STREQ(probe, "1,5");
    EXPECT_EQ(csv, " ,point A \n ,x,y\n ,1.500000,-2.250000\n");
}

// The extension goes on unless the name ends in it already.
TEST(ExportNames, ExtensionAppendedOnlyWhenMissing) {
    const char* cases[][3] = {
        {"data", "csv", "data.csv"},         {"data.csv", "csv", "data.csv"},
        {"data.CSV", "csv", "data.CSV.csv"}, {"fig", "bmp", "fig.bmp"},
        {"fig.bmp", "bmp", "fig.bmp"},       {"/tmp/a.bmp/fig", "bmp", "/tmp/a.bmp/fig.bmp"},
    };
    for (const auto& c : cases) EXPECT_EQ(WithExtension(c[0], c[1]), c[2]) << c[0];
}
