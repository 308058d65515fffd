/*
 * Checks the property dialogs of brackets and angles: what they show, what OK writes back, and
 * that Cancel writes nothing. Some tests build a dialog directly on an object and read its
 * controls without showing it. The others select objects and run the property command, with
 * lambdas queued in prompts.p.dialogs standing in for the user: each gets the open dialog, fills
 * it in and returns the button pressed. The queue must therefore follow the order in which the
 * command opens its dialogs, bracket before angle. Colour picks are played from prompts.p.colours
 * in the same way.
 */
#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "base/TextCodec.h"
#include "commands/AnglePropertyDialog.h"
#include "commands/BracketPropertyDialog.h"
#include "model/Messages.h"
#include "support/CanvasFixture.h"
#include "support/DialogInput.h"
#include "support/Figures.h"
#include "support/LogReader.h"
#include "tests/gui/ScriptTestSupport.h"

using dialoginput::Choose;
using dialoginput::Press;

namespace {

class PropertyTest : public CanvasFixture {
protected:
    // The step ties the two points to the bracket as its inputs and output. The save and open test
    // depends on it, as it finds the reloaded bracket through its step.
    GBracket* Bracket(const char* name) {
        GPoint* p = figures::FreePoint(canvas, 0, 0, "P");
        GPoint* q = figures::FreePoint(canvas, 1, 0, "Q");
        GBracket* b = canvas->NewBracket(p, q);
        b->name = name;
        GConst* s = canvas->NewConst(CONST_BRACKET);
        s->PInput1 = p;
        s->PInput2 = q;
        s->BracketOutput = b;
        canvas->AssignBracket(b);
        return b;
    }
    // Unlike Bracket, this makes no construction step; the tests here use the angle's look and
    // selection, which need none.
    GAngle* Angle(const char* name) {
        GAngle* a = canvas->NewAngle(1.0);
        a->name = name;
        canvas->AssignAngle(a);
        return a;
    }
};

// Everything the property command may change in a bracket, for comparisons.
struct BracketLook {
    // A negative kind means the caption is shown; from 0 up it is an index into the style list.
    int kind, red, green, blue;
    double height;
    std::string caption;
    // Heights are compared exactly, since an untouched bracket must keep the very same value.
    bool operator==(const BracketLook& o) const {
        return kind == o.kind && red == o.red && green == o.green && blue == o.blue && height == o.height &&
               caption == o.caption;
    }
};
// Copies the values, so a look taken before the command does not follow later edits of the
// bracket.
BracketLook lookOf(const GBracket* b) { return {b->kind, b->red, b->green, b->blue, b->height, b->caption}; }

}  // namespace

TEST_F(PropertyTest, BracketDialogShowsTheBracketsModeAndValues) {
    struct Case {
        int kind;
        double height;
        const char* caption;
        bool captionMode;
        const char* listText;
        const char* heightText;
    };
    // Any negative kind here, -3 as well as -1, opens in caption mode with the list resting on its
    // first entry, Simple. Heights are shown with three decimals, so 0.3 reads 0.300.
    const Case cases[] = {
        {0, 0.3, "", false, "Simple", "0.300"},
        {-1, 0.3, "AB = {br1_}", true, "Simple", "0.300"},
        {4, -0.25, "", false, "Check", "-0.250"},
        // A style the table lacks: an empty box, still the style mode.
        {7, 0.3, "", false, "", "0.300"},
        {-3, 0.3, "c", true, "Simple", "0.300"},
    };
    GBracket* b = Bracket("br1");
    b->red = 1;
    b->green = 22;
    b->blue = 255;
    for (const Case& c : cases) {
        b->kind = c.kind;
        b->height = c.height;
        b->caption = c.caption;
        // Built anew for each case, because the dialog must pick up the kind, height and caption
        // just set.
        BracketPropertyDialog d(canvas, b);
        EXPECT_EQ(FromWx(d.GetTitle()), ToolText_Property);
        EXPECT_EQ(d.nameField->GetValue(), "br1");
        EXPECT_FALSE(d.nameField->IsEditable());
        EXPECT_EQ(d.captionRadio->GetValue(), c.captionMode) << c.kind;
        EXPECT_EQ(d.styleRadio->GetValue(), !c.captionMode) << c.kind;
        EXPECT_EQ(d.captionField->IsEnabled(), c.captionMode) << c.kind;
        EXPECT_EQ(d.styleList->IsEnabled(), !c.captionMode) << c.kind;
        EXPECT_EQ(FromWx(d.captionField->GetValue()), c.caption);
        EXPECT_EQ(d.styleList->GetValue(), c.listText) << c.kind;
        EXPECT_EQ(d.heightField->GetValue(), c.heightText);
        // The three texts run together: 1, 22 and 255 give 122255.
        EXPECT_EQ(d.RedText() + d.GreenText() + d.BlueText(), "122255");
        // Five entries cover kinds 0 to 4, which is why kind 7 above finds no name.
        EXPECT_EQ(d.styleList->GetCount(), 5u);
    }
}

TEST_F(PropertyTest, SwitchingModesKeepsTheCaption) {
    GBracket* b = Bracket("br1");
    b->kind = -1;
    b->caption = "AB";
    BracketPropertyDialog d(canvas, b);
    Choose(d.styleRadio);
    EXPECT_FALSE(d.captionRadio->GetValue());
    EXPECT_FALSE(d.captionField->IsEnabled());
    EXPECT_TRUE(d.styleList->IsEnabled());
    Choose(d.captionRadio);
    EXPECT_TRUE(d.captionField->IsEnabled());
    EXPECT_FALSE(d.styleList->IsEnabled());
    EXPECT_EQ(d.captionField->GetValue(), "AB");
    EXPECT_EQ(d.styleList->GetValue(), "Simple");
}

TEST_F(PropertyTest, TheRgbButtonStartsFromBlackAndOnlyAPickFillsTheFields) {
    GBracket* b = Bracket("br1");
    b->red = 100;
    GAngle* a = Angle("ag1");
    BracketPropertyDialog bd(canvas, b);
    AnglePropertyDialog ad(canvas, a);
    for (PropertyDialog* d : {static_cast<PropertyDialog*>(&bd), static_cast<PropertyDialog*>(&ad)}) {
        // The two ids belong to different enums, so both are cast to int to give the conditional
        // one type.
        int rgb = d == &bd ? int(BracketPropertyDialog::ID_RGB) : int(AnglePropertyDialog::ID_RGB);
        prompts.p.calls.clear();
        // Text that is no number shows that a cancelled pick leaves the field alone rather than
        // rewriting it from a parsed value.
        d->rField->SetValue("typed");
        // One answer for each press: -1 is a cancelled pick, the others are 0xRRGGBB, so 0x10203F
        // fills in 16, 32 and 63.
        prompts.p.colours = {-1, 0x10203F, 0xFFFFFF};
        Press(d, rgb);
        EXPECT_EQ(d->RedText(), "typed");
        Press(d, rgb);
        EXPECT_EQ(d->RedText() + "," + d->GreenText() + "," + d->BlueText(), "16,32,63");
        Press(d, rgb);
        EXPECT_EQ(d->BlueText(), "255");
        ASSERT_EQ(prompts.p.calls.size(), 3u);
        for (const auto& call : prompts.p.calls) {
            EXPECT_EQ(call.kind, "colour");
            // The picker starts from black each time, though the bracket's red is 100 and the
            // fields hold 16,32,63 by the third press.
            EXPECT_EQ(call.text, "0,0,0");
        }
    }
}

TEST_F(PropertyTest, AngleDialogShowsTheMark) {
    GAngle* a = Angle("ag1");
    a->size = 55;
    a->red = 3;
    a->green = 4;
    a->blue = 5;
    struct Case {
        int style;
        const char* shown;
    };
    // Styles 5 and -1 lie outside the list on either side and leave the box empty.
    for (const Case& c : {Case{0, "Simple"}, Case{1, "Double"}, Case{4, "Circle"}, Case{5, ""}, Case{-1, ""}}) {
        a->style = c.style;
        AnglePropertyDialog d(canvas, a);
        EXPECT_EQ(FromWx(d.GetTitle()), ToolText_Property);
        EXPECT_EQ(d.nameField->GetValue(), "ag1");
        EXPECT_FALSE(d.nameField->IsEditable());
        EXPECT_EQ(d.styleList->GetValue(), c.shown) << c.style;
        EXPECT_EQ(d.sizeField->GetValue(), "55");
        EXPECT_EQ(d.RedText() + d.GreenText() + d.BlueText(), "345");
    }
}

TEST_F(PropertyTest, NothingSelectedOpensNothing) {
    Bracket("br1");
    Angle("ag1");
    canvas->OnProperty();
    EXPECT_TRUE(prompts.p.calls.empty());
}

TEST_F(PropertyTest, BracketFirstThenAngleAndOnlyTheFirstSelectedOfEach) {
    GBracket* b1 = Bracket("br1");
    GBracket* b2 = Bracket("br2");
    GAngle* a1 = Angle("ag1");
    GAngle* a2 = Angle("ag2");
    // The later object of each kind is selected first, so that the first selected differs from the
    // first created.
    canvas->Sethilighted(b2);
    canvas->Sethilighted(b1);
    canvas->Sethilighted(a2);
    canvas->Sethilighted(a1);
    const BracketLook b1Before = lookOf(b1);
    int steps = 0;
    for (GConst* s = canvas->cnHead; s; s = s->next) steps++;
    const int redo = canvas->redoCount;
    const std::string log = ReadTodaysLog();

    std::vector<std::string> order;
    // The order of the queue is itself under test: a dialog of another type is noted as "other"
    // and cancelled, and the comparison of order then fails.
    prompts.p.dialogs.push_back([&](wxDialog& d) {
        auto* bd = dynamic_cast<BracketPropertyDialog*>(&d);
        order.push_back(bd ? "bracket" : "other");
        if (!bd) return wxID_CANCEL;
        EXPECT_EQ(bd->nameField->GetValue(), "br2");
        Choose(bd->captionRadio);
        bd->captionField->SetValue("a,b;c");
        bd->heightField->SetValue("-0.5");
        // Three kinds of odd colour text: 300 is out of range and leaves the red as it was, 12abc
        // counts as its leading 12, and an empty field gives 0.
        bd->rField->SetValue("300");
        bd->gField->SetValue("12abc");
        bd->bField->SetValue("");
        return wxID_OK;
    });
    prompts.p.dialogs.push_back([&](wxDialog& d) {
        auto* ad = dynamic_cast<AnglePropertyDialog*>(&d);
        order.push_back(ad ? "angle" : "other");
        if (!ad) return wxID_CANCEL;
        EXPECT_EQ(ad->nameField->GetValue(), "ag2");
        ad->styleList->SetValue("Circle");
        ad->sizeField->SetValue("100");
        return wxID_OK;
    });
    const int b2Red = b2->red;
    dialoginput::Command(frame, CMD_PROPERTY);

    EXPECT_EQ(order, (std::vector<std::string>{"bracket", "angle"}));
    EXPECT_EQ(b2->kind, -1);
    EXPECT_EQ(b2->caption, "a,b;c");
    EXPECT_DOUBLE_EQ(b2->height, -0.5);
    EXPECT_EQ(b2->red, b2Red);
    EXPECT_EQ(b2->green, 12);
    EXPECT_EQ(b2->blue, 0);
    EXPECT_EQ(a2->style, 4);
    EXPECT_EQ(a2->size, 100);
    EXPECT_TRUE(lookOf(b1) == b1Before);
    EXPECT_EQ(a1->size, 40);
    // A change of look is no step: no new step, undo entry or log line.
    int after = 0;
    for (GConst* s = canvas->cnHead; s; s = s->next) after++;
    EXPECT_EQ(after, steps);
    EXPECT_EQ(canvas->redoCount, redo);
    EXPECT_EQ(ReadTodaysLog(), log);
    // The command leaves the selection alone, so both brackets are still selected.
    EXPECT_EQ(canvas->selBrackets.count, 2);
}

TEST_F(PropertyTest, CancelLeavesTheObjectsExactlyAsTheyWere) {
    GBracket* b = Bracket("br1");
    GAngle* a = Angle("ag1");
    canvas->Sethilighted(b);
    canvas->Sethilighted(a);
    const BracketLook before = lookOf(b);
    const int style = a->style, size = a->size, red = a->red;
    // One colour for the RGB press in each dialog, so both have a picked colour to discard.
    prompts.p.colours = {0x112233, 0x445566};
    prompts.p.dialogs.push_back([](wxDialog& d) {
        // Casting to a reference throws if another dialog opens, so a wrong order cannot pass
        // unnoticed.
        auto& bd = dynamic_cast<BracketPropertyDialog&>(d);
        Press(&bd, BracketPropertyDialog::ID_RGB);
        Choose(bd.captionRadio);
        bd.captionField->SetValue("x");
        bd.heightField->SetValue("0.1");
        return wxID_CANCEL;
    });
    prompts.p.dialogs.push_back([](wxDialog& d) {
        auto& ad = dynamic_cast<AnglePropertyDialog&>(d);
        Press(&ad, AnglePropertyDialog::ID_RGB);
        ad.styleList->SetValue("Double");
        ad.sizeField->SetValue("50");
        return wxID_CANCEL;
    });
    canvas->OnProperty();
    EXPECT_TRUE(lookOf(b) == before);
    EXPECT_EQ(a->style, style);
    EXPECT_EQ(a->size, size);
    EXPECT_EQ(a->red, red);
    // Both lambdas must have run; otherwise the unchanged values would prove nothing. It also
    // shows that cancelling the bracket's dialog does not keep the angle's from opening.
    EXPECT_TRUE(prompts.p.dialogs.empty());
}

TEST_F(PropertyTest, ACaptionTypedHereSurvivesSaveAndOpen) {
    GBracket* b = Bracket("br1");
    canvas->Sethilighted(b);
    // The comma, semicolon, backslash and braces are characters a script could take for its own
    // syntax. The hex escape ends at the underscore, which is no hex digit.
    const char* const caption = "a,b;c \\ \x93_ {br1_}";  // with a backslash and a kanji
    prompts.p.dialogs.push_back([&](wxDialog& d) {
        auto& bd = dynamic_cast<BracketPropertyDialog&>(d);
        Choose(bd.captionRadio);
        bd.captionField->SetValue(ToWx(caption));
        return wxID_OK;
    });
    canvas->OnProperty();
    // Checked before saving, so that a later mismatch points to the save or the load and not to
    // the dialog.
    ASSERT_EQ(b->caption, caption);
    canvas->scriptText = scripttest::Document(canvas);
    ASSERT_EQ(canvas->const_src2cns(true, true), 1);
    // The bracket is looked up by name after the load, rather than through b, so that the checks
    // read what the script produced.
    GConst* s = scripttest::StepNamed(canvas, "br1");
    ASSERT_TRUE(s && s->BracketOutput);
    EXPECT_EQ(s->BracketOutput->caption, caption);
    EXPECT_EQ(s->BracketOutput->kind, -1);
}
