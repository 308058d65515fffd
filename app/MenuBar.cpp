// The menu bar, read from one table: each row is an item of a menu in order,
// with its command number, text (message table, code page 932; the part
// behind the tab is the accelerator) and kind. The choice items of a submenu
// form one group with one item ticked, the first one at start.

#include <wx/menu.h>

#include "app/CommandIds.h"
#include "app/MyFrame.h"
#include "base/TextCodec.h"
#include "model/Messages.h"

namespace {

enum MenuId { M_FILE, M_EDIT, M_MODE, M_SLIDESHOW, M_THEME, M_POINT, M_LINE, M_ANGLE, M_APPEAR, M_COUNT };
// CHOICE: one of a group of which one is ticked. A radio item would look the
// part, but the toolkit reports no choice of the radio item already ticked,
// and choosing that one must still act (the theme over a changed background,
// the slot given to a new selection): so it is a check item, and ticking it
// unticks the rest of its group.
enum ItemKind { NORMAL, CHECK, CHOICE, SEPARATOR, SUBMENU };

struct MenuRow {
    MenuId menu;
    int id;
    const char* const* text;
    ItemKind kind;
    MenuId submenu;
};

const MenuRow kMenuRows[] = {
    {M_FILE, CMD_NEW, &MenuFileNew, NORMAL, M_COUNT},
    {M_FILE, CMD_OPEN, &MenuFileOpen, NORMAL, M_COUNT},
    {M_FILE, CMD_SAVE, &MenuFileSave, NORMAL, M_COUNT},
    {M_FILE, CMD_SAVE_CSV, &MenuFileSaveCsv, NORMAL, M_COUNT},
    {M_FILE, CMD_SAVE_BMP, &MenuFileSaveBmp, NORMAL, M_COUNT},
    {M_FILE, CMD_LOGFILE, &MenuFileLogfile, CHECK, M_COUNT},
    {M_FILE, 0, nullptr, SEPARATOR, M_COUNT},
    {M_FILE, CMD_PRINT, &MenuFilePrint, NORMAL, M_COUNT},
    {M_FILE, CMD_PAGE_SETUP, &MenuFilePrintSetup, NORMAL, M_COUNT},
    {M_FILE, CMD_PRINT_PREVIEW, &MenuFilePrintPreview, NORMAL, M_COUNT},
    {M_FILE, 0, nullptr, SEPARATOR, M_COUNT},
    {M_FILE, CMD_ABOUT, &MenuFileAbout, NORMAL, M_COUNT},
    {M_FILE, CMD_QUIT, &MenuFileQuit, NORMAL, M_COUNT},

    {M_EDIT, CMD_UNDO, &MenuEditUndo, NORMAL, M_COUNT},
    {M_EDIT, CMD_REDO, &MenuEditRedo, NORMAL, M_COUNT},
    {M_EDIT, 0, nullptr, SEPARATOR, M_COUNT},
    {M_EDIT, CMD_NEXT_SHEET, &MenuNextSheet, NORMAL, M_COUNT},
    {M_EDIT, CMD_PREV_SHEET, &MenuPrevSheet, NORMAL, M_COUNT},
    {M_EDIT, 0, nullptr, SEPARATOR, M_COUNT},
    {M_EDIT, CMD_INSERT_NEW, &MenuInsertNew, NORMAL, M_COUNT},
    {M_EDIT, CMD_INSERT_COPY_FIGURE, &MenuInsertCopyFigure, NORMAL, M_COUNT},
    {M_EDIT, CMD_INSERT_COPY_ALL, &MenuInsertCopyAll, NORMAL, M_COUNT},
    {M_EDIT, CMD_DELETE_SHEET, &MenuDeleteSheet, NORMAL, M_COUNT},
    {M_EDIT, 0, nullptr, SEPARATOR, M_COUNT},
    {M_EDIT, CMD_EDIT_SCRIPT, &MenuEditSource, NORMAL, M_COUNT},
    {M_EDIT, CMD_BENCHMARK, &MenuBenchMark, NORMAL, M_COUNT},

    // No mark shows the style in force: plain items.
    {M_MODE, CMD_GMODE_LUMEN, &MenuGModeLumen, NORMAL, M_COUNT},
    {M_MODE, CMD_GMODE_TARN, &MenuGModeTarn, NORMAL, M_COUNT},
    {M_MODE, CMD_GMODE_PANEL, &MenuGModePanel, NORMAL, M_COUNT},

    {M_SLIDESHOW, CMD_SLIDESHOW_START, &MenuSlideShowStart, NORMAL, M_COUNT},
    {M_SLIDESHOW, CMD_SLIDESHOW_PROPERTY, &MenuSlideShowProperty, NORMAL, M_COUNT},

    // The railroad theme (THM_RAILROAD) has no item.
    {M_THEME, CMD_THEME_STANDARD, &MenuThemeStandard, CHOICE, M_COUNT},
    {M_THEME, CMD_THEME_CAT, &MenuThemeCat, CHOICE, M_COUNT},
    {M_THEME, CMD_THEME_STAR, &MenuThemeStar, CHOICE, M_COUNT},
    {M_THEME, CMD_THEME_SKELETON, &MenuThemeSkeleton, CHOICE, M_COUNT},
    {M_THEME, CMD_THEME_TARN, &MenuThemeTarn, CHOICE, M_COUNT},
    {M_THEME, CMD_THEME_LUMEN, &MenuThemeLumen, CHOICE, M_COUNT},
    {M_THEME, CMD_THEME_PASTEL, &MenuThemePastel, CHOICE, M_COUNT},

    {M_POINT, CMD_POINT_STYLE_0, &MenuPt1, CHOICE, M_COUNT},
    {M_POINT, CMD_POINT_STYLE_0 + 1, &MenuPt2, CHOICE, M_COUNT},
    {M_POINT, CMD_POINT_STYLE_0 + 2, &MenuPt3, CHOICE, M_COUNT},
    {M_POINT, CMD_POINT_STYLE_0 + 3, &MenuPt4, CHOICE, M_COUNT},
    {M_POINT, CMD_POINT_STYLE_0 + 4, &MenuPt5, CHOICE, M_COUNT},

    {M_LINE, CMD_LINE_STYLE_0, &MenuLine1, CHOICE, M_COUNT},
    {M_LINE, CMD_LINE_STYLE_0 + 1, &MenuLine2, CHOICE, M_COUNT},
    {M_LINE, CMD_LINE_STYLE_0 + 2, &MenuLine3, CHOICE, M_COUNT},
    {M_LINE, CMD_LINE_STYLE_0 + 3, &MenuLine4, CHOICE, M_COUNT},
    {M_LINE, CMD_LINE_STYLE_0 + 4, &MenuLine5, CHOICE, M_COUNT},

    {M_ANGLE, CMD_ANGLE_STYLE_0, &MenuAngle1, CHOICE, M_COUNT},
    {M_ANGLE, CMD_ANGLE_STYLE_0 + 1, &MenuAngle2, CHOICE, M_COUNT},
    {M_ANGLE, CMD_ANGLE_STYLE_0 + 2, &MenuAngle3, CHOICE, M_COUNT},
    {M_ANGLE, CMD_ANGLE_STYLE_0 + 3, &MenuAngle4, CHOICE, M_COUNT},
    {M_ANGLE, CMD_ANGLE_STYLE_0 + 4, &MenuAngle5, CHOICE, M_COUNT},

    {M_APPEAR, CMD_SUBMENU_THEME, &MenuAppearTheme, SUBMENU, M_THEME},
    {M_APPEAR, 0, nullptr, SEPARATOR, M_COUNT},
    {M_APPEAR, CMD_SUBMENU_POINT, &MenuAppearPt, SUBMENU, M_POINT},
    {M_APPEAR, CMD_SUBMENU_LINE, &MenuAppearLine, SUBMENU, M_LINE},
    {M_APPEAR, CMD_SUBMENU_ANGLE, &MenuAppearAngle, SUBMENU, M_ANGLE},
    {M_APPEAR, CMD_BACKGROUND, &MenuAppearBG, NORMAL, M_COUNT},
    {M_APPEAR, 0, nullptr, SEPARATOR, M_COUNT},
    {M_APPEAR, CMD_APPEAR_SELECT, &MenuAppearSelect, NORMAL, M_COUNT},
    {M_APPEAR, 0, nullptr, SEPARATOR, M_COUNT},
    {M_APPEAR, CMD_AFTERIMAGE, &MenuAfterimage, CHECK, M_COUNT},
};

// The menu bar's menus, in their order on the bar.
struct BarMenu {
    MenuId menu;
    const char* const* title;
};
const BarMenu kBar[] = {{M_FILE, &MenuFile},
                        {M_EDIT, &MenuEdit},
                        {M_MODE, &MenuMode},
                        {M_SLIDESHOW, &MenuSlideShow},
                        {M_APPEAR, &MenuAppear}};

// The letter of a menu title's access key ("&M"), upper case; 0 for none.
wxUniChar accessKeyOf(const wxString& title) {
    const int amp = title.Find('&');
    if (amp == wxNOT_FOUND || amp + 1 >= int(title.length())) return 0;
    return wxToupper(title[amp + 1]);
}

// The title without its access key: "(&M)" goes whole, a bare "&" alone.
wxString withoutAccessKey(const wxString& title) {
    const int amp = title.Find('&');
    if (amp > 0 && title.Mid(amp - 1, 4).Matches("(&?)")) return title.Left(amp - 1) + title.Mid(amp + 3);
    return title.Left(amp) + title.Mid(amp + 1);
}

const MenuRow* rowOf(int command) {
    for (const MenuRow& row : kMenuRows)
        if (row.id == command && row.kind != SEPARATOR) return &row;
    return nullptr;
}

}  // namespace

void MyFrame::BuildMenuBar() {
    shortcutKeys_.clear();
    auto rememberShortcut = [this](int command, const wxString& text) {
        wxAcceleratorEntry accel;
        if (text.Contains('\t') && accel.FromString(text))
            shortcutKeys_.push_back({accel.GetFlags(), accel.GetKeyCode(), command});
    };
    // Built in menu order; a submenu exists before the menu that holds it.
    wxMenu* menus[M_COUNT] = {};
    for (int m = 0; m < M_COUNT; m++) {
        menus[m] = new wxMenu;
        bool choiceSeen = false;
        for (const MenuRow& row : kMenuRows) {
            if (row.menu != m) continue;
            switch (row.kind) {
            case SEPARATOR: menus[m]->AppendSeparator(); break;
            case SUBMENU: menus[m]->Append(ToolkitId(row.id), ToWx(*row.text), menus[row.submenu]); break;
            case CHECK: menus[m]->AppendCheckItem(ToolkitId(row.id), ToWx(*row.text)); break;
            case CHOICE:
                menus[m]->AppendCheckItem(ToolkitId(row.id), ToWx(*row.text))->Check(!choiceSeen);
                choiceSeen = true;
                break;
            case NORMAL: menus[m]->Append(ToolkitId(row.id), ToWx(*row.text)); break;
            }
            if (row.text) rememberShortcut(row.id, ToWx(*row.text));
        }
    }
    fileMenu = menus[M_FILE];
    editMenu = menus[M_EDIT];
    modeMenu = menus[M_MODE];
    slideShowMenu = menus[M_SLIDESHOW];
    themeMenu = menus[M_THEME];
    pointMenu = menus[M_POINT];
    lineMenu = menus[M_LINE];
    angleMenu = menus[M_ANGLE];
    appearMenu = menus[M_APPEAR];
    wxMenuBar* bar = new wxMenuBar;
    // Alt with a letter means one thing every time: a title's access key
    // that an accelerator also takes is the accelerator's.
    for (const BarMenu& b : kBar) {
        wxString title = ToWx(*b.title);
        for (const ShortcutKey& k : shortcutKeys_)
            if (k.modifiers == wxMOD_ALT && accessKeyOf(title) == wxUniChar(k.key)) title = withoutAccessKey(title);
        bar->Append(menus[b.menu], title);
    }
    SetMenuBar(bar);
}

void MyFrame::CheckCommand(int command, bool on) {
    wxMenuBar* bar = GetMenuBar();
    int id = ToolkitId(command);
    if (!bar || id == kNoToolkitId || !bar->FindItem(id)) return;
    const MenuRow* row = rowOf(command);
    if (on && row && row->kind == CHOICE)
        for (const MenuRow& other : kMenuRows)
            if (other.menu == row->menu && other.kind == CHOICE && other.id != command)
                bar->Check(ToolkitId(other.id), false);
    bar->Check(id, on);
}

void MyFrame::OnCharHook(wxKeyEvent& e) {
    // The accelerator flags and the key modifiers share their bits.
    static_assert(int(wxACCEL_ALT) == int(wxMOD_ALT) && int(wxACCEL_CTRL) == int(wxMOD_CONTROL) &&
                  int(wxACCEL_SHIFT) == int(wxMOD_SHIFT));
    for (const ShortcutKey& k : shortcutKeys_)
        if (k.key == e.GetKeyCode() && k.modifiers == e.GetModifiers()) {
            int id = ToolkitId(k.command);
            if (!GetMenuBar()->IsEnabled(id)) return;
            wxCommandEvent command(wxEVT_MENU, id);
            command.SetEventObject(this);
            ProcessWindowEvent(command);
            return;
        }
    e.Skip();
}
