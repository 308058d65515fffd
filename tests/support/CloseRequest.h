#pragma once

// The window system's request that a window close, as a window manager
// sends it when the close button of the window's frame is pressed; the
// toolkit, not the test, decides what becomes of it.

#include <memory>

class wxWindow;

// Sends w, a shown top-level window, the request to close.
void RequestClose(wxWindow* w);

// Counts the close requests that reach w, before the toolkit judges them.
class CloseRequests {
public:
    explicit CloseRequests(wxWindow* w);
    ~CloseRequests();
    CloseRequests(const CloseRequests&) = delete;
    CloseRequests& operator=(const CloseRequests&) = delete;
    int Count() const;

private:
    struct Hook;
    std::unique_ptr<Hook> hook;
};
