// The toolbar as rows of labelled picture tools. Every tool stays visible at
// any window width: a row that would not fit pushes tools into one more row.
// States follow the toolkit toolbar's: a check tool flips on a click, a radio
// tool is pressed and releases the others. The radio tools are all tool
// modes, of which one is in force, so they form one group even where a
// plain tool stands between them.

#include "app/ToolRows.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include "app/CommandIds.h"
#include "base/TextCodec.h"

namespace {

// Lays the items out in a given number of rows without looking at any width, and reports through
// right where the widest row's last tool ends, so that LayoutToolRows can test the fit. One
// rectangle is pushed per item, separators included, which lets Realize pair them by index.
ToolRowsLayout layoutIn(const std::vector<ToolKind>& kinds, int rows, const ToolMetrics& m, int* right) {
    int tools = static_cast<int>(std::count_if(kinds.begin(), kinds.end(), [](ToolKind k) { return k != TOOL_SEPARATOR; }));
    // Tools per row, rounded up: 7 tools in 3 rows give (7 + 2) / 3 = 3, filled as 3, 3 and 1.
    // rows is a divisor and must be at least 1.
    int perRow = std::max(1, (tools + rows - 1) / rows);
    ToolRowsLayout out;
    out.rows = rows;
    out.height = rows * m.cellH + 2 * m.margin;
    int x = m.margin, row = 0, inRow = 0;
    *right = 0;
    for (size_t i = 0; i < kinds.size(); i++) {
        int y = m.margin + row * m.cellH;
        if (kinds[i] == TOOL_SEPARATOR) {
            bool last = std::none_of(kinds.begin() + i, kinds.end(), [](ToolKind k) { return k != TOOL_SEPARATOR; });
            if (inRow == 0 || inRow == perRow || last) {
                // The rectangle without width keeps the indexes in step with the items; OnPaint
                // skips it.
                out.rects.push_back(wxRect(x, y, 0, m.cellH));
            } else {
                out.rects.push_back(wxRect(x, y, m.separatorW, m.cellH));
                x += m.separatorW;
            }
            continue;
        }
        // The row breaks only when a further tool arrives, so a separator met before that still
        // belongs to the full row and takes no room.
        if (inRow == perRow) {
            row++;
            inRow = 0;
            x = m.margin;
            y = m.margin + row * m.cellH;
        }
        out.rects.push_back(wxRect(x, y, m.cellW, m.cellH));
        x += m.cellW;
        inRow++;
        *right = std::max(*right, x);
    }
    return out;
}

}  // namespace

ToolRowsLayout LayoutToolRows(const std::vector<ToolKind>& kinds, int minRows, int width, const ToolMetrics& m) {
    int tools = static_cast<int>(std::count_if(kinds.begin(), kinds.end(), [](ToolKind k) { return k != TOOL_SEPARATOR; }));
    int rows = std::max(1, minRows);
    // Ends at the latest with one tool per row, which more rows could not make narrower. With 10
    // tools, no separators, a 52-pixel cell and a margin of 2, two rows need 2 + 5 * 52 + 2 = 264
    // pixels; in a width of 200, three rows need 212 and four need 160, so four are used.
    for (;;) {
        int right = 0;
        ToolRowsLayout l = layoutIn(kinds, rows, m, &right);
        // A window not laid out yet (width 0) keeps the asked rows.
        if (width <= 0 || right + m.margin <= width || rows >= tools) return l;
        rows++;
    }
}

wxBEGIN_EVENT_TABLE(ToolRows, wxWindow)
    EVT_PAINT(ToolRows::OnPaint)
    EVT_SIZE(ToolRows::OnSize)
    EVT_LEFT_DOWN(ToolRows::OnLeftDown)
    // A double click is a second click on the tool.
    EVT_LEFT_DCLICK(ToolRows::OnLeftDown)
    EVT_LEFT_UP(ToolRows::OnLeftUp)
    EVT_MOTION(ToolRows::OnMotion)
    EVT_LEAVE_WINDOW(ToolRows::OnLeave)
    EVT_MOUSE_CAPTURE_LOST(ToolRows::OnCaptureLost)
wxEND_EVENT_TABLE()

ToolRows::ToolRows(wxWindow* parent, wxWindowID id) : wxWindow(parent, id) {
    // wxAutoBufferedPaintDC requires this style; OnPaint then fills the whole background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The label sits under the picture: picture, gap, one line of text.
    metrics_.cellH = 4 + 24 + 2 + GetCharHeight() + 4;
}

// hover_ and armed_ are indexes into items_, so they must go with the items. A press in progress
// is dropped and its mouse capture given back.
void ToolRows::ClearTools() {
    items_.clear();
    hover_ = armed_ = -1;
    if (HasCapture()) ReleaseMouse();
    UnsetToolTip();
}

// A null label or help becomes an empty string, as std::string cannot be built from null. The tool
// starts enabled and released, so states must be applied anew after a rebuild, and it has no cell
// until Realize runs.
void ToolRows::AddTool(const ToolSpec& tool, const wxBitmap& picture, const wxBitmap& greyed) {
    Item it;
    it.id = tool.id;
    it.kind = tool.kind;
    it.label = tool.label ? tool.label : "";
    it.shortHelp = tool.shortHelp ? tool.shortHelp : "";
    it.picture = picture;
    it.greyed = greyed;
    items_.push_back(it);
}

void ToolRows::AddSeparator() {
    Item it;
    it.kind = TOOL_SEPARATOR;
    items_.push_back(it);
}

void ToolRows::SetRows(int minRows) { minRows_ = std::max(1, minRows); }

std::vector<ToolKind> ToolRows::kinds() const {
    std::vector<ToolKind> k;
    for (const Item& it : items_) k.push_back(it.kind);
    return k;
}

// Must follow a change of tools or rows: apart from a resize, nothing else places the cells.
void ToolRows::Realize() {
    layout_ = LayoutToolRows(kinds(), minRows_, GetClientSize().x, metrics_);
    for (size_t i = 0; i < items_.size(); i++) items_[i].rect = layout_.rects[i];
    Refresh(false);
}

int ToolRows::HeightFor(int width) const { return LayoutToolRows(kinds(), minRows_, width, metrics_).height; }

int ToolRows::indexOf(int id) const {
    // Separators carry 0, so a lookup by number must not match it.
    if (id == 0) return -1;
    for (size_t i = 0; i < items_.size(); i++)
        if (items_[i].id == id) return static_cast<int>(i);
    return -1;
}

int ToolRows::indexAt(const wxPoint& p) const {
    for (size_t i = 0; i < items_.size(); i++)
        if (items_[i].kind != TOOL_SEPARATOR && items_[i].rect.Contains(p)) return static_cast<int>(i);
    return -1;
}

const ToolRows::Item* ToolRows::FindTool(int id) const {
    int i = indexOf(id);
    return i < 0 ? nullptr : &items_[i];
}

int ToolRows::GetToolsCount() const {
    return static_cast<int>(std::count_if(items_.begin(), items_.end(), [](const Item& it) { return it.kind != TOOL_SEPARATOR; }));
}

void ToolRows::EnableTool(int id, bool enable) {
    int i = indexOf(id);
    if (i < 0 || items_[i].enabled == enable) return;
    items_[i].enabled = enable;
    RefreshRect(items_[i].rect, false);
}

// Plain tools hold no pressed state. Releasing a radio tool presses no other, so the group may be
// left with none down.
void ToolRows::ToggleTool(int id, bool pressed) {
    int i = indexOf(id);
    if (i < 0 || items_[i].kind == TOOL_NORMAL || items_[i].pressed == pressed) return;
    if (pressed && items_[i].kind == TOOL_RADIO) {
        pressRadio(i);
        return;
    }
    items_[i].pressed = pressed;
    RefreshRect(items_[i].rect, false);
}

void ToolRows::pressRadio(int index) {
    for (size_t i = 0; i < items_.size(); i++)
        if (items_[i].kind == TOOL_RADIO) items_[i].pressed = static_cast<int>(i) == index;
    Refresh(false);
}

bool ToolRows::GetToolEnabled(int id) const {
    const Item* it = FindTool(id);
    return it && it->enabled;
}

bool ToolRows::GetToolState(int id) const {
    const Item* it = FindTool(id);
    return it && it->pressed;
}

wxRect ToolRows::GetToolRect(int id) const {
    const Item* it = FindTool(id);
    return it ? it->rect : wxRect();
}

wxRect ToolRows::GetToolScreenRect(int id) const {
    wxRect r = GetToolRect(id);
    if (r.IsEmpty()) return r;
    return wxRect(ClientToScreen(r.GetPosition()), r.GetSize());
}

void ToolRows::ClickTool(int id) {
    int i = indexOf(id);
    if (i >= 0) activate(i);
}

// The state changes before the command goes out, so a handler that asks GetToolState sees the new
// one. The event's int carries it too: 1 for a check tool just pressed, 0 for one just released or
// for a plain tool. Clicking a radio tool already down issues its command again.
void ToolRows::activate(int index) {
    Item& it = items_[index];
    if (!it.enabled) return;
    if (it.kind == TOOL_CHECK) {
        it.pressed = !it.pressed;
    } else if (it.kind == TOOL_RADIO) {
        pressRadio(index);
    }
    Refresh(false);
    wxCommandEvent ev(wxEVT_TOOL, ToolkitId(it.id));
    ev.SetEventObject(this);
    ev.SetInt(it.pressed ? 1 : 0);
    // The handler may rebuild the toolbar: nothing of it is used afterwards.
    HandleWindowEvent(ev);
}

void ToolRows::setHover(int index) {
    if (index == hover_) return;
    // hover_ still names the old cell here, which must be redrawn without its highlight.
    if (hover_ >= 0 && hover_ < static_cast<int>(items_.size())) RefreshRect(items_[hover_].rect, false);
    hover_ = index;
    if (index < 0) {
        UnsetToolTip();
        return;
    }
    RefreshRect(items_[index].rect, false);
    if (items_[index].shortHelp.empty()) UnsetToolTip();
    else SetToolTip(ToWx(items_[index].shortHelp));
}

void ToolRows::OnSize(wxSizeEvent& e) {
    Realize();
    e.Skip();
}

// Only arms the tool; the command waits for OnLeftUp. The capture brings the release here even
// when the pointer has left the window.
void ToolRows::OnLeftDown(wxMouseEvent& e) {
    int i = indexAt(e.GetPosition());
    if (i < 0 || !items_[i].enabled) return;
    armed_ = i;
    if (!HasCapture()) CaptureMouse();
    RefreshRect(items_[i].rect, false);
}

void ToolRows::OnLeftUp(wxMouseEvent& e) {
    // armed_ is cleared and the mouse released before activate, whose handler may rebuild the
    // toolbar. Letting go anywhere but over the armed tool cancels the click.
    int armed = armed_;
    armed_ = -1;
    if (HasCapture()) ReleaseMouse();
    if (armed < 0) return;
    RefreshRect(items_[armed].rect, false);
    if (indexAt(e.GetPosition()) == armed) activate(armed);
}

void ToolRows::OnMotion(wxMouseEvent& e) { setHover(indexAt(e.GetPosition())); }

void ToolRows::OnLeave(wxMouseEvent&) { setHover(-1); }

// The capture is already gone, so there is nothing to release; the press is dropped without a
// command.
void ToolRows::OnCaptureLost(wxMouseCaptureLostEvent&) {
    armed_ = -1;
    Refresh(false);
}

void ToolRows::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    dc.SetBackground(wxBrush(face));
    dc.Clear();
    dc.SetFont(GetFont());
    wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
    wxColour greyText = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    for (size_t i = 0; i < items_.size(); i++) {
        const Item& it = items_[i];
        const wxRect& r = it.rect;
        if (it.kind == TOOL_SEPARATOR) {
            if (r.width == 0) continue;
            dc.SetPen(wxPen(greyText));
            dc.DrawLine(r.x + r.width / 2, r.y + 6, r.x + r.width / 2, r.GetBottom() - 6);
            continue;
        }
        wxRect box = wxRect(r).Deflate(1);
        // An armed tool looks pressed while the button is held, though its state has not changed
        // yet.
        bool down = it.pressed || static_cast<int>(i) == armed_;
        if (down) {
            dc.SetPen(wxPen(wxColour(70, 120, 200)));
            dc.SetBrush(wxBrush(wxColour(196, 218, 250)));
            dc.DrawRoundedRectangle(box, 5);
        } else if (static_cast<int>(i) == hover_ && it.enabled) {
            dc.SetPen(wxPen(wxColour(160, 180, 210)));
            dc.SetBrush(wxBrush(wxColour(232, 240, 252)));
            dc.DrawRoundedRectangle(box, 5);
        }
        // A disabled tool without a valid grey picture shows its normal one; its label still turns
        // grey.
        const wxBitmap& pic = it.enabled || !it.greyed.IsOk() ? it.picture : it.greyed;
        if (pic.IsOk()) dc.DrawBitmap(pic, r.x + (r.width - pic.GetWidth()) / 2, r.y + 4, true);
        wxString label = ToWx(it.label);
        wxSize ext = dc.GetTextExtent(label);
        dc.SetTextForeground(it.enabled ? text : greyText);
        // The same 4, 24 and 2 make up cellH in the constructor, so a change to the picture's
        // height or the gaps must be made in both.
        dc.DrawText(label, r.x + (r.width - ext.x) / 2, r.y + 4 + 24 + 2);
    }
}
