#include "base/PrintedFile.h"

// The toolkit keeps GTK's settings of the last print in its native print
// data; GTK's file printer writes where their output URI says.

#include <gtk/gtk.h>
#include <wx/cmndata.h>
#include <wx/gtk/print.h>

#include <cstdlib>
#include <cstring>

namespace {

// The file GTK's file printer writes with settings; "" when they print to a
// printer, or name no local file.
std::string fileOfSettings(GtkPrintSettings* settings) {
    if (!settings) return std::string();
    // Settings that once printed to a file keep its URI when a printer is
    // chosen after. GTK names its file printer in the user's language.
    const char* printer = gtk_print_settings_get_printer(settings);
    if (!printer || std::strcmp(printer, g_dgettext("gtk30", "Print to File")) != 0) return std::string();
    const char* uri = gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_URI);
    gchar* path = uri ? g_filename_from_uri(uri, nullptr, nullptr) : nullptr;
    if (!path) return std::string();
    std::string file(path);
    g_free(path);
    return file;
}

// The print run whose file is looked at first, while it runs.
struct FileCheck {
    const std::function<bool(const std::string&)>* check;
    bool refused;
};
FileCheck* checking = nullptr;

// Called as GTK begins a print, its dialog ended and its settings taken,
// before a page is drawn: GTK writes the file only once the pages are, and
// a print cancelled here writes nothing.
gboolean beforeBeginPrint(GSignalInvocationHint*, guint count, const GValue* values, gpointer) {
    if (!checking || checking->refused || count == 0) return TRUE;
    auto* operation = GTK_PRINT_OPERATION(g_value_get_object(&values[0]));
    const std::string file = fileOfSettings(gtk_print_operation_get_print_settings(operation));
    if (!file.empty() && !(*checking->check)(file)) {
        checking->refused = true;
        gtk_print_operation_cancel(operation);
    }
    return TRUE;
}

}  // namespace

std::string PrintedFile(const wxPrintData& data) {
    auto* native = wxDynamicCast(data.GetNativeData(), wxGtkPrintNativeData);
    return fileOfSettings(native ? native->GetPrintConfig() : nullptr);
}

bool PrintCheckingFile(const std::function<void()>& print, const std::function<bool(const std::string&)>& check) {
    if (!check) {
        print();
        return false;
    }
    // The signal is the class's, made as the class is first used.
    const gpointer type = g_type_class_ref(GTK_TYPE_PRINT_OPERATION);
    const guint signal = g_signal_lookup("begin-print", GTK_TYPE_PRINT_OPERATION);
    FileCheck run{&check, false};
    FileCheck* const outer = checking;
    checking = &run;
    const gulong hook = signal ? g_signal_add_emission_hook(signal, 0, beforeBeginPrint, nullptr, nullptr) : 0;
    print();
    if (hook) g_signal_remove_emission_hook(signal, hook);
    checking = outer;
    g_type_class_unref(type);
    return run.refused;
}

void KeepPrintsOutOfTheWorkingFolder(wxPrintData& data) {
    auto* native = wxDynamicCast(data.GetNativeData(), wxGtkPrintNativeData);
    GtkPrintSettings* settings = native ? native->GetPrintConfig() : nullptr;
    if (!settings || gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_URI) ||
        gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_DIR) ||
        g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS))
        return;
    // The home folder as HOME names it now, else as GLib found it.
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') home = g_get_home_dir();
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_DIR, home);
}
