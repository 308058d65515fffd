#pragma once

// The main window's toolbar: labelled picture tools laid out in rows of our
// own, since the toolkit's toolbar keeps to one row and hides what does not
// fit. Tools are addressed by command number; a click issues the same command
// event as the menu item of that number, with its toolkit id.

#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/window.h>

#include "app/ToolbarTools.h"

// Sizes of one tool cell and of a separator, in pixels.
struct ToolMetrics {
    int cellW = 52;
    int cellH = 46;
    int separatorW = 10;
    int margin = 2;
};

// Where the tools go: at least minRows rows, more while a row would not fit
// in width, the tools spread evenly over the rows in order. A separator
// that would open or close a row takes no room. Rectangles follow the items.
struct ToolRowsLayout {
    int rows = 0;
    int height = 0;
    std::vector<wxRect> rects;
};
ToolRowsLayout LayoutToolRows(const std::vector<ToolKind>& kinds, int minRows, int width, const ToolMetrics& m);

class ToolRows : public wxWindow {
public:
    ToolRows(wxWindow* parent, wxWindowID id);

    struct Item {
        int id = 0;
        ToolKind kind = TOOL_NORMAL;
        std::string label;      // code page 932
        std::string shortHelp;  // code page 932; empty for none
        wxBitmap picture, greyed;
        bool enabled = true;
        bool pressed = false;
        wxRect rect;
    };

    // Building: clear, add, then Realize lays the rows out for the width.
    void ClearTools();
    void AddTool(const ToolSpec& tool, const wxBitmap& picture, const wxBitmap& greyed);
    void AddSeparator();
    void SetRows(int minRows);
    void Realize();
    // Height the toolbar needs at a width, and the rows it then has.
    int HeightFor(int width) const;
    int GetRows() const { return layout_.rows; }

    // By command number; a number not on the toolbar is ignored. Pressing
    // a radio tool releases the other radio tools.
    void EnableTool(int id, bool enable);
    void ToggleTool(int id, bool pressed);
    bool GetToolEnabled(int id) const;
    bool GetToolState(int id) const;
    const Item* FindTool(int id) const;
    const std::vector<Item>& Items() const { return items_; }
    int GetToolsCount() const;
    // The tool's cell in this window's and in screen coordinates; empty
    // when the tool is not on the toolbar.
    wxRect GetToolRect(int id) const;
    wxRect GetToolScreenRect(int id) const;
    // What a click on the tool does: nothing when disabled, else toggles
    // it as its kind says and issues its command.
    void ClickTool(int id);

    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

private:
    int indexAt(const wxPoint& p) const;
    int indexOf(int id) const;
    void activate(int index);
    void pressRadio(int index);
    void setHover(int index);
    std::vector<ToolKind> kinds() const;

    void OnPaint(wxPaintEvent&);
    void OnSize(wxSizeEvent&);
    void OnLeftDown(wxMouseEvent&);
    void OnLeftUp(wxMouseEvent&);
    void OnMotion(wxMouseEvent&);
    void OnLeave(wxMouseEvent&);
    void OnCaptureLost(wxMouseCaptureLostEvent&);

    std::vector<Item> items_;
    ToolMetrics metrics_;
    ToolRowsLayout layout_;
    int minRows_ = 2;
    int hover_ = -1;
    int armed_ = -1;

    wxDECLARE_EVENT_TABLE();
};
