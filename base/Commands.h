#pragma once

// The program's numbers for commands, tool modes, interaction styles and
// themes. They are the program's own, used in documents, preferences, logs
// and tests; the toolkit ids menus and tools carry are mapped from them in
// app/CommandIds.h.

// Interaction styles; the Mode menu's commands carry the same numbers.
enum { GMODE_LUMEN = 1500, GMODE_TARN = 1501, GMODE_PANEL = 1503 };

// Themes; each theme command carries its theme's number. The railroad theme
// has no command and changes nothing.
enum ThemeNumber : int {
    THM_STANDARD = 6000,
    THM_CAT = 6001,
    THM_STAR = 6002,
    THM_RAILROAD = 6003,
    THM_TARN = 6004,
    THM_LUMEN = 6005,
    THM_PASTEL = 6006,
    THM_SKELETON = 6007,
};

// Menu commands and toolbar tools.
enum Command : int {
    // File menu
    CMD_NEW = 57608,
    CMD_OPEN = 57609,
    CMD_SAVE = 57610,
    CMD_PRINT = 57612,
    CMD_PAGE_SETUP = 57613,
    CMD_PRINT_PREVIEW = 57614,
    CMD_QUIT = 57615,
    CMD_SAVE_CSV = 57631,
    CMD_SAVE_BMP = 57632,
    CMD_LOGFILE = 57633,
    CMD_ABOUT = 57666,
    // Edit menu
    CMD_UNDO = 57685,
    CMD_REDO = 57686,
    CMD_NEXT_SHEET = 57620,
    CMD_PREV_SHEET = 57621,
    CMD_INSERT_NEW = 57622,
    CMD_INSERT_COPY_FIGURE = 57623,
    CMD_INSERT_COPY_ALL = 57624,
    CMD_DELETE_SHEET = 57625,
    CMD_BENCHMARK = 57627,
    CMD_EDIT_SCRIPT = 57681,
    // Mode menu: interaction styles
    CMD_GMODE_LUMEN = GMODE_LUMEN,
    CMD_GMODE_TARN = GMODE_TARN,
    CMD_GMODE_PANEL = GMODE_PANEL,
    // Slide-show menu
    CMD_SLIDESHOW_PROPERTY = 57619,
    CMD_SLIDESHOW_START = 57630,
    // Appearance menu; the four submenus issue no command
    CMD_SUBMENU_THEME = 7000,
    CMD_SUBMENU_POINT = 7001,
    CMD_SUBMENU_LINE = 7002,
    CMD_BACKGROUND = 7003,
    CMD_SUBMENU_ANGLE = 7004,
    CMD_APPEAR_SELECT = 7005,
    CMD_AFTERIMAGE = 57687,
    CMD_THEME_STANDARD = THM_STANDARD,
    CMD_THEME_CAT = THM_CAT,
    CMD_THEME_STAR = THM_STAR,
    CMD_THEME_TARN = THM_TARN,
    CMD_THEME_LUMEN = THM_LUMEN,
    CMD_THEME_PASTEL = THM_PASTEL,
    CMD_THEME_SKELETON = THM_SKELETON,
    CMD_POINT_STYLE_0 = 3100,  // to 3104
    CMD_LINE_STYLE_0 = 4100,   // to 4104
    CMD_ANGLE_STYLE_0 = 5500,  // to 5504
    // Tools (toolbar only). In Lumen style most are tool modes: the canvas's
    // tool mode is the number of the tool chosen.
    CMD_MOVE = 1000,
    CMD_POINT = 1001,
    CMD_LINE = 1002,
    CMD_PARALLEL = 1003,
    CMD_PERPENDICULAR = 1004,
    CMD_MIDPOINT = 1005,
    CMD_CIRCLE = 1006,
    CMD_BISECTOR = 1007,
    CMD_MEET = 1008,
    CMD_CLIPPING = 1009,
    CMD_AXIS = 1010,
    CMD_GRAPH = 1011,
    CMD_TANGENT = 1012,
    CMD_TEXT = 1013,
    CMD_COMPASS = 1014,
    CMD_LOCUS = 1015,
    CMD_CIRCLE_BY3 = 1016,
    CMD_INVISIBLE = 1017,
    CMD_ZOOM_IN = 1018,
    CMD_ZOOM_OUT = 1019,
    CMD_ANGLE = 1020,
    CMD_LINE_WITH_ANGLE = 1021,
    CMD_ERASER = 1023,
    CMD_IMAGE = 1024,
    CMD_BRACKET = 1025,
    CMD_SELECT = 1100,
    CMD_PROPERTY = 57688,
};
