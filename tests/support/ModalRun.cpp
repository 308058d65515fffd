#include "support/ModalRun.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <wx/cmndata.h>
#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/gtk/print.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstring>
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
// Whether PrintToFile runs, since when, and its answer while it waits.
bool printing = false;
wxStopWatch printClock;
guint printAnswer = 0;

// GTK names its file printer in the user's language.
const char* filePrinter() { return g_dgettext("gtk30", "Print to File"); }

// GTK's print dialog, once it is on the screen.
GtkWidget* shownPrintDialog() {
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w; w = w->next)
        if (std::strcmp(G_OBJECT_TYPE_NAME(w->data), "GtkPrintUnixDialog") == 0 &&
            gtk_widget_get_mapped(GTK_WIDGET(w->data)))
            found = GTK_WIDGET(w->data);
    g_list_free(windows);
    return found;
}

// GTK's question whether to replace the file the print dialog names, asked
// in a loop of its own within the dialog's answer, which runs this until
// the question is answered Replace, as a user would; none is asked of a new
// file.
guint replaceAnswer = 0;
gboolean answerReplaceQuestion(gpointer) {
    GtkWidget* question = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w; w = w->next)
        if (GTK_IS_MESSAGE_DIALOG(w->data) && gtk_widget_get_mapped(GTK_WIDGET(w->data)))
            question = GTK_WIDGET(w->data);
    g_list_free(windows);
    if (!question) return G_SOURCE_CONTINUE;
    gtk_dialog_response(GTK_DIALOG(question), GTK_RESPONSE_ACCEPT);
    replaceAnswer = 0;
    return G_SOURCE_REMOVE;
}

// GTK runs its print dialog in a loop of its own, which runs this until the
// dialog has the file printer chosen, as the settings asked, and is told
// Print.
gboolean answerPrintDialog(gpointer) {
    GtkWidget* dialog = shownPrintDialog();
    GObject* printer = nullptr;
    if (dialog) g_object_get(dialog, "selected-printer", &printer, nullptr);
    gchar* name = nullptr;
    if (printer) {
        g_object_get(printer, "name", &name, nullptr);
        g_object_unref(printer);
    }
    const bool chosen = name && std::strcmp(name, filePrinter()) == 0;
    g_free(name);
    if (!chosen && printClock.Time() <= kWaitBoundMs) return G_SOURCE_CONTINUE;
    if (!chosen) ADD_FAILURE() << "waited " << kWaitBoundMs / 1000 << " s for GTK's print dialog with its file printer";
    if (chosen) replaceAnswer = g_timeout_add(realinput::kPollMs, answerReplaceQuestion, nullptr);
    printAnswer = 0;
    if (dialog) gtk_dialog_response(GTK_DIALOG(dialog), chosen ? GTK_RESPONSE_OK : GTK_RESPONSE_CANCEL);
    return G_SOURCE_REMOVE;
}
}  // namespace

PrintOutcome PrintToFile(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data, const std::string& path,
                         std::string& file, const PrintCheck& check) {
    wxPrintData& settings = data.GetPrintData();
    settings.SetPrinterName(wxString::FromUTF8(filePrinter()));
    settings.ConvertToNative();
    if (!path.empty()) {
        gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
        gtk_print_settings_set(wxDynamicCast(settings.GetNativeData(), wxGtkPrintNativeData)->GetPrintConfig(),
                               GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
        g_free(uri);
    }
    printing = true;
    printClock.Start();
    printAnswer = g_timeout_add(realinput::kPollMs, answerPrintDialog, nullptr);
    ToolkitPrompter toolkit;
    const PrintOutcome outcome = toolkit.Print(parent, printout, data, file, check);
    if (printAnswer) g_source_remove(printAnswer);
    printAnswer = 0;
    if (replaceAnswer) g_source_remove(replaceAnswer);
    replaceAnswer = 0;
    printing = false;
    // GTK lists the file of a print it sent among the user's recent ones,
    // once it has learnt its kind; the test's file is taken off before the
    // list is written. A print refused before it began sends nothing.
    gboolean listed = FALSE;
    g_object_get(gtk_settings_get_default(), "gtk-recent-files-enabled", &listed, nullptr);
    GtkRecentManager* recent = gtk_recent_manager_get_default();
    const std::string printed = path.empty() ? file : path;
    gchar* uri = printed.empty() ? nullptr : g_filename_to_uri(printed.c_str(), nullptr, nullptr);
    if (listed && uri && outcome != PrintOutcome::Refused) {
        EXPECT_TRUE(
            PumpUntil("GTK to list the file as recent", [&] { return gtk_recent_manager_has_item(recent, uri); }));
        gtk_recent_manager_remove_item(recent, uri, nullptr);
    }
    g_free(uri);
    return outcome;
}

std::string ChooseFile(wxWindow* parent, const std::string& caption, const std::string& wildcard, bool save,
                       const std::string& defaultName, const std::string& folder, const std::string& path) {
    std::string chosen;
    RunBox(
        [&] {
            ToolkitPrompter toolkit;
            chosen = toolkit.ChooseFile(parent, caption, wildcard, save, defaultName, folder);
        },
        [&](wxDialog& dialog) {
            GtkWidget* widget = dialog.GetHandle();
            GtkFileChooser* chooser = GTK_FILE_CHOOSER(widget);
            if (save) {
                gchar* into = g_path_get_dirname(path.c_str());
                gchar* name = g_path_get_basename(path.c_str());
                gtk_file_chooser_set_current_folder(chooser, into);
                gtk_file_chooser_set_current_name(chooser, name);
                g_free(into);
                g_free(name);
            } else {
                gtk_file_chooser_set_filename(chooser, path.c_str());
            }
            // An opened folder is listed, and its file picked, as it comes.
            const auto holds = PumpUntil("the chooser to hold " + path, [&] {
                gchar* now = gtk_file_chooser_get_filename(chooser);
                const bool same = now && path == now;
                g_free(now);
                return same;
            });
            EXPECT_TRUE(holds);
            if (holds)
                gtk_button_clicked(GTK_BUTTON(gtk_dialog_get_widget_for_response(GTK_DIALOG(widget), GTK_RESPONSE_ACCEPT)));
        });
    return chosen;
}

int ShownWindows() {
    int shown = 0;
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w; w = w->next) shown += gtk_widget_get_visible(GTK_WIDGET(w->data));
    g_list_free(windows);
    return shown;
}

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
    if (printing && wxDynamicCast(dialog, wxGtkPrintDialog)) return true;
    if (std::find(running.begin(), running.end(), dialog) != running.end()) return true;
    // A file chooser is told to the hook twice, by its class and its base.
    if (box.dialog == dialog) return true;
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
