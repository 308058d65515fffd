#pragma once

// The one table that maps the program's command numbers (base/Commands.h) to
// toolkit ids. The toolkit asserts on window and menu ids above 32767, so
// every menu item, tool and event-table entry takes its id from ToolkitId()
// and every handler that needs the number back asks CommandOf().

#include "base/Commands.h"

struct CommandId {
    int command;  // the program's number
    int toolkit;  // the id menus, tools and event tables use
};

// Every command number, with its toolkit id. Numbers the toolkit accepts keep
// their value; the 576xx family moves to 300xx.
inline constexpr CommandId kCommandIds[] = {
    {CMD_NEW, 30008}, {CMD_OPEN, 30009}, {CMD_SAVE, 30010}, {CMD_PRINT, 30012}, {CMD_PAGE_SETUP, 30013},
    {CMD_PRINT_PREVIEW, 30014}, {CMD_QUIT, 30015}, {CMD_SAVE_CSV, 30031}, {CMD_SAVE_BMP, 30032},
    {CMD_LOGFILE, 30033}, {CMD_ABOUT, 30066},

    {CMD_UNDO, 30085}, {CMD_REDO, 30086}, {CMD_NEXT_SHEET, 30020}, {CMD_PREV_SHEET, 30021},
    {CMD_INSERT_NEW, 30022}, {CMD_INSERT_COPY_FIGURE, 30023}, {CMD_INSERT_COPY_ALL, 30024},
    {CMD_DELETE_SHEET, 30025}, {CMD_BENCHMARK, 30027}, {CMD_EDIT_SCRIPT, 30081},

    {CMD_GMODE_LUMEN, 1500}, {CMD_GMODE_TARN, 1501}, {CMD_GMODE_PANEL, 1503},
    {CMD_SLIDESHOW_PROPERTY, 30019}, {CMD_SLIDESHOW_START, 30030},

    {CMD_SUBMENU_THEME, 7000}, {CMD_SUBMENU_POINT, 7001}, {CMD_SUBMENU_LINE, 7002}, {CMD_BACKGROUND, 7003},
    {CMD_SUBMENU_ANGLE, 7004}, {CMD_APPEAR_SELECT, 7005}, {CMD_AFTERIMAGE, 30087},
    {CMD_THEME_STANDARD, 6000}, {CMD_THEME_CAT, 6001}, {CMD_THEME_STAR, 6002}, {CMD_THEME_TARN, 6004},
    {CMD_THEME_LUMEN, 6005}, {CMD_THEME_PASTEL, 6006}, {CMD_THEME_SKELETON, 6007},
    {3100, 3100}, {3101, 3101}, {3102, 3102}, {3103, 3103}, {3104, 3104},
    {4100, 4100}, {4101, 4101}, {4102, 4102}, {4103, 4103}, {4104, 4104},
    {5500, 5500}, {5501, 5501}, {5502, 5502}, {5503, 5503}, {5504, 5504},

    {CMD_MOVE, 1000}, {CMD_POINT, 1001}, {CMD_LINE, 1002}, {CMD_PARALLEL, 1003}, {CMD_PERPENDICULAR, 1004},
    {CMD_MIDPOINT, 1005}, {CMD_CIRCLE, 1006}, {CMD_BISECTOR, 1007}, {CMD_MEET, 1008}, {CMD_CLIPPING, 1009},
    {CMD_AXIS, 1010}, {CMD_GRAPH, 1011}, {CMD_TANGENT, 1012}, {CMD_TEXT, 1013}, {CMD_COMPASS, 1014},
    {CMD_LOCUS, 1015}, {CMD_CIRCLE_BY3, 1016}, {CMD_INVISIBLE, 1017}, {CMD_ZOOM_IN, 1018},
    {CMD_ZOOM_OUT, 1019}, {CMD_ANGLE, 1020}, {CMD_LINE_WITH_ANGLE, 1021}, {CMD_ERASER, 1023},
    {CMD_IMAGE, 1024}, {CMD_BRACKET, 1025}, {CMD_SELECT, 1100}, {CMD_PROPERTY, 30088},
};

// The toolkit's "no id" (wxID_NONE), never wxID_ANY, which would match every
// command.
inline constexpr int kNoToolkitId = -3;

// The toolkit id of a command number; kNoToolkitId for a number the program
// does not have.
constexpr int ToolkitId(int command) {
    for (const CommandId& c : kCommandIds)
        if (c.command == command) return c.toolkit;
    return kNoToolkitId;
}

// The same, checked while compiling: for event tables and menu building.
template <int C>
struct ToolkitIdOf {
    static constexpr int value = ToolkitId(C);
    static_assert(value != kNoToolkitId, "not a command number of the program");
};

// The command number of a toolkit id; 0 for an id that is no command.
constexpr int CommandOf(int toolkitId) {
    for (const CommandId& c : kCommandIds)
        if (c.toolkit == toolkitId) return c.command;
    return 0;
}
