#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "base/TextCodec.h"
#include "gui/MouseTestSupport.h"
#include "gui/ScriptTestSupport.h"
#include "interaction/EditTextDialog.h"
#include "interaction/TextPlacement.h"
#include "model/Messages.h"
#include "support/DialogInput.h"
#include "support/ModalRun.h"
#include "support/RealInput.h"

// The text tool's release: rename a point, edit a text or type a new one, in
// the one dialog the test prompter fills in.

namespace {

// What a dialog showed when it opened.
struct Opened {
    std::string text, size, r, g, b;
    bool alignment = false, centred = false;
};

class TextToolTest : public MouseTest {
protected:
    // Queues one answer to the text dialog: fill changes its fields, then it
    // ends with end. What it showed is kept in opened.
    void Answer(std::function<void(MyEditTextDialog&)> fill, int end = wxID_OK) {
        prompts.p.dialogs.push_back([this, fill, end](wxDialog& dialog) -> int {
            auto* d = dynamic_cast<MyEditTextDialog*>(&dialog);
            if (!d) return wxID_CANCEL;
            Opened o;
            o.text = FromWx(d->textField->GetValue());
            o.size = FromWx(d->sizeField->GetValue());
            o.r = FromWx(d->rField->GetValue());
            o.g = FromWx(d->gField->GetValue());
            o.b = FromWx(d->bField->GetValue());
            o.alignment = d->leftButton && d->centreButton;
            o.centred = o.alignment && d->centreButton->GetValue();
            if (o.alignment) {
                EXPECT_NE(d->leftButton->GetValue(), d->centreButton->GetValue());
            }
            opened.push_back(o);
            if (fill) fill(*d);
            return end;
        });
    }
    // How the child leaves the dialog: its "Ok" button, Escape or the close box.
    enum class Leave { Ok, Escape, CloseBox };
    static const char* Named(Leave how) {
        return how == Leave::Ok ? "Ok" : how == Leave::Escape ? "Escape" : "the close box";
    }
    // Queues one answer to the text dialog: fill changes its fields, then
    // the dialog runs modally as the program runs it and is left as how
    // says; it answers the code it really ended with.
    void RunAndLeave(std::function<void(MyEditTextDialog&)> fill, Leave how) {
        prompts.p.dialogs.push_back([fill, how](wxDialog& dialog) -> int {
            auto* d = dynamic_cast<MyEditTextDialog*>(&dialog);
            if (!d) return wxID_CANCEL;
            if (fill) fill(*d);
            return modalrun::Run(*d, [d, how](wxDialog&) {
                switch (how) {
                    case Leave::Ok: dialoginput::Press(d, wxID_OK); break;
                    case Leave::Escape: modalrun::Escape(d->textField); break;
                    case Leave::CloseBox: modalrun::CloseBox(*d); break;
                }
            });
        });
    }
    void Type(const std::string& text, const char* size = nullptr) {
        Answer([text, size](MyEditTextDialog& d) {
            d.textField->SetValue(ToWx(text));
            if (size) d.sizeField->SetValue(size);
        });
    }
    void TextTool(int px, int py) { Click(CMD_TEXT, px, py); }

    GText* Text(const char* stored, double x, double y, double size, const char* name) {
        GText* t = canvas->NewText(stored);
        t->x = x;
        t->y = y;
        t->fontSize = size;
        t->name = name;
        canvas->AssignText(t);
        GConst* s = canvas->NewConst(CONST_TEXT);
        s->TextOutput = t;
        return t;
    }
    int Texts() const {
        int n = 0;
        for (GText* t = canvas->txHead; t; t = t->next) n++;
        return n;
    }

    std::vector<Opened> opened;
};

}  // namespace

TEST_F(TextToolTest, APointWinsOverATextAndHiddenOnesAreNeverOpened) {
    GPoint* a = Pt(0, 0, "A");
    GText* t = Text("a\\,b", PX(0) - 10, PY(0) - 10, 18, "TA");
    canvas->ResetAllName();
    struct Case {
        bool pointHidden, textHidden;
        TextJob job;
        const char* shown;
        bool alignment;
    } cases[] = {
        {false, false, TextJob::Rename, "A", false},
        {true, false, TextJob::Edit, "a,b", true},
        {true, true, TextJob::Create, "X", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        a->invisible = c.pointHidden;
        t->invisible = c.textHidden;
        GPoint* found = nullptr;
        EXPECT_EQ(ChooseTextJob(*canvas, PX(0), PY(0), &found), c.job);
        EXPECT_EQ(found, c.job == TextJob::Rename ? a : nullptr);
        opened.clear();
        Answer(nullptr, wxID_CANCEL);
        TextTool(PX(0), PY(0));
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].text, c.shown);
        EXPECT_EQ(opened[0].alignment, c.alignment);
        EXPECT_EQ(prompts.p.calls.back().caption, FromWx(ToWx(EditTextDlogTitle)));
    }
    // Nothing was changed by the dialogs closed without "Ok".
    EXPECT_EQ(a->name, "A");
    EXPECT_EQ(t->text, "a\\,b");
    EXPECT_EQ(Steps(), 2);
    EXPECT_EQ(Texts(), 1);
}

TEST_F(TextToolTest, RenameSetsLabelSizesAndTheColourOfEveryName) {
    GPoint* a = Pt(0, 0, "A");
    GPoint* b = Pt(1, 0, "B");
    canvas->pointNameColour[0] = 1, canvas->pointNameColour[1] = 2, canvas->pointNameColour[2] = 3;
    const std::string logBefore = ReadTodaysLog();

    Answer([](MyEditTextDialog& d) {
        d.textField->SetValue("P");
        d.sizeField->SetValue("30");
        d.rField->SetValue("200");
        d.gField->SetValue("0");
        d.bField->SetValue("9");
    });
    TextTool(PX(0), PY(0));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].size, "18");
    EXPECT_EQ(opened[0].r + opened[0].g + opened[0].b, "123");
    EXPECT_EQ(a->name, "P");
    EXPECT_EQ(a->labelSize, 30);
    EXPECT_EQ(canvas->labelSize, 30);
    EXPECT_EQ(b->labelSize, 18);
    EXPECT_EQ(canvas->pointNameColour[0], 200);
    EXPECT_EQ(canvas->pointNameColour[2], 9);
    // The next new point takes the new default.
    canvas->toolMode = CMD_POINT;
    Click(CMD_POINT, PX(-2), PY(2));
    ASSERT_NE(canvas->curPoint, nullptr);
    EXPECT_EQ(canvas->curPoint->labelSize, 30);
    const int steps = Steps();

    // A size out of range gives this point 14 and leaves the default.
    Answer([](MyEditTextDialog& d) { d.sizeField->SetValue("3"); });
    TextTool(PX(1), PY(0));
    EXPECT_EQ(b->name, "B");
    EXPECT_EQ(b->labelSize, 14);
    EXPECT_EQ(canvas->labelSize, 30);
    EXPECT_EQ(Steps(), steps);
    // Renames log nothing; the point tool's click logged its own step.
    const std::string log = ReadTodaysLog().substr(logBefore.size());
    EXPECT_EQ(log.find("TextOutput"), std::string::npos);
    EXPECT_EQ(CountOf(log, "NewConst"), 1);
}

TEST_F(TextToolTest, ANameTheDocumentCouldNotReadBackIsRefused) {
    GPoint* a = Pt(0, 0, "A");
    Pt(1, 0, "B");
    GPoint* h = Pt(2, 0, "H");
    h->invisible = true;
    Pt(3, 0, "U");
    canvas->OnUndo();  // U waits, hidden, for a redo
    const char* const refused[] = {"", "B", "H", "U", "A,B", "A B", "P(1)", "A;", "A=1", "\\"};
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        prompts.p.calls.clear();
        Answer([name](MyEditTextDialog& d) {
            d.textField->SetValue(ToWx(name));
            d.sizeField->SetValue("25");
        });
        TextTool(PX(0), PY(0));
        EXPECT_EQ(a->name, "A");
        EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{NameRefused});
        // The size of that "Ok" still holds.
        EXPECT_EQ(a->labelSize, 25);
        a->labelSize = 18;
    }
    EXPECT_EQ(FromWx(ToWx(NameRefused)), FromWx(wxString::FromUTF8("その名前は使えません。")));

    // The name the point counter would give next is taken: the counter moves on.
    ASSERT_EQ(canvas->nextName[MyCanvas::NAME_POINT], "C");
    prompts.p.calls.clear();
    Type("C");
    TextTool(PX(0), PY(0));
    EXPECT_EQ(a->name, "C");
    EXPECT_TRUE(prompts.p.Messages().empty());
    EXPECT_EQ(canvas->nextName[MyCanvas::NAME_POINT], "D");
    // Left as it opened, the name stays, whatever it holds.
    for (const char* kept : {"", "Q\xFF"}) {
        a->name = kept;
        Answer(nullptr);
        TextTool(PX(0), PY(0));
        EXPECT_EQ(a->name, kept);
    }
    EXPECT_TRUE(prompts.p.Messages().empty());
    a->name = "C";

    // A document saved after a good rename reads back.
    Type("\x93\x5F\x82\x50");  // 点１
    TextTool(PX(0), PY(0));
    const std::string doc = scripttest::Document(canvas);
    EXPECT_NE(doc.find("point \x93\x5F\x82\x50=Pt("), std::string::npos) << doc;
    ASSERT_EQ(scripttest::Read(canvas, doc.substr(doc.find("\r\n") + 2)), 1);
    EXPECT_NE(scripttest::PointNamed(canvas, "\x93\x5F\x82\x50"), nullptr);
    EXPECT_NE(scripttest::PointNamed(canvas, "B"), nullptr);
}

TEST_F(TextToolTest, ANewTextStandsAtTheReleasePixelAndLogsItsStep) {
    // A dialog closed without "Ok" makes nothing and uses no name.
    Answer([](MyEditTextDialog& d) { d.textField->SetValue("lost"); }, wxID_CANCEL);
    TextTool(100, 40);
    EXPECT_EQ(canvas->txHead, nullptr);
    EXPECT_EQ(Steps(), 0);

    canvas->OnModeZoomIn(1.2);
    const std::string logBefore = ReadTodaysLog();
    Type("a,b");
    TextTool(100, 40);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].text, "X");
    EXPECT_EQ(opened[1].size, "18");
    EXPECT_FALSE(opened[1].centred);
    GText* t = canvas->txHead;
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name, "TA");
    EXPECT_EQ(t->text, "a\\,b");
    EXPECT_EQ(canvas->ShownText(t->text), "a,b");
    EXPECT_EQ(t->x, 100.0);
    EXPECT_EQ(t->y, 40.0);
    EXPECT_EQ(t->fontSize, 18.0);
    EXPECT_EQ(canvas->curText, t);
    GConst* s = Last();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Type, CONST_TEXT);
    EXPECT_EQ(s->TextOutput, t);
    EXPECT_EQ(canvas->curConst, s);
    EXPECT_EQ(ReadTodaysLog().substr(logBefore.size()), "NewConst: CONST_TEXT\n  TextOutput=TA,\na\\,b\n");
    // The zoom does not move it.
    canvas->OnModeZoomOut(1.2);
    EXPECT_EQ(t->x, 100.0);
    EXPECT_EQ(t->y, 40.0);

    // Reopened it shows as typed; "Ok" without a change keeps the stored bytes.
    const std::string logAfter = ReadTodaysLog();
    const int steps = Steps();
    Answer(nullptr);
    TextTool(105, 45);
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[2].text, "a,b");
    EXPECT_EQ(t->text, "a\\,b");
    // Stored without the backslash (as an older document may hold it), the
    // text is still left alone.
    t->text = "c,d";
    Answer(nullptr);
    TextTool(105, 45);
    EXPECT_EQ(t->text, "c,d");
    // An edit takes the typed text, escaped again.
    Answer([](MyEditTextDialog& d) {
        d.textField->SetValue("x,y");
        dialoginput::Choose(d.centreButton);
    });
    TextTool(105, 45);
    EXPECT_EQ(t->text, "x\\,y");
    EXPECT_TRUE(t->centred);
    EXPECT_EQ(t->name, "TA");
    EXPECT_EQ(t->x, 100.0);
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(ReadTodaysLog(), logAfter);

    // The next text is TB.
    Type("next");
    TextTool(300, 300);
    ASSERT_NE(t->next, nullptr);
    EXPECT_EQ(t->next->name, "TB");
}

TEST_F(TextToolTest, EscapeAndTheCloseBoxChangeNothing) {
    GPoint* a = Pt(0, 0, "A");
    GText* t = Text("abc", 100, 100, 18, "TA");
    canvas->ResetAllName();
    canvas->pointNameColour[0] = 1, canvas->pointNameColour[1] = 2, canvas->pointNameColour[2] = 3;
    const std::string nextText = canvas->nextName[MyCanvas::NAME_TEXT];
    const int labelSize = a->labelSize, defaultLabelSize = canvas->labelSize;
    const int steps = Steps();
    const std::string logBefore = ReadTodaysLog();
    auto typeOver = [](const char* text, const char* size) {
        return [text, size](MyEditTextDialog& d) {
            d.textField->SetValue(text);
            d.sizeField->SetValue(size);
            d.rField->SetValue("200");
            if (d.centreButton) dialoginput::Choose(d.centreButton);
        };
    };
    for (Leave how : {Leave::Escape, Leave::CloseBox}) {
        SCOPED_TRACE(Named(how));
        // A new text: none is made, and no name or step is used.
        RunAndLeave(typeOver("lost", "40"), how);
        TextTool(300, 300);
        EXPECT_EQ(Texts(), 1);
        EXPECT_EQ(canvas->nextName[MyCanvas::NAME_TEXT], nextText);
        // The edited text stays as it was.
        RunAndLeave(typeOver("zzz", "40"), how);
        TextTool(102, 102);
        EXPECT_EQ(t->text, "abc");
        EXPECT_EQ(t->fontSize, 18.0);
        EXPECT_EQ(t->red, 0);
        EXPECT_FALSE(t->centred);
        // So does the renamed point, its label size, the default label size
        // and the colour of the point names.
        RunAndLeave(typeOver("P", "30"), how);
        TextTool(PX(0), PY(0));
        EXPECT_EQ(a->name, "A");
        EXPECT_EQ(a->labelSize, labelSize);
        EXPECT_EQ(canvas->labelSize, defaultLabelSize);
        EXPECT_EQ(canvas->pointNameColour[0], 1);
        EXPECT_EQ(Steps(), steps);
        EXPECT_TRUE(prompts.p.dialogs.empty());
    }
    EXPECT_EQ(ReadTodaysLog(), logBefore);
    EXPECT_TRUE(prompts.p.Messages().empty());

    // "Ok" still ends it with OK: the edit, the new text with the name the
    // cancelled ones did not use, the rename.
    RunAndLeave(typeOver("zzz", "40"), Leave::Ok);
    TextTool(102, 102);
    EXPECT_EQ(t->text, "zzz");
    EXPECT_EQ(t->fontSize, 40.0);
    EXPECT_TRUE(t->centred);
    RunAndLeave(typeOver("new", "20"), Leave::Ok);
    TextTool(300, 300);
    ASSERT_EQ(Texts(), 2);
    EXPECT_EQ(canvas->curText->name, nextText);
    EXPECT_EQ(canvas->curText->text, "new");
    EXPECT_EQ(Steps(), steps + 1);
    RunAndLeave(typeOver("P", "30"), Leave::Ok);
    TextTool(PX(0), PY(0));
    EXPECT_EQ(a->name, "P");
    EXPECT_EQ(a->labelSize, 30);
    EXPECT_EQ(canvas->pointNameColour[0], 200);
}

TEST_F(TextToolTest, FieldsReadAsTheirLeadingNumbers) {
    GText* t = Text("T", 100, 100, 12.7, "TA");
    canvas->ResetAllName();
    struct Case {
        const char* size;
        const char* r;
        const char* g;
        double fontSize;
        int red, green;
    } cases[] = {
        {"12", "300", "x", 12, 300, 0},
        {"12abc", " 7z", "-4", 12, 7, -4},
        {"4", "0", "0", 18, 0, 0},
        {"101", "0", "0", 18, 0, 0},
        {"abc", "0", "0", 18, 0, 0},
        {"100", "0", "0", 100, 0, 0},
        {" 5", "0", "0", 5, 0, 0},
    };
    Answer(nullptr);
    TextTool(102, 102);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].size, "12");
    EXPECT_EQ(t->fontSize, 12.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        Answer([&c](MyEditTextDialog& d) {
            d.sizeField->SetValue(c.size);
            d.rField->SetValue(c.r);
            d.gField->SetValue(c.g);
        });
        TextTool(102, 102);
        EXPECT_EQ(t->fontSize, c.fontSize);
        EXPECT_EQ(t->red, c.red);
        EXPECT_EQ(t->green, c.green);
    }
}

TEST_F(TextToolTest, TheColourChooserStartsFromTheOpeningColour) {
    Text("T", 100, 100, 18, "TA");
    GText* t = canvas->txHead;
    t->red = 10, t->green = 20, t->blue = 30;
    prompts.p.colours = {0x405060, -1};
    Answer([](MyEditTextDialog& d) {
        d.rField->SetValue("99");
        dialoginput::Press(&d, MyEditTextDialog::ID_RGB);
        EXPECT_EQ(FromWx(d.rField->GetValue() + d.gField->GetValue() + d.bField->GetValue()), "648096");
        // A cancelled chooser leaves the fields.
        dialoginput::Press(&d, MyEditTextDialog::ID_RGB);
        EXPECT_EQ(FromWx(d.rField->GetValue()), "64");
    });
    TextTool(102, 102);
    std::vector<std::string> starts;
    for (const TestPrompter::Call& c : prompts.p.calls)
        if (c.kind == "colour") starts.push_back(c.text);
    EXPECT_EQ(starts, (std::vector<std::string>{"10,20,30", "10,20,30"}));
    EXPECT_EQ(t->red, 64);
    EXPECT_EQ(t->blue, 96);
}

TEST_F(TextToolTest, LongTypingIsCutOnACharacter) {
    std::string kana;
    for (int i = 0; i < 1500; i++) kana += "\x82\xA0";  // あ
    Type(kana);
    TextTool(100, 40);
    ASSERT_NE(canvas->txHead, nullptr);
    EXPECT_EQ(canvas->txHead->text, kana.substr(0, 1022));

    GPoint* a = Pt(0, 0, "A");
    Type(std::string(2000, 'N'));
    TextTool(PX(0), PY(0));
    EXPECT_EQ(a->name, std::string(1023, 'N'));
}

TEST_F(TextToolTest, FullPoolsMakeNoText) {
    // The step pool full.
    for (int i = 0; i < MAX_CONSTS; i++) canvas->consts[i].InUse = true;
    Type("full");
    TextTool(100, 40);
    EXPECT_EQ(canvas->txHead, nullptr);
    for (int i = 0; i < MAX_CONSTS; i++) canvas->consts[i].InUse = false;
    for (int i = 0; i < MAX_TEXTS; i++) canvas->texts[i].inuse = true;
    Type("full");
    TextTool(100, 40);
    EXPECT_EQ(canvas->txHead, nullptr);
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(canvas->nextName[MyCanvas::NAME_TEXT], "TA");
    EXPECT_EQ(ReadTodaysLog().find("TextOutput"), std::string::npos);
    for (int i = 0; i < MAX_TEXTS; i++) canvas->texts[i].inuse = false;
}

TEST_F(TextToolTest, TarnAndPanelPlaceWhileArmed) {
    struct Case {
        int style;
        bool text;
        const char* opens;
    } cases[] = {
        {GMODE_TARN, true, "modal"},
        {GMODE_TARN, false, "file"},
        {GMODE_PANEL, true, "modal"},
        {GMODE_PANEL, false, "file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.style) + (c.text ? " text" : " picture"));
        prompts.p.calls.clear();
        canvas->GMode = c.style;
        canvas->textPlacementArmed = c.text;
        canvas->imagePlacementArmed = !c.text;
        canvas->panel.create = true;
        if (c.style == GMODE_TARN) {
            wxPoint p(300, 200);
            canvas->RButtonDown(p);
            canvas->RButtonUp(p);
        } else {
            Press(300, 200);
            Release(300, 200);
        }
        ASSERT_EQ(prompts.p.calls.size(), 1u);
        EXPECT_EQ(prompts.p.calls[0].kind, c.opens);
        EXPECT_EQ(Steps(), 0);
        EXPECT_EQ(canvas->ptHead, nullptr);
        // Placement stays armed.
        EXPECT_EQ(canvas->textPlacementArmed, c.text);
    }
}

// The field takes a paste only as far as the limit, keeps what stood after
// it, and says why it stopped; Ok then keeps all the field shows.
TEST_F(TextToolTest, APasteStopsAtTheLimitAndTheDialogSaysSo) {
    wxString paragraph;
    for (int i = 0; i < 558; i++) paragraph += wxUniChar(0x3042);  // あ
    std::string kept = "a";
    for (int i = 0; i < 510; i++) kept += "\x82\xA0";
    kept += "b";
    for (const bool throughTheClipboard : {false, true}) {
        SCOPED_TRACE(throughTheClipboard ? "pasted from the clipboard" : "inserted");
        canvas->ClearConst();
        bool fullBefore = true, fullAfter = false;
        long caret = -1;
        wxString shown;
        Answer([&](MyEditTextDialog& d) {
            d.textField->SetValue("ab");
            fullBefore = d.fullLabel->IsShown();
            d.textField->SetInsertionPoint(1);
            if (throughTheClipboard) {
                ASSERT_TRUE(wxTheClipboard->Open());
                wxTheClipboard->SetData(new wxTextDataObject(paragraph));
                wxTheClipboard->Close();
                d.textField->Paste();
                EXPECT_TRUE(PumpUntil("the paste", [&] { return d.fullLabel->IsShown(); }));
            } else {
                d.textField->WriteText(paragraph);
                wxTheApp->ProcessPendingEvents();
            }
            fullAfter = d.fullLabel->IsShown();
            caret = d.textField->GetInsertionPoint();
            shown = d.textField->GetValue();
        });
        TextTool(100, 40);
        EXPECT_FALSE(fullBefore);
        EXPECT_TRUE(fullAfter);
        EXPECT_EQ(FromWx(shown), kept);
        EXPECT_EQ(caret, 511);
        ASSERT_NE(canvas->txHead, nullptr);
        EXPECT_EQ(canvas->txHead->text, kept);
    }
}

// A text that opens past the limit is kept whole: it may be shortened,
// never lengthened, and nothing is cut from it on the way out.
TEST_F(TextToolTest, ATextOpenedPastTheLimitIsNeverCut) {
    const std::string longText(1200, 'L');
    GText* t = Text(longText.c_str(), PX(0) - 10, PY(0) - 10, 18, "TA");
    canvas->ResetAllName();
    wxString afterTyping;
    Answer([&](MyEditTextDialog& d) {
        d.textField->SetInsertionPointEnd();
        d.textField->WriteText("M");
        wxTheApp->ProcessPendingEvents();
        afterTyping = d.textField->GetValue();
        d.textField->Remove(0, 1);
    });
    TextTool(PX(0), PY(0));
    EXPECT_EQ(FromWx(afterTyping), longText);
    EXPECT_EQ(t->text, longText.substr(1));
}

// Over a text that opens past the limit, a selection replaced by something
// shorter is taken whole: the text shrinks, and what was typed stays.
TEST_F(TextToolTest, ATextOpenedPastTheLimitTakesAShorterReplacement) {
    const std::string longText(1200, 'L');
    const std::string replaced = std::string(10, 'L') + "xyz" + std::string(1180, 'L');
    // Where the replacement stands, and how long the text is.
    auto around = [](const std::string& text) {
        return "\"" + text.substr(5, 13) + "\" of " + std::to_string(text.size()) + " bytes";
    };
    const struct {
        const char* how;
        std::function<void(wxTextCtrl&)> replace;
    } cases[] = {
        {"typed over the selection",
         [](wxTextCtrl& f) {
             f.SetSelection(10, 20);
             f.WriteText("xyz");
         }},
        {"replaced at once", [](wxTextCtrl& f) { f.Replace(10, 20, "xyz"); }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.how);
        canvas->ClearConst();
        GText* t = Text(longText.c_str(), PX(0) - 10, PY(0) - 10, 18, "TA");
        canvas->ResetAllName();
        wxString shown;
        Answer([&](MyEditTextDialog& d) {
            k.replace(*d.textField);
            wxTheApp->ProcessPendingEvents();
            shown = d.textField->GetValue();
        });
        TextTool(PX(0), PY(0));
        EXPECT_TRUE(FromWx(shown) == replaced) << around(FromWx(shown));
        EXPECT_TRUE(t->text == replaced) << around(t->text);
    }
}
