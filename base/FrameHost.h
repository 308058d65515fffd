#pragma once

// What the canvas, the painters, the tools and the commands need of the main
// window, and no more: the main window implements it, and a canvas made
// without one (in tests) has none. Commands reach the toolbar and the menus
// through it, so nothing below the application knows the frame's type.

#include <string>

class wxString;
class wxWindow;

class FrameHost {
public:
    virtual ~FrameHost() = default;

    // The window dialogs open over.
    virtual wxWindow* DialogParent() = 0;
    // Repaints the whole window: toolbar and canvas.
    virtual void RefreshWindow() = 0;
    // Shows text (code page 932) in the first field of the status bar.
    virtual void ShowStatus(const std::string& text) = 0;
    // The window's title: the document's name follows a save.
    virtual void ShowTitle(const wxString& title) = 0;

    // Lays the toolbar out in at least rows rows, rebuilding it when that
    // changes.
    virtual void SetToolbarRows(int rows) = 0;
    // Builds the toolbar again for the canvas's interaction style; keeps the
    // canvas's tool mode.
    virtual bool RecreateToolbar() = 0;
    // Brings the tools' enabled and pressed states up to date with the zoom,
    // the style and the selection.
    virtual void enableToolbar() = 0;
    // Shows the tool of a command number pressed or released; a number not
    // on the toolbar is ignored. Pressing a radio tool releases the others.
    virtual void ToggleTool(int command, bool pressed) = 0;
    // Checks or clears the menu item of a command number, if there is one.
    virtual void CheckCommand(int command, bool on) = 0;
};
