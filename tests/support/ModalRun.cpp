#include "support/ModalRun.h"

#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/event.h>

#include <algorithm>
#include <vector>

#include "base/Prompt.h"
#include "support/RealInput.h"

namespace modalrun {

namespace {
std::vector<const wxDialog*> running;
}  // namespace

int Run(wxDialog& dialog, const std::function<void(wxDialog&)>& act) {
    running.push_back(&dialog);
    dialog.CallAfter([&dialog, &act] {
        const auto shown = PumpUntil("the dialog on the screen", [&] { return dialog.IsShownOnScreen(); });
        EXPECT_TRUE(shown);
        if (shown) act(dialog);
        const auto ended = PumpUntil("the dialog to end", [&] { return !dialog.IsModal(); });
        if (!ended) {
            ADD_FAILURE() << ended.message();
            dialog.EndModal(wxID_NONE);
        }
    });
    ToolkitPrompter toolkit;
    const int code = toolkit.RunModal(dialog);
    running.erase(std::find(running.begin(), running.end(), &dialog));
    return code;
}

bool Allowed(const wxDialog* dialog) { return std::find(running.begin(), running.end(), dialog) != running.end(); }

void Escape(wxWindow* focus) {
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_ESCAPE;
    key.SetEventObject(focus);
    focus->ProcessWindowEvent(key);
}

void CloseBox(wxDialog& dialog) { dialog.Close(); }

}  // namespace modalrun
