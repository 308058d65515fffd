/*
 * Checks the dialog that picks the point, line and background styles by name. A queued answer
 * types names into its boxes, and the tests then compare the style numbers held in three places:
 * the canvas, its current sheet and drawnStyles, which holds what is painted. The first two must
 * agree after Ok, while the painted styles may differ where a style has no drawing of its own.
 */
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/stattext.h>

#include "base/TextCodec.h"
#include "commands/AppearanceDialog.h"
#include "model/Messages.h"
#include "support/CanvasFixture.h"
#include "support/DialogInput.h"

using AppearanceTest = CanvasFixture;

namespace {

// One snapshot of the five point styles, five line styles and background, so that canvas and sheet
// can be compared as a whole.
struct Styles {
    int pt[5], ln[5], bg;
    bool operator==(const Styles& o) const {
        for (int s = 0; s < 5; s++)
            if (pt[s] != o.pt[s] || ln[s] != o.ln[s]) return false;
        return bg == o.bg;
    }
};
Styles canvasStyles(const MyCanvas* c) {
    Styles k{};
    for (int s = 0; s < 5; s++) {
        k.pt[s] = c->ptStyle[s];
        k.ln[s] = c->lnStyle[s];
    }
    k.bg = c->bgIndex;
    return k;
}
Styles sheetStyles(const GSheet& r) {
    Styles k{};
    for (int s = 0; s < 5; s++) {
        k.pt[s] = r.ptStyle[s];
        k.ln[s] = r.lnStyle[s];
    }
    k.bg = r.bgIndex;
    return k;
}

}  // namespace

TEST_F(AppearanceTest, OpensOnTheCanvasValuesWithItsLabelsAndBoxes) {
    prompts.p.dialogs.push_back([](wxDialog& d) {
        EXPECT_EQ(FromWx(d.GetTitle()), EditTextDlogTitle);
        wxString labels;
        // Joins the static texts in child order, so a missing, extra or swapped label makes the
        // strings differ.
        for (wxWindow* w : d.GetChildren())
            if (auto* s = dynamic_cast<wxStaticText*>(w)) labels += s->GetLabel() + "|";
        wxString expected;
        for (const char* m : {MenuPt1, MenuPt2, MenuPt3, MenuPt4, MenuPt5, MenuLine1, MenuLine2, MenuLine3, MenuLine4,
                              MenuLine5, MenuAppearBG})
            expected += ToWx(m) + "|";
        EXPECT_EQ(labels, expected);
        for (int s = 0; s < 5; s++) {
            // The five boxes of each kind have consecutive ids, so slot s is the first id plus s.
            auto* pt = dynamic_cast<wxComboBox*>(d.FindWindow(AppearanceDialog::ID_POINT_BOX + s));
            auto* ln = dynamic_cast<wxComboBox*>(d.FindWindow(AppearanceDialog::ID_LINE_BOX + s));
            EXPECT_TRUE(pt && ln);
            // The lambda must return a result and cannot use a fatal assertion, so a missing box
            // is skipped before it is dereferenced.
            if (!pt || !ln) continue;
            // The standard theme: styles 0 to 4.
            EXPECT_EQ(pt->GetValue(), StyleNames[s]);
            EXPECT_EQ(ln->GetValue(), StyleNames[s]);
            EXPECT_EQ(pt->GetCount(), 36u);
        }
        auto* bg = dynamic_cast<wxComboBox*>(d.FindWindow(AppearanceDialog::ID_BACKGROUND_BOX));
        EXPECT_TRUE(bg && bg->GetValue() == "QV1" && bg->GetCount() == 12u);
        EXPECT_EQ(dynamic_cast<wxButton*>(d.FindWindow(wxID_OK))->GetLabel(), "Ok");
        EXPECT_EQ(dynamic_cast<wxButton*>(d.FindWindow(wxID_CANCEL))->GetLabel(), "Cancel");
        return wxID_CANCEL;
    });
    RunAppearanceCommand(*canvas);
    // An empty queue proves that the dialog opened and the checks above ran.
    EXPECT_TRUE(prompts.p.dialogs.empty());
}

TEST_F(AppearanceTest, CancelChangesNothing) {
    const Styles before = canvasStyles(canvas);
    prompts.p.dialogs.push_back([](wxDialog& d) {
        auto& a = dynamic_cast<AppearanceDialog&>(d);
        a.pointBox[0]->SetValue("Cat1");
        a.backgroundBox->SetValue("Star");
        return wxID_CANCEL;
    });
    RunAppearanceCommand(*canvas);
    EXPECT_TRUE(canvasStyles(canvas) == before);
    // The sheet keeps its own copy of the styles, so Cancel must leave both untouched.
    EXPECT_TRUE(sheetStyles(canvas->sheets[0]) == before);
}

TEST_F(AppearanceTest, NamedBoxesApplyAndOthersKeepTheirSlot) {
    // Starts from a background other than the default and marked valid, so that keeping the
    // picture and clearing the flag can both be seen.
    canvas->drawnStyles.SetBackground(4);
    canvas->bgIndex = canvas->sheets[0].bgIndex = 4;
    canvas->backgroundValid = true;
    prompts.p.dialogs.push_back([](wxDialog& d) {
        auto& a = dynamic_cast<AppearanceDialog&>(d);
        a.pointBox[0]->SetValue("User1");
        a.pointBox[1]->SetValue("cat1");  // no name: the slot stays
        a.pointBox[2]->SetValue("Star3");
        a.pointBox[3]->SetValue("Star3");
        a.lineBox[0]->SetValue("User1");
        a.lineBox[4]->SetValue("Pastel5");
        a.backgroundBox->SetValue("User1");
        return wxID_OK;
    });
    RunAppearanceCommand(*canvas);
    // User1 is 31, Star3 is 12 and Pastel5 is 30; the background list has its own numbers, where
    // User1 is 9. Point slot 1 stays 1 because names match by case, and two slots may share a
    // style, as 2 and 3 do.
    const Styles expected{{31, 1, 12, 12, 4}, {31, 1, 2, 3, 30}, 9};
    EXPECT_TRUE(canvasStyles(canvas) == expected);
    EXPECT_TRUE(sheetStyles(canvas->sheets[0]) == expected);
    EXPECT_EQ(canvas->drawnStyles.point[0], 31);
    EXPECT_EQ(canvas->drawnStyles.point[2], 12);
    // Line style 31 is drawn like 0; a background without a picture keeps the one shown.
    EXPECT_EQ(canvas->drawnStyles.line[0], 0);
    EXPECT_EQ(canvas->drawnStyles.line[4], 30);
    EXPECT_EQ(canvas->drawnStyles.background, 4);
    // Cleared even though the painted background is still 4.
    EXPECT_FALSE(canvas->backgroundValid);
}

TEST_F(AppearanceTest, TheChoiceStaysWithItsSheet) {
    canvas->InsertNewSheet();  // sheet 2 of 2, shown
    prompts.p.dialogs.push_back([](wxDialog& d) {
        auto& a = dynamic_cast<AppearanceDialog&>(d);
        a.pointBox[4]->SetValue("Skeleton");
        a.lineBox[1]->SetValue("TARN2");
        a.backgroundBox->SetValue("Pastel");
        return wxID_OK;
    });
    RunAppearanceCommand(*canvas);
    // Taken while the new sheet is shown, to compare with after leaving it and coming back.
    const Styles chosen = canvasStyles(canvas);
    canvas->PrevSheet();
    // The first sheet still has its own defaults, so the choice did not spread to it.
    EXPECT_EQ(canvas->ptStyle[4], 4);
    EXPECT_EQ(canvas->bgIndex, 0);
    canvas->NextSheet();
    EXPECT_TRUE(canvasStyles(canvas) == chosen);
    EXPECT_EQ(canvas->ptStyle[4], 15);
    EXPECT_EQ(canvas->lnStyle[1], 22);
    EXPECT_EQ(canvas->drawnStyles.background, 8);
    EXPECT_EQ(canvas->drawnStyles.point[4], 15);
}

TEST_F(AppearanceTest, StylesOutsideTheTablesOpenEmptyAndStayUnlessANameIsChosen) {
    // Numbers just outside what the boxes offer: 36 style names cover 0 to 35, so 40 and -1 have
    // none, and 12 backgrounds cover 0 to 11, so 12 has none.
    canvas->scriptText = "void SetPtMode(40,1,2,3,4);void SetLnMode(-1,1,2,3,4);void SetBgMode(12);";
    ASSERT_EQ(canvas->const_src2cns(false, true), 1);
    prompts.p.dialogs.push_back([](wxDialog& d) {
        auto& a = dynamic_cast<AppearanceDialog&>(d);
        EXPECT_EQ(a.pointBox[0]->GetValue(), "");
        EXPECT_EQ(a.pointBox[1]->GetValue(), "Standard2");
        EXPECT_EQ(a.lineBox[0]->GetValue(), "");
        EXPECT_EQ(a.backgroundBox->GetValue(), "");
        a.lineBox[0]->SetValue("Cat2");
        return wxID_OK;
    });
    RunAppearanceCommand(*canvas);
    // The point box was left empty, so Ok keeps 40 and does not fall back to a listed style. Line
    // slot 0 was given a name and becomes 6; the background stays 12.
    EXPECT_EQ(canvas->ptStyle[0], 40);
    EXPECT_EQ(canvas->lnStyle[0], 6);
    EXPECT_EQ(canvas->bgIndex, 12);
}

TEST_F(AppearanceTest, TheBackgroundAndCustomiseCommandsOpenTheSameDialog) {
    const char* const chosen[] = {"Cat3", "Star4"};
    for (int i = 0; i < 2; i++) {
        // i is captured by value, so the answer keeps the number of the round that queued it.
        prompts.p.dialogs.push_back([&, i](wxDialog& d) {
            auto* a = dynamic_cast<AppearanceDialog*>(&d);
            EXPECT_NE(a, nullptr);
            // Cancels if another dialog opens, so the test fails without using a null pointer.
            if (!a) return wxID_CANCEL;
            a->pointBox[0]->SetValue(chosen[i]);
            return wxID_OK;
        });
        dialoginput::Command(frame, i == 0 ? CMD_BACKGROUND : CMD_APPEAR_SELECT);
        // Cat3 is 7 and Star4 is 13. Using a different name each round shows that the second
        // command took effect as well.
        EXPECT_EQ(canvas->ptStyle[0], i == 0 ? 7 : 13);
    }
    EXPECT_TRUE(prompts.p.dialogs.empty());
}
