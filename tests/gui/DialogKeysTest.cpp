// Enter and Escape in the dialogs, with the real keyboard of the test
// display: Enter in a one-line field or a name box presses OK, Enter in a
// text of several lines starts a new line, and Escape presses Cancel. No
// dialog takes Escape or its close box as OK, the text dialog, which has no
// Cancel button, included; nor does the quit question, a box of the
// toolkit's own.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "base/TextCodec.h"
#include "commands/AnglePropertyDialog.h"
#include "commands/AnimationDialog.h"
#include "commands/AppearanceDialog.h"
#include "commands/BracketPropertyDialog.h"
#include "commands/GraphDialog.h"
#include "commands/ScriptDialog.h"
#include "interaction/AngleDialog.h"
#include "interaction/EditTextDialog.h"
#include "model/Messages.h"
#include "support/CanvasFixture.h"
#include "support/CloseRequest.h"
#include "support/Figures.h"
#include "support/LogReader.h"
#include "support/ModalRun.h"
#include "support/RealInput.h"

namespace {

class DialogKeys : public CanvasFixture {
protected:
    // The button a key pressed in the shown dialog with the focus in the
    // control; wxID_NONE when none was. The press is caught before the
    // dialog ends, so the dialog stays for the next key.
    int ButtonPressedBy(wxDialog& d, wxWindow* focus, int key) {
        int pressed = wxID_NONE;
        auto record = [&pressed](wxCommandEvent& e) { pressed = e.GetId(); };
        d.Bind(wxEVT_BUTTON, record);
        if (!d.IsShown()) {
            d.Show();
            EXPECT_TRUE(PumpUntil("the dialog on screen", [&] { return d.IsShownOnScreen(); }));
            // Keys go to the window under the pointer.
            const wxRect r = d.GetScreenRect();
            wxUIActionSimulator().MouseMove(r.GetLeft() + r.GetWidth() / 2, r.GetTop() + 5);
        }
        focus->SetFocus();
        EXPECT_TRUE(PumpUntil("the focus", [&] { return wxWindow::FindFocus() == focus; })) << "the focus did not arrive";
        wxUIActionSimulator().Char(key);
        PumpUntil("a button press", [&] { return pressed != wxID_NONE; });
        d.Unbind(wxEVT_BUTTON, record);
        return pressed;
    }
};

}  // namespace

TEST_F(DialogKeys, EnterPressesOkAndEscapeCancel) {
    GBracket* b = figures::Bracket(canvas, figures::FreePoint(canvas, 0, 0, "P"), figures::FreePoint(canvas, 1, 0, "Q"),
                                   "br1");
    GAngle* a = canvas->NewAngle(1.0);
    canvas->AssignAngle(a);
    const int slots[5] = {0, 1, 2, 3, 4};
    struct Case {
        const char* what;
        std::function<wxDialog*(std::vector<wxWindow*>&)> make;
        // wxID_NONE: Escape presses no button (EscapeAndTheCloseBoxNeverActAsOk).
        int ok = wxID_OK, cancel = wxID_CANCEL;
    } cases[] = {
        {"graph",
         [&](std::vector<wxWindow*>& at) {
             auto* d = new GraphDialog(frame);
             at = {d->expression, d->rangeFrom, d->rangeTo};
             return d;
         }},
        {"bracket property",
         [&](std::vector<wxWindow*>& at) {
             auto* d = new BracketPropertyDialog(canvas, b);
             at = {d->heightField, d->styleList};
             return d;
         }},
        {"angle property",
         [&](std::vector<wxWindow*>& at) {
             auto* d = new AnglePropertyDialog(canvas, a);
             at = {d->sizeField, d->styleList};
             return d;
         }},
        {"appearance",
         [&](std::vector<wxWindow*>& at) {
             auto* d = new AppearanceDialog(frame, slots, slots, 0);
             at = {d->FindWindow(AppearanceDialog::ID_BACKGROUND_BOX)};
             return d;
         }},
        {"tool angle",
         [&](std::vector<wxWindow*>& at) {
             auto* d = new AngleDialog(frame);
             at = {d->names[0], d->degrees};
             return d;
         },
         ID_ANGLE_OK, ID_ANGLE_CANCEL},
        // With no Cancel button, Escape presses no button.
        {"text",
         [&](std::vector<wxWindow*>& at) {
             auto* d = new MyEditTextDialog(frame, "abc", 12, true, 0, 0, 0);
             at = {d->sizeField};
             return d;
         },
         wxID_OK, wxID_NONE},
    };
    for (const Case& k : cases) {
        std::vector<wxWindow*> places;
        std::unique_ptr<wxDialog> d(k.make(places));
        for (size_t i = 0; i < places.size(); i++) {
            SCOPED_TRACE(testing::Message() << k.what << ", field " << i);
            ASSERT_NE(places[i], nullptr);
            EXPECT_EQ(ButtonPressedBy(*d, places[i], WXK_RETURN), k.ok);
            if (k.cancel != wxID_NONE) {
                EXPECT_EQ(ButtonPressedBy(*d, places[i], WXK_ESCAPE), k.cancel);
            }
        }
        d->Hide();
    }
}

TEST_F(DialogKeys, EnterInTheTextStartsANewLine) {
    MyEditTextDialog d(frame, "abc", 12, true, 0, 0, 0);
    int pressed = wxID_NONE;
    d.Bind(wxEVT_BUTTON, [&pressed](wxCommandEvent& e) { pressed = e.GetId(); });
    d.Show();
    ASSERT_TRUE(PumpUntil("the dialog on screen", [&] { return d.IsShownOnScreen(); }));
    const wxRect r = d.GetScreenRect();
    wxUIActionSimulator().MouseMove(r.GetLeft() + r.GetWidth() / 2, r.GetTop() + 5);
    d.textField->SetFocus();
    d.textField->SetInsertionPointEnd();
    ASSERT_TRUE(PumpUntil("the focus in the text", [&] { return wxWindow::FindFocus() == d.textField; }));
    wxUIActionSimulator().Char(WXK_RETURN);
    EXPECT_TRUE(PumpUntil("a new line in the text", [&] { return d.textField->GetValue() == "abc\n"; })) << d.textField->GetValue();
    EXPECT_EQ(pressed, wxID_NONE);
    d.Hide();
}

TEST_F(DialogKeys, EscapeAndTheCloseBoxNeverActAsOk) {
    GBracket* b = figures::Bracket(canvas, figures::FreePoint(canvas, 0, 0, "P"), figures::FreePoint(canvas, 1, 0, "Q"),
                                   "br1");
    GAngle* a = canvas->NewAngle(1.0);
    canvas->AssignAngle(a);
    const int slots[5] = {0, 1, 2, 3, 4};
    // Every dialog of the program, the control the key is pressed in, and
    // the code it ends with when the child backs out.
    struct Case {
        const char* what;
        std::function<wxDialog*(wxWindow*&)> make;
        int cancel = wxID_CANCEL;
    } cases[] = {
        {"graph",
         [&](wxWindow*& at) {
             auto* d = new GraphDialog(frame);
             at = d->expression;
             return d;
         }},
        {"bracket property",
         [&](wxWindow*& at) {
             auto* d = new BracketPropertyDialog(canvas, b);
             at = d->heightField;
             return d;
         }},
        {"angle property",
         [&](wxWindow*& at) {
             auto* d = new AnglePropertyDialog(canvas, a);
             at = d->sizeField;
             return d;
         }},
        {"appearance",
         [&](wxWindow*& at) {
             auto* d = new AppearanceDialog(frame, slots, slots, 0);
             at = d->FindWindow(AppearanceDialog::ID_BACKGROUND_BOX);
             return d;
         }},
        {"animation",
         [&](wxWindow*& at) {
             auto* d = new AnimationDialog(frame);
             at = d->list;
             return d;
         }},
        {"script",
         [&](wxWindow*& at) {
             auto* d = new ScriptDialog(frame, canvas);
             at = d->editor;
             return d;
         }},
        {"tool angle",
         [&](wxWindow*& at) {
             auto* d = new AngleDialog(frame);
             at = d->degrees;
             return d;
         },
         ID_ANGLE_CANCEL},
        {"text",
         [&](wxWindow*& at) {
             auto* d = new MyEditTextDialog(canvas, "abc", 12, true, 0, 0, 0);
             at = d->textField;
             return d;
         }},
        {"point rename",
         [&](wxWindow*& at) {
             auto* d = new MyEditTextDialog(canvas, "A", 18, false, 0, 0, 0);
             at = d->sizeField;
             return d;
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        wxWindow* at = nullptr;
        std::unique_ptr<wxDialog> d(k.make(at));
        ASSERT_NE(at, nullptr);
        // The real Escape key, with the focus in the control, in the modal run.
        const int escaped = modalrun::Run(*d, [at](wxDialog& shown) {
            const wxRect r = shown.GetScreenRect();
            wxUIActionSimulator().MouseMove(r.GetLeft() + r.GetWidth() / 2, r.GetTop() + 5);
            at->SetFocus();
            // A list takes it in a window of its own within.
            ASSERT_TRUE(PumpUntil("the focus", [&] {
                wxWindow* f = wxWindow::FindFocus();
                return f && (f == at || at->IsDescendant(f));
            }));
            wxUIActionSimulator().Char(WXK_ESCAPE);
        });
        EXPECT_EQ(escaped, k.cancel);
        // The close box.
        EXPECT_EQ(modalrun::Run(*d, [](wxDialog& shown) { modalrun::CloseBox(shown); }), k.cancel);
    }
}

// The quit question, asked by the toolkit's own box, answered with the real
// Escape key or the box's close box: the child went back to the drawing.
// The window stays with it, and nothing of the quit is written.
TEST(QuitQuestionKeys, EscapeAndTheCloseBoxKeepTheDrawing) {
    const struct {
        const char* what;
        std::function<void(MyFrame*)> close;
        std::function<void(wxDialog&)> answer;
    } cases[] = {
        {"Ctrl+Q, then Escape", [](MyFrame*) { wxUIActionSimulator().Char('q', wxMOD_CONTROL); },
         modalrun::EscapeInBox},
        {"the window's close box, then the question's", [](MyFrame* f) { RequestClose(f); },
         [](wxDialog& box) { RequestClose(&box); }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        MyFrame* f = CreateMainFrame();
        wxWeakRef<MyFrame> alive(f);
        figures::FreePoint(f->canvas, 1, 2, "A");
        ASSERT_TRUE(ShowForInput(f));
        const std::string log = ReadTodaysLog();
        // Any other box, a file chooser among them, fails at the guard.
        modalrun::RunBox([&] { k.close(f); },
                         [&](wxDialog& box) {
                             EXPECT_EQ(dynamic_cast<wxMessageDialogBase&>(box).GetMessage(), ToWx(OnCloseMakeSure));
                             k.answer(box);
                         });
        for (int i = 0; i < 3; i++) wxTheApp->ProcessIdle();
        if (!alive) {
            ADD_FAILURE() << "the program ended";
            continue;
        }
        EXPECT_NE(f->canvas->ptHead, nullptr);
        EXPECT_FALSE(std::filesystem::exists("ziRA.pref"));
        EXPECT_EQ(ReadTodaysLog(), log);
        f->Destroy();
        wxTheApp->ProcessIdle();
    }
}
