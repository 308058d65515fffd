/*
 * Drives the script dialog through scripted modal runs and checks what reaches the canvas. A test
 * reads a document, queues one step for each expected showing of the dialog, and runs the command;
 * the step edits the text, presses buttons and returns the code the dialog closes with. The canvas
 * and the prompter's record of calls are shared by the steps and the checks after them, so a test
 * that runs the dialog twice clears the record when it needs only the later messages.
 */
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>

#include "app/CommandIds.h"
#include "base/TextCodec.h"
#include "commands/ScriptDialog.h"
#include "model/GCalculation.h"
#include "model/Messages.h"
#include "support/CanvasFixture.h"
#include "support/DialogInput.h"
#include "support/Files.h"
#include "support/Pictures.h"
#include "tests/gui/ScriptTestSupport.h"

using dialoginput::Press;

namespace {

// Three statements with no line breaks between them, so the editor's one statement per line must
// come from the dialog and not from the input.
const char* const kLineAB = "point A=Pt(0,0);point B=Pt(2,1);line a=Join(A,B);";

class ScriptDialogTest : public CanvasFixture {
protected:
    // Reads the document, then shows its first sheet as the dialog would.
    void Open(const std::string& doc) {
        canvas->scriptText = doc;
        ASSERT_EQ(canvas->const_src2cns(true, true), 1);
    }
    // Runs the command; each step answers one modal run of the dialog.
    void Run(std::vector<std::function<int(ScriptDialog&)>> steps) {
        // A text that fails to apply brings the dialog up again, so such a test queues two steps.
        // The emptiness check after the command catches a showing that was expected but never
        // came.
        for (auto& step : steps)
            prompts.p.dialogs.push_back([step](wxDialog& d) { return step(dynamic_cast<ScriptDialog&>(d)); });
        RunScriptCommand(*canvas, frame);
        EXPECT_TRUE(prompts.p.dialogs.empty());
    }
    // The sheets are synchronised before one is read, so the index may be that of the sheet now
    // being edited as well as of one left behind.
    std::string Sheet(int i) {
        canvas->SyncSheet();
        return canvas->SetConstSrc(canvas->sheets[i].cnHead);
    }
    // Keeps the messages and skips other prompts such as file choosers. The record grows across
    // runs until a test clears it.
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& c : prompts.p.calls)
            if (c.kind == "message") out.push_back(c.text + " / " + c.caption);
        return out;
    }
};

// Empty pieces are dropped, so a line break at the end of the text does not add to the count.
std::vector<wxString> lines(const wxString& text) { 
    std::vector<wxString> out;
    for (const wxString& l : wxSplit(text, '\n')) if (!l.empty()) out.push_back(l);
    return out;
}

int stepCount(MyCanvas* c) { return scripttest::CountSteps(c->cnHead); }

}  // namespace

TEST_F(ScriptDialogTest, TheEditCommandShowsTheSheetAsModeLinesThenOneStatementPerStep) {
    Open(std::string("//Sheet 0;\r\n") + kLineAB + "//Sheet 1;\r\n");
    prompts.p.dialogs.push_back([](wxDialog& dialog) {
        auto& d = dynamic_cast<ScriptDialog&>(dialog);
        EXPECT_EQ(FromWx(d.GetTitle()), MenuEditSourceTitle);
        struct Button {
            int id;
            const char* label;
        };
        const Button buttons[] = {{wxID_OK, ScriptButtonApply},
                                  {ScriptDialog::ButtonId(ScriptDialog::SCRIPT_PREV_SHEET), ScriptButtonPrev},
                                  {ScriptDialog::ButtonId(ScriptDialog::SCRIPT_NEXT_SHEET), ScriptButtonNext},
                                  {ScriptDialog::ButtonId(ScriptDialog::SCRIPT_NEW_SHEET), ScriptButtonNew},
                                  {wxID_CANCEL, ScriptButtonCancel}};
        for (const Button& b : buttons) {
            // Window ids in wxWidgets have to fit a signed short, whose highest value is 32767.
            EXPECT_LT(b.id, 32768);
            auto* w = dynamic_cast<wxButton*>(d.FindWindow(b.id));
            EXPECT_TRUE(w && FromWx(w->GetLabel()) == b.label) << b.label;
        }
        // The field counts from one while curSheet counts from zero, so sheet 0 of two reads 1/2.
        EXPECT_EQ(d.sheetField->GetValue(), "Sheet: 1/2");
        EXPECT_FALSE(d.sheetField->IsEditable());
        std::vector<wxString> l = lines(d.editor->GetValue());
        // Five mode lines and the three statements of the sheet make eight.
        EXPECT_EQ(l.size(), 8u);
        // A failed EXPECT does not stop the step, and l[7] would then reach past the end. ASSERT
        // cannot be used here, as it returns no value and the lambda must return an int.
        if (l.size() != 8u) return wxID_CANCEL;
        EXPECT_TRUE(l[0].StartsWith("void SetPtMode("));
        EXPECT_TRUE(l[1].StartsWith("void SetLnMode("));
        EXPECT_TRUE(l[2].StartsWith("void SetBgMode("));
        EXPECT_TRUE(l[3].StartsWith("void SetPointTextColor("));
        EXPECT_TRUE(l[4].StartsWith("void WindowSize("));
        EXPECT_TRUE(l[5].StartsWith("point A=Pt("));
        EXPECT_TRUE(l[6].StartsWith("point B=Pt("));
        EXPECT_TRUE(l[7].StartsWith("line a=Join(A,B"));
        return wxID_CANCEL;
    });
    // This goes through the menu command instead of Run, so the binding of the command id is
    // tested as well.
    dialoginput::Command(frame, CMD_EDIT_SCRIPT);
    EXPECT_TRUE(prompts.p.dialogs.empty());
}

TEST_F(ScriptDialogTest, PrevOnTheFirstSheetAndNextOnTheLastDoNothing) {
    Open(std::string("//Sheet 0;\r\n") + kLineAB + "//Sheet 1;\r\npoint Z=Pt(1,1);");
    const std::string first = Sheet(0), second = Sheet(1);
    Run({[&](ScriptDialog& d) {
        // An unapplied draft makes the check stronger: a button that has nowhere to go must
        // neither apply the text nor throw it away.
        d.editor->SetValue("point Q=Pt(3,3);");
        Press(&d, ScriptDialog::ButtonId(ScriptDialog::SCRIPT_PREV_SHEET));
        EXPECT_EQ(canvas->curSheet, 0);
        EXPECT_EQ(d.editor->GetValue(), "point Q=Pt(3,3);");
        EXPECT_EQ(Sheet(0), first);
        // Back to the sheet's own text, then to the last sheet.
        d.ShowSheet();
        Press(&d, ScriptDialog::ButtonId(ScriptDialog::SCRIPT_NEXT_SHEET));
        EXPECT_EQ(canvas->curSheet, 1);
        EXPECT_EQ(d.sheetField->GetValue(), "Sheet: 2/2");
        // The same check at the other end, with the draft now on the last sheet. Cancelling then
        // drops it, which is why the second sheet still matches its first reading.
        d.editor->SetValue("point Q=Pt(3,3);");
        Press(&d, ScriptDialog::ButtonId(ScriptDialog::SCRIPT_NEXT_SHEET));
        EXPECT_EQ(canvas->curSheet, 1);
        EXPECT_EQ(d.editor->GetValue(), "point Q=Pt(3,3);");
        return wxID_CANCEL;
    }});
    // Walking on with unchanged text rebuilt the first sheet from its own script.
    EXPECT_EQ(Sheet(0), first);
    EXPECT_EQ(Sheet(1), second);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ScriptDialogTest, ApplyReplacesTheStepsAndAnEmptyTextLeavesNone) {
    Open(kLineAB);
    Run({[](ScriptDialog& d) {
        d.editor->SetValue("point P=Pt(1,1);\npoint Q=Pt(2,2);");
        return wxID_OK;
    }});
    // The new text replaces the sheet and is not added to it: the three old steps are gone and the
    // two points are all that is left.
    EXPECT_EQ(stepCount(canvas), 2);
    EXPECT_NE(scripttest::PointNamed(canvas, "Q"), nullptr);
    EXPECT_EQ(scripttest::PointNamed(canvas, "A"), nullptr);

    Run({[](ScriptDialog& d) {
        // Clearing the editor also removes the mode lines, and an empty text counts as a valid
        // script, not as an error.
        d.editor->Clear();
        return wxID_OK;
    }});
    EXPECT_EQ(canvas->cnHead, nullptr);
    EXPECT_EQ(canvas->ptHead, nullptr);
    EXPECT_EQ(Sheet(0), "");
}

TEST_F(ScriptDialogTest, CancelAfterWalkingKeepsWhatTheWalksApplied) {
    Open(std::string("//Sheet 0;\r\n") + kLineAB + "//Sheet 1;\r\n//Sheet 2;\r\n");
    Run({[&](ScriptDialog& d) {
        d.editor->SetValue("point P=Pt(1,1);");
        // Moving on applies the text of the sheet being left, so P is already in the first sheet
        // before the dialog is cancelled.
        Press(&d, ScriptDialog::ButtonId(ScriptDialog::SCRIPT_NEXT_SHEET));
        d.editor->SetValue("point R=Pt(2,1);");
        Press(&d, ScriptDialog::ButtonId(ScriptDialog::SCRIPT_NEXT_SHEET));
        EXPECT_EQ(d.sheetField->GetValue(), "Sheet: 3/3");
        // Nothing applies this text, since the step cancels without another walk; the third sheet
        // therefore stays empty, while the first two keep P and R.
        d.editor->SetValue("point S=Pt(2,1);");
        return wxID_CANCEL;
    }});
    EXPECT_EQ(canvas->curSheet, 2);
    EXPECT_EQ(canvas->cnHead, nullptr);
    EXPECT_NE(Sheet(0).find("point P=Pt("), std::string::npos);
    EXPECT_EQ(Sheet(0).find("point A="), std::string::npos);
    EXPECT_NE(Sheet(1).find("point R=Pt("), std::string::npos);
}

TEST_F(ScriptDialogTest, AFailingTextLeavesTheSheetAsItWasAndComesBackToBeMended) {
    Open(std::string(kLineAB) + "circle c=Circle(A,B);point P=PtOnLine(A,B,0.5,0.5);");
    const std::string before = Sheet(0);
    // Pt needs two coordinates and gets one. The statement before it is good, so the test also
    // shows that a text failing halfway leaves nothing of its good part behind.
    const std::string bad = "point A=Pt(0,0);\npoint B=Pt(1);\nline a=Join(A,B);";
    Run({[&](ScriptDialog& d) {
             d.editor->SetValue(bad);
             return wxID_OK;
         },
         [&](ScriptDialog& d) {
             EXPECT_EQ(d.EditorText(), bad);
             return wxID_CANCEL;
         }});
    // Five mode lines stand before the edited statements in what the user saw.
    // Here the text has none, so the bad statement is the second.
    EXPECT_EQ(Errors(), (std::vector<std::string>{"line 2 : Pt : syntax error / Syntax error"}));
    EXPECT_EQ(Sheet(0), before);

    // Forgets the first run's message, so that the next check sees the second run's alone.
    prompts.p.calls.clear();
    Run({[&](ScriptDialog& d) {
             std::string text = d.EditorText();
             size_t at = text.find("point B=Pt(");
             // The replaced stretch ends just before the semicolon, which stays and closes the new
             // statement.
             text.replace(at, text.find(';', at) - at, "point B=Pt(1)");
             d.editor->SetValue(ToWx(text));
             return wxID_OK;
         },
         [](ScriptDialog&) { return wxID_CANCEL; }});
    // The shown text is edited in place this time, so its five mode lines count too: 5 + 2 = 7.
    EXPECT_EQ(Errors(), (std::vector<std::string>{"line 7 : Pt : syntax error / Syntax error"}));
    EXPECT_EQ(Sheet(0), before);
}

TEST_F(ScriptDialogTest, AWalkOrInsertWhoseTextFailsDoesNotMove) {
    Open(std::string("//Sheet 0;\r\n") + kLineAB + "//Sheet 1;\r\n");
    const std::string before = Sheet(0);
    Run({[&](ScriptDialog& d) {
        d.editor->SetValue("point B=Pt(1);");
        Press(&d, ScriptDialog::ButtonId(ScriptDialog::SCRIPT_NEXT_SHEET));
        EXPECT_EQ(canvas->curSheet, 0);
        Press(&d, ScriptDialog::ButtonId(ScriptDialog::SCRIPT_NEW_SHEET));
        EXPECT_EQ(canvas->sheetCount, 2);
        EXPECT_EQ(d.sheetField->GetValue(), "Sheet: 1/2");
        EXPECT_EQ(d.EditorText(), "point B=Pt(1);");
        return wxID_CANCEL;
    }});
    // Both buttons try to apply the same bad text, and each attempt is told once.
    EXPECT_EQ(Errors().size(), 2u);
    EXPECT_EQ(Sheet(0), before);
}

TEST_F(ScriptDialogTest, ASheetSeparatorInTheTextIsAnError) {
    Open(kLineAB);
    const std::string before = Sheet(0);
    Run({[](ScriptDialog& d) {
             d.editor->SetValue("point P=Pt(1,1);\n//Sheet 1;\npoint Q=Pt(2,2);");
             return wxID_OK;
         },
         [](ScriptDialog&) { return wxID_CANCEL; }});
    // The separator is cut as a statement of its own and is the second one. It has no keyword, so
    // the message names none.
    EXPECT_EQ(Errors(), (std::vector<std::string>{"line 2 : syntax error / Syntax error"}));
    EXPECT_EQ(canvas->sheetCount, 1);
    EXPECT_EQ(Sheet(0), before);
}

TEST_F(ScriptDialogTest, InsertAppliesTheTextThenOpensAnEmptySheetAfterIt) {
    Open("//Sheet 0;\r\npoint A=Pt(0,0);//Sheet 1;\r\n");
    Run({[&](ScriptDialog& d) {
        Press(&d, ScriptDialog::ButtonId(ScriptDialog::SCRIPT_NEXT_SHEET));
        // The insertion starts from the second of two sheets, so K must land at index 1 and the
        // new empty sheet at index 2.
        d.editor->SetValue("point K=Pt(1,2);");
        Press(&d, ScriptDialog::ButtonId(ScriptDialog::SCRIPT_NEW_SHEET));
        EXPECT_EQ(d.sheetField->GetValue(), "Sheet: 3/3");
        EXPECT_EQ(d.editor->GetValue(), "");
        return wxID_CANCEL;
    }});
    EXPECT_EQ(canvas->sheetCount, 3);
    EXPECT_EQ(canvas->curSheet, 2);
    EXPECT_NE(Sheet(1).find("point K=Pt("), std::string::npos);
    EXPECT_EQ(Sheet(2), "");
}

TEST_F(ScriptDialogTest, ApplyingAgainAndAgainGivesEveryPoolSlotBack) {
    Open("point A=Pt(0,0);point B=Pt(2,1);point C=Pt(1,2);");
    // Uses many kinds of object, calculations included, so that one application takes slots from
    // many different pools.
    const std::string script =
        "point A=Pt(0,0);point B=Pt(2,1);point C=Pt(1,2);line a=Join(A,B);circle c=Circle(A,B);"
        "point D=PtOnLine(A,B,0.5,0.5);point E=Meet2Circles(c,c,0,0,0,0);curve x1=Graph(x^2+sin(x),-5,5);"
        "angle ag1=AngleBy3P(A,B,C);text TA=Text(Hi,10,10,12);image im1=Image(a.png,10,20,30,30);"
        "bracket br1=Bracket(A,B,0.3,0,0,0,caption:AB = {br1_});";
    // The image statement names this file, which therefore has to exist before the script is
    // applied.
    ASSERT_TRUE(pictures::WritePng("a.png", 8, 8));
    auto freeSlots = [this] {
        std::vector<int> n(10, 0);
        // Each entry counts the free slots of one pool. The last pool, gcalbuffer, is global and
        // does not belong to the canvas.
        for (auto& p : canvas->points) n[0] += !p.inuse;
        for (auto& l : canvas->lines) n[1] += !l.inuse;
        for (auto& c : canvas->circles) n[2] += !c.inuse;
        for (auto& s : canvas->consts) n[3] += !s.InUse;
        for (auto& t : canvas->texts) n[4] += !t.inuse;
        for (auto& k : canvas->curves) n[5] += !k.inuse;
        for (auto& a : canvas->angles) n[6] += !a.inuse;
        for (auto& b : canvas->brackets) n[7] += !b.inuse;
        for (auto& r : canvas->incidents) n[8] += !r.inuse;
        for (auto& g : gcalbuffer) n[9] += !g.inuse;
        return n;
    };
    ASSERT_TRUE(ApplySheetScript(*canvas, script));
    // Makes sure the picture and the bracket were really made; otherwise the loop below would
    // prove nothing about them.
    ASSERT_NE(canvas->imHead, nullptr);
    ASSERT_NE(canvas->brHead, nullptr);
    // Measured after the first application, because the sheet itself holds slots. Each later round
    // has to free as many as it takes, so a single slot lost per round would lower a count.
    const std::vector<int> once = freeSlots();
    const std::string written = Sheet(0);
    for (int i = 0; i < 2000; i++) ApplySheetScript(*canvas, script);
    EXPECT_EQ(freeSlots(), once);
    EXPECT_EQ(Sheet(0), written);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// A picture's name typed with a letter code page 932 lacks cannot be kept:
// the text holds a mark in its place, which may name another file. Its line
// is refused, told as the picture tool tells such a file, named as typed,
// and leaves no picture behind that a save would write by the mark.
TEST_F(ScriptDialogTest, APictureNameTypedWithALetterTheDocumentLacksIsRefused) {
    const std::string root = pictures::WorkingDirectory();
    canvas->documentFolder = root;
    ASSERT_TRUE(pictures::WritePng(root + "/caf\xC3\xA9.png", 6, 4));  // café.png
    // A picture really exists under the name with the mark, so loading the wrong file would
    // succeed and be noticed, instead of passing as a missing one.
    ASSERT_TRUE(pictures::WritePng(root + "/caf?.png", 6, 4));
    // The name is tried both relative to the document's folder and in full.
    for (const std::string& typed : {std::string("caf\xC3\xA9.png"), root + "/caf\xC3\xA9.png"}) {
        SCOPED_TRACE(typed);
        prompts.p.calls.clear();
        Run({[&typed](ScriptDialog& d) {
            d.editor->SetValue(wxString::FromUTF8("point A=Pt(0,0);\nimage x=Image(" + typed + ",0,0,6,4);\npoint B=Pt(1,1);"));
            return wxID_OK;
        }});
        EXPECT_EQ(canvas->imHead, nullptr);
        // Only the picture's line is refused: the points before and after it are both made.
        EXPECT_EQ(stepCount(canvas), 2);
        std::vector<std::string> shown;
        for (const auto& c : prompts.p.calls) {
            // No chooser may open, since the file is not missing; its name just cannot be written.
            EXPECT_NE(c.kind, "file");
            if (c.kind == "message") shown.push_back(MessageToWx(c.text).utf8_string());
        }
        EXPECT_EQ(shown, std::vector<std::string>{ToWx(PicturesNameUnwritable).utf8_string() + "\nline 2 : " + typed});

        prompts.p.calls.clear();
        // The two names differ in length, so each round saves to a file of its own and is not
        // asked about overwriting the other.
        const std::string saved = root + "/saved" + std::to_string(typed.size()) + ".qvf";
        prompts.p.files = {saved};
        ASSERT_TRUE(canvas->OnSave());
        EXPECT_EQ(FileText(saved).find("Image("), std::string::npos) << FileText(saved);
        EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{});
    }
}
