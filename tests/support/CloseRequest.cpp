// Apart from the tests that include the model: the window system's and
// GTK's headers name what the model names too.

#include "support/CloseRequest.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/window.h>

void RequestClose(wxWindow* w) {
    GdkWindow* window = gtk_widget_get_window(w->GetHandle());
    Display* display = GDK_WINDOW_XDISPLAY(window);
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = GDK_WINDOW_XID(window);
    ev.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, ev.xclient.window, False, NoEventMask, &ev);
    XFlush(display);
}

struct CloseRequests::Hook {
    GtkWidget* widget = nullptr;
    gulong handler = 0;
    int count = 0;
};

CloseRequests::CloseRequests(wxWindow* w) : hook(std::make_unique<Hook>()) {
    hook->widget = w->GetHandle();
    // Every event of the widget passes here before its own signal, which the
    // toolkit's handler takes.
    hook->handler = g_signal_connect(hook->widget, "event", G_CALLBACK(+[](GtkWidget*, GdkEvent* e, gpointer h) {
                                         if (e->type == GDK_DELETE) static_cast<Hook*>(h)->count++;
                                         return FALSE;
                                     }),
                                     hook.get());
}

CloseRequests::~CloseRequests() { g_signal_handler_disconnect(hook->widget, hook->handler); }

int CloseRequests::Count() const { return hook->count; }
