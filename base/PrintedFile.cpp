#include "base/PrintedFile.h"

// The toolkit keeps GTK's settings of the last print in its native print
// data; GTK's file printer writes where their output URI says.

#include <gtk/gtk.h>
#include <wx/cmndata.h>
#include <wx/gtk/print.h>

#include <cstdlib>
#include <cstring>

std::string PrintedFile(const wxPrintData& data) {
    auto* native = wxDynamicCast(data.GetNativeData(), wxGtkPrintNativeData);
    GtkPrintSettings* settings = native ? native->GetPrintConfig() : nullptr;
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
