/*
 * Checks how the canvas hands out automatic names. The canvas keeps a counter for each kind of
 * object in nextName, holding the name to give next. Naming an object uses that text and then
 * moves the counter on through the successor rule, which passes over names already in use.
 * ResetAllName computes the counters again from what the sheet holds, so the tests fill a sheet
 * first, reset, and then read the counters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/CanvasFixture.h"
#include "support/Figures.h"

using namespace figures;
using Names = CanvasFixture;

// The successor is found by stepping the last character and carrying to the left. A digit carries
// into the letter before it, so C9 becomes D0 and not C10. A carry simply takes the next character
// code, which is why ZZ gives [A and Z9 gives [0.
TEST_F(Names, SuccessorTable) {
    struct Case {
        const char* from;
        const char* to;
        // 0 means the text was advanced; 1 means it has no successor and is left as it was.
        int result;
    } cases[] = {
        {"ZZZ", "A", 0},
        {"A", "B", 0},
        {"Z", "AA", 0},
        {"AZ", "BA", 0},
        {"ZZ", "[A", 0},
        {"AZZ", "A[A", 0},
        {"zzz", "a", 0},
        {"z", "aa", 0},
        {"az", "ba", 0},
        {"zz", "{a", 0},
        {"C0", "C1", 0},
        {"C9", "D0", 0},
        {"Z9", "[0", 0},
        {"x9", "y0", 0},
        {"SZZ", "TA", 0},
        {"TZ", "UA", 0},
        {"ag9", "ah0", 0},
        {"im9", "in0", 0},
        {"br1", "br2", 0},
        {"A.", "A.", 1},
        // Texts a counter never holds: no successor, so nothing can loop.
        {"", "", 1},
        {"5", "5", 1},
        {"[", "[", 1},
    };
    for (const Case& c : cases) {
        // The successor is written into the string passed in, so the call works on a copy of the
        // table's text.
        std::string s = c.from;
        EXPECT_EQ(canvas->next_name_sub(s), c.result) << c.from;
        EXPECT_EQ(s, c.to) << c.from;
    }
}

TEST_F(Names, CountersSkipNamesUsedInTheSheet) {
    // Point names after ResetAllName, by the points of the sheet.
    struct Case {
        std::vector<const char*> points;
        const char* next;
    } cases[] = {
        {{}, "A"},
        {{"A", "B", "D"}, "C"},
        {{"B"}, "A"},
        {{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
          "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"},
         "AA"},
    };
    for (const Case& c : cases) {
        // Points left from the case before would still count as used: with A, B and D present, the
        // third case would give C instead of A.
        canvas->ClearConst();
        for (const char* n : c.points) FreePoint(canvas, 0, 0, n);
        canvas->ResetAllName();
        EXPECT_EQ(canvas->nextName[MyCanvas::NAME_POINT], c.next) << c.points.size();
    }

    // With A, B, D: C is given, then the counter jumps over D.
    canvas->ClearConst();
    for (const char* n : {"A", "B", "D"}) FreePoint(canvas, 0, 0, n);
    canvas->ResetAllName();
    GPoint* p = canvas->NewPoint(R(0), R(0));
    // The counter stands at C. Its successor D is taken by a point, so the counter moves on to E.
    canvas->SetPointName(p);
    EXPECT_EQ(p->name, "C");
    EXPECT_EQ(canvas->nextName[MyCanvas::NAME_POINT], "E");
}

TEST_F(Names, EmptySheetFirstNamesAndNamingLeavesTheObjectAlone) {
    canvas->ResetAllName();
    const char* first[8] = {"A", "a", "C1", "x1", "TA", "ag1", "im1", "br1"};
    // The NAME_ constants index this same array, so the order of the expected texts is the order
    // of the kinds.
    for (int i = 0; i < 8; i++) EXPECT_EQ(canvas->nextName[i], first[i]);

    GImage* im = canvas->NewImage();
    canvas->GiveName(im, canvas->nextName[MyCanvas::NAME_IMAGE]);
    canvas->AssignImage(im);
    GBracket* br = canvas->NewBracket(FreePoint(canvas, 0, 0, "A"), FreePoint(canvas, 1, 0, "B"));
    canvas->SetBracketName(br);
    GCircle* c = canvas->NewCircle(0, 0, 1);
    canvas->SetCircleName(c);
    EXPECT_EQ(im->name, "im1");
    EXPECT_EQ(br->name, "br1");
    EXPECT_EQ(c->name, "C1");
    EXPECT_EQ(canvas->nextName[MyCanvas::NAME_IMAGE], "im2");
    EXPECT_EQ(canvas->nextName[MyCanvas::NAME_BRACKET], "br2");
    EXPECT_EQ(canvas->nextName[MyCanvas::NAME_CIRCLE], "C2");
}

TEST_F(Names, CountersOfKindsSharingNamesKeepApart) {
    // A text TA makes points skip TA; a point TA makes texts skip it.
    GText* t = canvas->NewText("hello");
    t->name = "TA";
    canvas->NewConst(CONST_TEXT)->TextOutput = t;
    canvas->AssignText(t);
    // The plain successor of SZ is TA, as AZ leads to BA. The text holds TA, so the counter must
    // go on to TB.
    canvas->nextName[MyCanvas::NAME_POINT] = "SZ";
    GPoint* p = canvas->NewPoint(R(0), R(0));
    canvas->SetPointName(p);
    EXPECT_EQ(p->name, "SZ");
    EXPECT_EQ(canvas->nextName[MyCanvas::NAME_POINT], "TB");

    canvas->ClearConst();
    FreePoint(canvas, 0, 0, "TA");
    // The other direction: on an empty sheet the text counter starts at TA, which the point now
    // holds.
    canvas->ResetAllName();
    EXPECT_EQ(canvas->nextName[MyCanvas::NAME_TEXT], "TB");
}

TEST_F(Names, PictureNamesAreNeverLookedUp) {
    GImage* im = canvas->NewImage();
    im->name = "im1";
    canvas->NewConst(CONST_IMAGE)->ImageOutput = im;
    canvas->AssignImage(im);
    canvas->ResetAllName();
    // The counter stays at im1 although a picture has that name, so after a reset two pictures can
    // share a name.
    EXPECT_EQ(canvas->nextName[MyCanvas::NAME_IMAGE], "im1");
}

TEST_F(Names, SetPointNameResetsTheLabel) {
    canvas->labelSize = 24;
    GPoint* p = canvas->NewPoint(R(0), R(0));
    p->nametheta = 1.2;
    p->labelSize = 10;
    canvas->SetPointName(p);
    EXPECT_EQ(p->name, "A");
    EXPECT_EQ(p->labelSize, 24);
    EXPECT_EQ(p->nametheta, 0.0);
}

TEST_F(Names, CounterWithoutSuccessorGivesTheSameNameAgain) {
    canvas->nextName[MyCanvas::NAME_POINT] = "A.";
    GPoint* p = canvas->NewPoint(R(0), R(0));
    GPoint* q = canvas->NewPoint(R(1), R(0));
    canvas->SetPointName(p);
    // The failure is reported as 1 and the counter keeps its text, so the second point repeats the
    // first one's name and the search still ends.
    EXPECT_EQ(canvas->next_name(canvas->nextName[MyCanvas::NAME_POINT]), 1);
    canvas->SetPointName(q);
    EXPECT_EQ(p->name, "A.");
    EXPECT_EQ(q->name, "A.");
}
