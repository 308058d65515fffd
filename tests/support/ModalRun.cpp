#include "support/ModalRun.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <vector>

#include "base/Prompt.h"
#include "support/RealInput.h"

namespace modalrun {

namespace {
std::vector<const wxDialog*> running;

// The box RunBox waits for: what to do in it, the box once it opens, and
// whether it has answered and the program gone on from it.
struct Box {
    const std::function<void(wxDialog&)>* act = nullptr;
    wxDialog* dialog = nullptr;
    bool answered = false;
    bool ended = false;
};
Box box;

// The toolkit runs its boxes in a loop of the window system's own, which
// runs this once the box is there.
gboolean actInBox(gpointer) {
    GtkWidget* widget = box.dialog->GetHandle();
    const gulong answer = g_signal_connect(
        widget, "response",
        G_CALLBACK(+[](GtkDialog*, gint, gpointer answered) { *static_cast<bool*>(answered) = true; }), &box.answered);
    const auto shown = PumpUntil("the box on the screen", [widget] { return gtk_widget_get_mapped(widget); });
    EXPECT_TRUE(shown);
    if (shown) (*box.act)(*box.dialog);
    const auto answered = PumpUntil("the box to answer", [] { return box.answered; });
    if (!answered) {
        ADD_FAILURE() << answered.message();
        gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_DELETE_EVENT);
    }
    g_signal_handler_disconnect(widget, answer);
    box.ended = true;
    return G_SOURCE_REMOVE;
}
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

void RunBox(const std::function<void()>& open, const std::function<void(wxDialog&)>& act) {
    box = Box{&act};
    open();
    // Seen only once the program has left the box's loop and the handler
    // that opened it.
    EXPECT_TRUE(PumpUntil("a box to open and end", [] { return box.ended; }));
    box = Box{};
}

bool Allowed(wxDialog* dialog) {
    if (std::find(running.begin(), running.end(), dialog) != running.end()) return true;
    if (!box.act || box.dialog) return false;
    box.dialog = dialog;
    g_idle_add(actInBox, nullptr);
    return true;
}

void Escape(wxWindow* focus) {
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_ESCAPE;
    key.SetEventObject(focus);
    focus->ProcessWindowEvent(key);
}

void CloseBox(wxDialog& dialog) { dialog.Close(); }

void EscapeInBox(wxDialog& box) {
    GtkWidget* widget = box.GetHandle();
    GdkWindow* window = gtk_widget_get_window(widget);
    int x = 0, y = 0;
    gdk_window_get_origin(window, &x, &y);
    ASSERT_TRUE(PointerTo(wxPoint(x + gdk_window_get_width(window) / 2, y + gdk_window_get_height(window) / 2)));
    // There is no window manager to give the new box the keys, which the
    // main window took when it was shown.
    gtk_window_present(GTK_WINDOW(widget));
    ASSERT_TRUE(PumpUntil("the keys in the box", [widget] { return gtk_window_is_active(GTK_WINDOW(widget)); }));
    wxUIActionSimulator().Char(WXK_ESCAPE);
}

}  // namespace modalrun
