/*
 * Checks the document model behind the canvas: the fixed-size object pools, the linked lists of
 * steps and objects, the sheet record that follows those lists, the redo stack and the lookups.
 * The tests take objects from the pools, fill in a step's input and output pointers by hand, and
 * then read the lists, the in-use flags and the log. Points, lines and the other objects are taken
 * and listed by two separate calls, while NewConst also appends the step it takes. Slot order
 * matters, because several checks compare a new object's address with one freed before.
 */
#include <gtest/gtest.h>

#include "model/GCalculation.h"
#include "support/CanvasFixture.h"
#include "support/Figures.h"
#include "support/LogReader.h"

using namespace figures;
using DocumentState = CanvasFixture;

TEST_F(DocumentState, ConstructorDefaults) {
    EXPECT_EQ(canvas->sheetCount, 1);
    EXPECT_EQ(canvas->curSheet, 0);
    EXPECT_EQ(canvas->cnHead, nullptr);
    EXPECT_EQ(canvas->ptHead, nullptr);
    EXPECT_EQ(canvas->sheets[0].cnHead, nullptr);
    // A tail is the address of the link that the next append writes to. While the list is empty
    // that is the canvas's own head pointer, so the first append needs no special case.
    EXPECT_EQ(canvas->sheets[0].ptTail, &canvas->ptHead);
    EXPECT_EQ(canvas->selPoints.count + canvas->selLines.count + canvas->selBrackets.count, 0);
    EXPECT_EQ(canvas->redoCount, 0);
    const char* names[8] = {"A", "a", "C1", "x1", "TA", "ag1", "im1", "br1"};
    for (int i = 0; i < 8; i++) EXPECT_EQ(canvas->nextName[i], names[i]);
    EXPECT_DOUBLE_EQ(canvas->scale, 0.01);
    EXPECT_DOUBLE_EQ(canvas->snapRadius, 0.1);
    EXPECT_EQ(canvas->labelSize, 18);
    EXPECT_EQ(canvas->curPtStyle, CMD_POINT_STYLE_0);
    EXPECT_EQ(canvas->curLnStyle, CMD_LINE_STYLE_0);
    EXPECT_EQ(canvas->curAgStyle, CMD_ANGLE_STYLE_0);
    EXPECT_EQ(canvas->GMode, GMODE_LUMEN);
    EXPECT_EQ(canvas->theme, THM_STANDARD);
    EXPECT_TRUE(canvas->logSwitch);
    for (const GIncident& r : canvas->incidents) EXPECT_FALSE(r.inuse);
    EXPECT_NE(ReadTodaysLog().find("**** Start ****"), std::string::npos);
}

TEST_F(DocumentState, PoolsFillAndHandOutTheLowestFreeSlot) {
    GPoint* first = nullptr;
    for (int i = 0; i < MAX_POINTS; i++) {
        GPoint* p = canvas->NewPoint(R(i), R(0));
        ASSERT_NE(p, nullptr);
        // Once this slot is freed it is the only free one in the pool, so the next NewPoint has to
        // return this very address.
        if (i == 7) first = p;
    }
    EXPECT_EQ(canvas->NewPoint(R(0), R(0)), nullptr);
    first->inuse = false;
    EXPECT_EQ(canvas->NewPoint(R(1), R(2)), first);

    for (int i = 0; i < MAX_CURVES; i++) ASSERT_NE(canvas->NewCurve(), nullptr);
    EXPECT_EQ(canvas->NewCurve(), nullptr);

    // Both ends are (1, 1), which determine no line. NewLine still returns an object, with the
    // coefficients 0, 0, 1.
    GLine* l = canvas->NewLine(1, 1, 1, 1);
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->a == R(0) && l->b == R(0) && l->c == R(1));
    EXPECT_EQ(l->icTail, &l->icHead);

    GAngle* a = canvas->NewAngle(0.5);
    EXPECT_TRUE(a->invisible);
    EXPECT_EQ(a->size, 40);
}

TEST_F(DocumentState, AReusedSlotKeepsNothingOfItsLastObject) {
    // A selected point deleted: the next point in its slot is not selected.
    GPoint* a = FreePoint(canvas, 0, 0, "A");
    canvas->Sethilighted(a);
    // Deleting the step also frees the point it produced, so the next NewPoint gets the same slot
    // and must clear the selection mark there.
    canvas->DeleteConst(canvas->cnHead);
    GPoint* b = canvas->NewPoint(R(1), R(1));
    ASSERT_EQ(b, a);
    EXPECT_FALSE(b->selected);
    GLine* l = canvas->NewLine(0, 0, 1, 0);
    canvas->Sethilighted(l);
    canvas->AssignLine(l);
    canvas->DeleteLine(l);
    ASSERT_EQ(canvas->NewLine(0, 0, 0, 1), l);
    EXPECT_FALSE(l->selected);

    // Curve slots freed with the whole document still point at trees that
    // the expression pool hands to other curves; a new curve must not.
    auto nodesInUse = [] {
        int n = 0;
        for (const GCalculation& g : gcalbuffer) n += g.inuse;
        return n;
    };
    GParaCurve* first = canvas->NewCurve();
    GParaCurve* second = canvas->NewCurve();
    std::string text = "x^2-3x+1";
    ASSERT_EQ(MakeCalcPolynomial(text, &second->calc1), 0);
    canvas->AssignCurve(first);
    canvas->AssignCurve(second);
    canvas->ClearConst();
    GParaCurve* graph = canvas->NewGraphCurve("x+1");
    ASSERT_EQ(graph, first);
    std::string f = graph->text1;
    ASSERT_EQ(MakeCalcPolynomial(f, &graph->calc1), 0);
    canvas->AssignCurve(graph);
    // If the locus had kept the old tree pointer of its slot, deleting it would free nodes that
    // now belong to the graph, and the count at the end would be lower than this one.
    int graphNodes = nodesInUse();
    GParaCurve* locus = canvas->NewCurve();
    ASSERT_EQ(locus, second);
    EXPECT_EQ(locus->calc1, nullptr);
    EXPECT_EQ(locus->count, 0);
    canvas->AssignCurve(locus);
    canvas->DeleteCurve(locus);
    EXPECT_EQ(nodesInUse(), graphNodes);
}

TEST_F(DocumentState, AppendsKeepTheSheetRecordInStep) {
    GPoint* p = canvas->NewPoint(R(1), R(2));
    canvas->AssignPoint(p);
    EXPECT_EQ(canvas->ptHead, p);
    EXPECT_EQ(canvas->sheets[0].ptHead, p);
    EXPECT_EQ(canvas->sheets[0].ptTail, &p->next);
    GText* t = canvas->NewText("x");
    canvas->AssignText(t);
    EXPECT_EQ(canvas->sheets[0].txTail, &t->next);
}

TEST_F(DocumentState, AfterimageClonesStopAtAFullPool) {
    for (int i = 0; i < 5; i++) canvas->AssignPoint(canvas->NewPoint(R(i), R(0)));
    int used = 5;
    // These fillers are taken but not listed, so the list to clone still has five points while
    // just three slots stay free. The clone chain therefore ends after three points instead of
    // failing.
    while (used < MAX_POINTS - 3) {
        canvas->NewPoint(R(0), R(0));
        used++;
    }
    GPoint* clone = canvas->makePClone(canvas->ptHead);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->NumbOfPt(), 3);
    EXPECT_EQ(clone->fade, 1);
    canvas->ptHead->x = R(9);
    canvas->copyToPClone(clone, canvas->ptHead);
    EXPECT_TRUE(clone->x == R(9));
    canvas->deletePClone(clone);
    EXPECT_FALSE(clone->inuse);
}

TEST_F(DocumentState, StepsAreLoggedWithTheirNames) {
    GPoint* a = FreePoint(canvas, 0, 0, "A");
    GPoint* b = FreePoint(canvas, 1, 0, "B");
    GLine* l = canvas->NewLine(0, 0, 1, 0);
    l->name = "a";
    GConst* s = canvas->NewConst(CONST_JOIN);
    s->PInput1 = a;
    s->PInput2 = b;
    s->LOutput = l;
    canvas->AssignLine(l);
    canvas->WriteConst(s);
    GConst* empty = canvas->NewConst(CONST_PARA_CURVE);
    canvas->WriteConst(empty);

    std::string log = ReadTodaysLog();
    EXPECT_NE(log.find("NewConst: CONST_JOIN\n  PInput1=A,PInput2=B,LOutput=a,\n"), std::string::npos);
    // This step's type has an empty name and none of its pointers is set, so the type is blank and
    // the second line holds only its two spaces of indent.
    EXPECT_NE(log.find("NewConst: \n  \n"), std::string::npos);
    EXPECT_EQ(canvas->sheets[0].cnTail, &empty->next);
    EXPECT_EQ(s->ListHead, canvas->cnHead);
}

TEST_F(DocumentState, TypeTables) {
    for (int t : {2031, 2039, 2050, 1999, 2033}) EXPECT_EQ(canvas->ConstName(t), "");
    EXPECT_EQ(canvas->ConstName(2002), "CONST_JOIN");
    struct Case {
        int type, out;
    } cases[] = {{2014, 0}, {2033, 0}, {2034, 0}, {2028, 2028}, {2030, 2030}, {2104, 9005},
                 {2000, 9000}, {2031, 9004}, {2035, 9006}, {2040, 9007}, {2041, 9008}};
    for (const Case& c : cases) {
        GConst s(static_cast<short>(c.type));
        EXPECT_EQ(s.Output_Type(), c.out) << c.type;
    }
}

TEST_F(DocumentState, FullStepPoolFailsCleanlyAndStillEndsRedo) {
    GPoint* undone = FreePoint(canvas, 5, 5, "Z");
    GConst* undoneStep = canvas->cnHead;
    // Undo as the command does: off the list, slot free, on the redo stack.
    canvas->cnHead = nullptr;
    canvas->cnTail = &canvas->cnHead;
    undoneStep->InUse = false;
    canvas->redoStack[0] = undoneStep;
    canvas->redoCount = 1;
    // The undone step lies in the lowest slot, which is marked free, so the first of these calls
    // takes it again. Point Z must be freed through that step before the slot is reset, or the
    // step would no longer lead to it.
    for (int i = 0; i < MAX_CONSTS; i++) ASSERT_NE(canvas->NewConst(CONST_FREE), nullptr);
    EXPECT_FALSE(undone->inuse);
    // A listed step stands in as the redo entry. What counts is that redoCount is not zero when
    // the call on the full pool fails, since the failing call must end redo too.
    canvas->redoStack[0] = canvas->cnHead;
    canvas->redoCount = 1;
    EXPECT_EQ(canvas->NewConst(CONST_FREE), nullptr);
    EXPECT_EQ(canvas->redoCount, 0);
}

TEST_F(DocumentState, EndingRedoDeletesAnUndoneBracket) {
    GPoint* a = FreePoint(canvas, 0, 0, "A");
    GPoint* b = FreePoint(canvas, 1, 0, "B");
    GBracket* br = canvas->NewBracket(a, b);
    canvas->AssignBracket(br);
    GConst* s = canvas->NewConst(CONST_BRACKET);
    s->PInput1 = a;
    s->PInput2 = b;
    s->BracketOutput = br;
    // Undone: off the list, slot free, on the redo stack; the bracket stays listed.
    canvas->UnlinkStep(&canvas->cnHead->next->next);
    canvas->redoStack[0] = s;
    canvas->redoCount = 1;
    FreePoint(canvas, 2, 0, "C");
    EXPECT_FALSE(br->inuse);
    EXPECT_EQ(canvas->brHead, nullptr);
}

TEST_F(DocumentState, ReusedStepSlotStartsClean) {
    GPoint* p = FreePoint(canvas, 0, 0, "A");
    GConst* s = canvas->cnHead;
    s->Type = CONST_MEET_CL;
    s->Param1 = CComplex(3, 4);
    s->Param3 = CComplex(999, 999);
    s->LInput1 = canvas->NewLine(0, 0, 1, 1);
    canvas->DeletePtFromCn(&canvas->cnHead, p);
    EXPECT_EQ(canvas->cnHead, nullptr);
    // With its only step gone the list is empty, and the tail has to return to the head pointer;
    // otherwise the next append would write into a freed step.
    EXPECT_EQ(canvas->cnTail, &canvas->cnHead);
    GConst* again = canvas->NewConst(CONST_MEET_CL);
    EXPECT_EQ(again, s);
    EXPECT_EQ(again->LInput1, nullptr);
    EXPECT_TRUE(again->Param1 == CComplex(0, 0));
    EXPECT_TRUE(again->Param3 == CComplex(0, 0));
    EXPECT_EQ(canvas->cnHead, again);
}

TEST_F(DocumentState, DeletingTheLastStepMovesTheTail) {
    GPoint* a = FreePoint(canvas, 0, 0, "A");
    GPoint* b = FreePoint(canvas, 1, 0, "B");
    GConst* first = canvas->cnHead;
    // B's step is the last one, so the tail pointed into it. Both the canvas and the sheet record
    // must step back to the first step's next field, or the step made below would hang on the
    // removed one.
    canvas->DeletePtFromCn(&canvas->cnHead, b);
    EXPECT_EQ(canvas->cnTail, &first->next);
    EXPECT_EQ(canvas->sheets[0].cnTail, &first->next);
    GConst* next = canvas->NewConst(CONST_FREE);
    EXPECT_EQ(first->next, next);
    canvas->DeletePtFromCn(&canvas->cnHead, a);
    EXPECT_EQ(canvas->cnHead, next);
}

TEST_F(DocumentState, DeleteAllConstFromSheetFreesStepsAndTheirObjects) {
    GPoint* a = FreePoint(canvas, 0, 0, "A");
    GPoint* b = FreePoint(canvas, 1, 0, "B");
    GLine* l = canvas->NewLine(0, 0, 1, 0);
    GConst* j = canvas->NewConst(CONST_JOIN);
    j->PInput1 = a; j->PInput2 = b; j->LOutput = l;
    canvas->AssignLine(l);
    GCircle* c = canvas->NewCircle(0, 0, 1);
    GConst* k = canvas->NewConst(CONST_MULTI_CIRCLE);
    k->PInput1 = a; k->PInput2 = b; k->COutput = c;
    canvas->AssignCircle(c);
    GBracket* br = canvas->NewBracket(a, b);
    GConst* bs = canvas->NewConst(CONST_BRACKET);
    bs->BracketOutput = br;
    canvas->AssignBracket(br);
    GAngle* ag = canvas->NewAngle(1.0);
    GConst* as = canvas->NewConst(CONST_3P_ANGLE);
    as->AngleOutput = ag;
    canvas->AssignAngle(ag);

    // Each kind of object hangs on a different output field of its step, so the deletion has to
    // follow POutput, LOutput, COutput, BracketOutput and AngleOutput alike.
    canvas->DeleteAllConstFromSheet(canvas->cnHead);
    for (GConst* s : {j, k, bs, as}) EXPECT_FALSE(s->InUse);
    EXPECT_FALSE(a->inuse || b->inuse || l->inuse || c->inuse);
    EXPECT_FALSE(br->inuse);
    EXPECT_FALSE(ag->inuse);
}

TEST_F(DocumentState, ClearConstEmptiesEverything) {
    FreePoint(canvas, 0, 0, "A");
    canvas->AssignText(canvas->NewText("hello"));
    canvas->AssignImage(canvas->NewImage());
    // No object has this record in its list, and the text and image above have no step. All three
    // are freed only if clearing goes beyond the steps and what they point to.
    canvas->incidents[3].inuse = true;
    canvas->nextName[0] = "Q";
    canvas->ClearConst();
    EXPECT_EQ(canvas->cnHead, nullptr);
    EXPECT_EQ(canvas->imHead, nullptr);
    EXPECT_EQ(canvas->sheets[0].cnTail, &canvas->cnHead);
    EXPECT_FALSE(canvas->incidents[3].inuse);
    EXPECT_EQ(canvas->nextName[0], "A");
    for (const GPoint& p : canvas->points) ASSERT_FALSE(p.inuse);
    for (const GText& t : canvas->texts) ASSERT_FALSE(t.inuse);
    GConst* s = canvas->NewConst(CONST_FREE);
    EXPECT_EQ(canvas->cnHead, s);
}

TEST_F(DocumentState, OutputAndSameConstructionLookups) {
    GPoint* a = FreePoint(canvas, 0, 0, "A");
    GPoint* b = FreePoint(canvas, 1, 0, "B");
    GPoint* c = FreePoint(canvas, 0, 1, "C");
    GLine* l1 = canvas->NewLine(0, 0, 1, 0);
    GLine* l2 = canvas->NewLine(0, 0, 0, 1);
    GConst* join = canvas->NewConst(CONST_JOIN);
    join->PInput1 = a; join->PInput2 = b; join->LOutput = l1;
    l1->name = "a";
    GConst* bis = canvas->NewConst(CONST_BISECTOR);
    bis->LInput1 = l1; bis->LInput2 = l2; bis->Param1 = CComplex(-1, 0);
    GConst* bis2 = canvas->NewConst(CONST_BISECTOR);
    bis2->LInput1 = l1; bis2->LInput2 = l2; bis2->Param1 = CComplex(1, 0);
    GConst* deg = canvas->NewConst(CONST_LINE_WITH_ANGLE_DEGREE);
    deg->LInput1 = l1; deg->PInput1 = c; deg->Param1 = CComplex(30, 0);
    GConst* meet = canvas->NewConst(CONST_MEET);
    meet->LInput1 = l1; meet->LInput2 = l2;
    GConst* head = canvas->cnHead;
    GConst* out = nullptr;

    // Braces are evaluated left to right, so each row's call sets out before the next member
    // copies it. A row that expects nullptr also shows that a miss clears the result of the row
    // before.
    struct Case {
        const char* what;
        int got, want;
        GConst* found;
        GConst* wantFound;
    } cases[] = {
        {"join AB", canvas->FindJoinFromCns(head, a, b, &out), 1, out, join},
        {"join BA", canvas->FindJoinFromCns(head, b, a, &out), 1, out, join},
        {"bisector +1", canvas->FindBisectorFromCns(head, l1, l2, 1 + 0.5e-7, &out), 1, out, bis2},
        {"bisector -1", canvas->FindBisectorFromCns(head, l1, l2, -1, &out), 1, out, bis},
        {"bisector swapped", canvas->FindBisectorFromCns(head, l2, l1, 1, &out), 0, out, nullptr},
        {"degree +", canvas->FindLineWithAngleDegreeFromCns(head, l1, c, 30.009, &out), 1, out, deg},
        {"degree -", canvas->FindLineWithAngleDegreeFromCns(head, l1, c, 29.991, &out), 1, out, deg},
        {"degree far", canvas->FindLineWithAngleDegreeFromCns(head, l1, c, 30.02, &out), 0, out, nullptr},
        {"meet found (0)", canvas->FindMeetFromCn(head, l2, l1, &out), 0, out, meet},
        {"name a", FindNameFromCns(head, "a", &out), 1, out, join},
        {"point found", FindPtFromCn(head, b, &out), 1, out, b == head->next->POutput ? head->next : nullptr},
    };
    // A join matches its points in either order, while the bisector lookup depends on the order of
    // its lines. The angle tolerance lies between 0.009 and 0.02 degrees, since 30.009 finds the
    // step of 30 and 30.02 does not. FindMeetFromCn reports success with 0.
    for (const Case& k : cases) {
        EXPECT_EQ(k.got, k.want) << k.what;
        EXPECT_EQ(k.found, k.wantFound) << k.what;
    }

    // Inverted results and what a miss leaves in out.
    GConst* keep = join;
    EXPECT_EQ(canvas->FindMeetFromCn(head, l1, l1, &keep), 1);
    EXPECT_EQ(keep, join);
    EXPECT_EQ(canvas->FindMeetFromCn(nullptr, l1, l2, &keep), 1);
    GPoint stranger;
    EXPECT_EQ(FindCnFromPt(head, &stranger, &keep), 1);
    EXPECT_EQ(keep, nullptr);
    // With an empty list the lookup leaves the result untouched, so keep still holds join, whereas
    // the miss above set it to nullptr.
    keep = join;
    EXPECT_EQ(FindCnFromPt(nullptr, &stranger, &keep), 1);
    EXPECT_EQ(keep, join);
    EXPECT_EQ(FindCnFromPt(head, a, &keep), 0);
    EXPECT_EQ(keep, head);
    EXPECT_EQ(FindNameFromCns(head, "b", &keep), 0);
}

TEST_F(DocumentState, PointAndIntersectionLookups) {
    GPoint* p1 = canvas->NewPoint(R(3), R(0));
    GPoint* p2 = canvas->NewPoint(R(5), R(0));
    GPoint* p3 = canvas->NewPoint(R(6), R(0), R(2));
    GPoint* p4 = canvas->NewPoint(R(3), R(0));
    for (GPoint* p : {p1, p2, p3, p4}) canvas->AssignPoint(p);
    // Coordinates are homogeneous: p3 is 6 over 2, the same place as p1 at 3 over 1. The search
    // skips p1 itself and returns the first match in the list, so p3 comes before p4.
    EXPECT_EQ(canvas->FindPtFromPts(canvas->ptHead, p1), p3);
    EXPECT_EQ(canvas->FindPtFromPts(canvas->ptHead, p2), nullptr);
    EXPECT_EQ(canvas->FindPtFromPts(nullptr, p1), nullptr);

    GCircle* c = canvas->NewCircle(0, 0, 1);
    GLine* l = canvas->NewLine(0, 0, 1, 0);
    GPoint* out = p1;
    EXPECT_EQ(canvas->FindAnotherMeet(c, l, &out), 0);
    EXPECT_EQ(out, nullptr);
    // The tail is taken by reference because it has to move on to the new record's next field;
    // with a copy the second record would overwrite the first.
    auto record = [&](GIncident**& tail, GPoint* p) {
        GIncident* r = canvas->AssignIncident();
        r->point = p;
        *tail = r;
        tail = &r->next;
    };
    record(c->icTail, p2);
    record(c->icTail, p1);
    record(l->icTail, p1);
    // The answer comes from the records and not from the coordinates: p1 at (3, 0) is off the unit
    // circle, yet it is returned as the only point recorded on both.
    EXPECT_EQ(canvas->FindAnotherMeet(c, l, &out), 1);
    EXPECT_EQ(out, p1);
}

// NewConst looks for a free slot from the last one it took; every way a step
// leaves must let the next step have the lowest free slot again.
TEST_F(DocumentState, ANewStepTakesTheLowestFreeSlot) {
    auto slotOfNew = [this] {
        GConst* s = canvas->NewConst(CONST_ZOOMIN);
        return s ? static_cast<int>(s - canvas->consts) : -1;
    };
    const char* names[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; i++) FreePoint(canvas, i, 0, names[i]);
    ASSERT_EQ(canvas->cnHead, &canvas->consts[0]);

    canvas->DeleteConst(&canvas->consts[1]);
    EXPECT_EQ(slotOfNew(), 1);

    canvas->OnUndo();  // the zoom step just made, in slot 1
    EXPECT_EQ(slotOfNew(), 1);

    // Slot 0 can come back only if clearing the sheet frees the points' steps and also sends the
    // search back, since the last step was taken from slot 1.
    canvas->ClearSheet();
    canvas->MoveSheet(true);
    EXPECT_EQ(slotOfNew(), 0);

    canvas->ClearConst();
    EXPECT_EQ(slotOfNew(), 0);
    EXPECT_EQ(slotOfNew(), 1);
}
